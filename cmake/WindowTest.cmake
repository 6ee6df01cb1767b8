# add_window_test(<name> SOURCES <file>... [LIBRARIES <target>...])
#
# A QTest program of window tests, run headless as one test; it links the
# shared window test support (the recording message presenter and the
# guarded test runner).
function(add_window_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "add_window_test: ${name} needs SOURCES")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} window_parts_test_support Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# add_program_options_test(<program target> <name> [<what its help says of its arguments>])
#
# Checks that the window program answers --help and --version on the
# terminal without a display, and refuses anything else.
function(add_program_options_test target name)
  set(arguments "takes no arguments")
  if(ARGC GREATER 2)
    set(arguments "${ARGV2}")
  endif()
  add_test(NAME ${target}_options
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${name} -DVERSION=${PROJECT_VERSION}
                   "-DARGUMENTS=${arguments}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckProgramOptions.cmake)
endfunction()
