# Runs a window program with --version, with --help and with a wrong
# option, where no display can be had, and checks what it prints and how it
# ends. Usage:
#   cmake -DPROGRAM=<path> -DNAME=<Strixel> -DVERSION=<1.0.0> [-DARGUMENTS=<phrase>] -P CheckProgramOptions.cmake
# ARGUMENTS is what the help says of the program's arguments; by default
# that it takes none.

function(run_without_display status output errors)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY DISPLAY= ${PROGRAM} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${status} "${result}" PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
  set(${errors} "${err}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${NAME} ${what}:\n  got      [${actual}]\n  expected [${expected}]")
  endif()
endfunction()

run_without_display(status output errors --version)
expect("--version status" "${status}" 0)
expect("--version output" "${output}" "${NAME} ${VERSION}\n")

run_without_display(status output errors --help)
expect("--help status" "${status}" 0)
string(REGEX MATCH "^[^\n]*" usage "${output}")
expect("--help usage line" "${usage}" "Usage: ${NAME} [options]")
if(NOT DEFINED ARGUMENTS)
  set(ARGUMENTS "takes no arguments")
endif()
foreach(option "-h, --help" "-v, --version" "${ARGUMENTS}")
  string(FIND "${output}" "${option}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${NAME} --help does not mention '${option}':\n${output}")
  endif()
endforeach()

run_without_display(status output errors --no-such-option)
expect("wrong option status" "${status}" 64)
expect("wrong option message" "${errors}" "${NAME}: Unknown option 'no-such-option'.\n")
expect("wrong option output" "${output}" "")
