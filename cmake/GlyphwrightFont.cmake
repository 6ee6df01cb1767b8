# glyphwright_add_font(<target> FONT <font> FORMAT <format> OUTPUT <file> [<options>...])
#
# Converts a font at build time with glyphwright-cli font-export, again
# whenever the font file, the files of characters, the listed sources or
# the options change, and adds the output to <target>. A relative FONT,
# CHARS_FILE or CHARS_FROM_SOURCES is taken from the current source folder,
# a relative OUTPUT goes to the current build folder, whose place is added
# to the target's include path. The output is written whole or not at all.
#
# glyphwright_check_font(<test name> FONT <font> FORMAT <format> OUTPUT <file> [<options>...])
#
# For a project that commits its generated fonts: adds a test that fails
# when OUTPUT (relative to the current source folder) no longer holds what
# the font converts to with these options.
#
# The options are those of glyphwright-cli font-export:
#   FORMAT <format>          PIXEL_SIZE <n>     NAME <name>
#   CHARS <set>...           CHARS_FILE <file>...
#   CHARS_FROM_SOURCES <file>...                MISSING skip|error
#   and, for FORMAT table:   SIZE <rows>x<columns>   LAYOUT columns|pages|rows
#                            TYPE <type>   ATTRIBUTE <text>   LF   SPARSE

set(_glyphwright_flags LF SPARSE)
set(_glyphwright_values FONT FORMAT OUTPUT PIXEL_SIZE NAME MISSING SIZE LAYOUT TYPE ATTRIBUTE)
set(_glyphwright_lists CHARS CHARS_FILE CHARS_FROM_SOURCES)

macro(_glyphwright_parse function_name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "${_glyphwright_flags}" "${_glyphwright_values}" "${_glyphwright_lists}")
  if(NOT arg_FONT OR NOT arg_FORMAT OR NOT arg_OUTPUT)
    message(FATAL_ERROR "${function_name}: FONT, FORMAT and OUTPUT are required")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${function_name}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
endmacro()

# The font-export arguments for the keywords that _glyphwright_parse() left
# in arg_* variables of the caller, files made absolute from the current
# source folder, and the files they name, for the build's dependencies.
macro(_glyphwright_cli_arguments out inputs)
  get_filename_component(_glyphwright_font "${arg_FONT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(${out} font-export)
  set(${inputs} "${_glyphwright_font}")
  foreach(value IN ITEMS FORMAT PIXEL_SIZE NAME MISSING SIZE LAYOUT TYPE ATTRIBUTE)
    if(DEFINED arg_${value})
      string(TOLOWER "${value}" option)
      string(REPLACE "_" "-" option "${option}")
      list(APPEND ${out} "--${option}=${arg_${value}}")
    endif()
  endforeach()
  foreach(flag IN ITEMS ${_glyphwright_flags})
    if(arg_${flag})
      string(TOLOWER "${flag}" option)
      list(APPEND ${out} "--${option}")
    endif()
  endforeach()
  foreach(set IN LISTS arg_CHARS)
    list(APPEND ${out} "--chars=${set}")
  endforeach()
  foreach(list IN ITEMS CHARS_FILE CHARS_FROM_SOURCES)
    string(TOLOWER "${list}" option)
    string(REPLACE "_" "-" option "${option}")
    foreach(file IN LISTS arg_${list})
      get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      list(APPEND ${out} "--${option}=${file}")
      list(APPEND ${inputs} "${file}")
    endforeach()
  endforeach()
  list(APPEND ${out} -- "${_glyphwright_font}")
endmacro()

# A script that runs glyphwright-cli with the arguments into the file
# `made` and does what `mode` says with it: "write" puts it in place of the
# file, "check" compares it with the file. Each argument is a bracket
# argument, so that no character of a set or a name means anything to
# CMake. The script is rewritten only when its text changes, so that the
# build, which depends on it, converts again when an option changes.
function(_glyphwright_write_script script mode file made arguments)
  set(quoted "")
  foreach(argument IN LISTS arguments)
    if(argument MATCHES "]==]")
      message(FATAL_ERROR "glyphwright fonts: an argument may not hold ]==]: ${argument}")
    endif()
    string(APPEND quoted " [==[${argument}]==]")
  endforeach()
  file(CONFIGURE OUTPUT "${script}" @ONLY CONTENT [===[
# Written by glyphwright_add_font() or glyphwright_check_font().
execute_process(COMMAND "${GLYPHWRIGHT_CLI}"@quoted@
                OUTPUT_FILE [==[@made@]==] ERROR_VARIABLE problems RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE [==[@made@]==])
  message(FATAL_ERROR "glyphwright-cli failed (${status}):\n${problems}")
endif()
if(problems)
  message("${problems}")
endif()
if("@mode@" STREQUAL "write")
  file(RENAME [==[@made@]==] [==[@file@]==])
else()
  file(READ [==[@made@]==] made)
  file(REMOVE [==[@made@]==])
  set(committed "")
  if(EXISTS [==[@file@]==])
    file(READ [==[@file@]==] committed)
  endif()
  if(NOT made STREQUAL committed)
    message(FATAL_ERROR [==[@file@ is not what its font converts to with these options]==])
  endif()
endif()
]===])
endfunction()

function(glyphwright_add_font target)
  _glyphwright_parse(glyphwright_add_font)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "glyphwright_add_font: ${target} is not a target")
  endif()
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(output_folder "${output}" DIRECTORY)
  get_filename_component(output_name "${output}" NAME)
  _glyphwright_cli_arguments(arguments inputs)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/glyphwright_fonts/${target}-${output_name}.cmake")
  # The new text goes beside the output, so that putting it in place is a
  # rename within one file system.
  _glyphwright_write_script("${script}" write "${output}" "${output}.new" "${arguments}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_folder}"
    COMMAND "${CMAKE_COMMAND}" "-DGLYPHWRIGHT_CLI=$<TARGET_FILE:Strixel::glyphwright-cli>" -P "${script}"
    DEPENDS ${inputs} "${script}" Strixel::glyphwright-cli
    COMMENT "Converting ${arg_FONT} to ${arg_OUTPUT}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  target_include_directories(${target} PRIVATE "${output_folder}")
endfunction()

function(glyphwright_check_font test_name)
  _glyphwright_parse(glyphwright_check_font)
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  _glyphwright_cli_arguments(arguments inputs)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/glyphwright_fonts/check-${test_name}.cmake")
  # The made text goes beside the script, not beside the committed file,
  # which may lie in a folder that the test must not write to.
  _glyphwright_write_script("${script}" check "${output}" "${script}.made" "${arguments}")
  add_test(NAME ${test_name} COMMAND "${CMAKE_COMMAND}" "-DGLYPHWRIGHT_CLI=$<TARGET_FILE:Strixel::glyphwright-cli>"
                                     -P "${script}")
endfunction()
