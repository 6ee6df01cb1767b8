# strixel_add_header(<target> SOURCE <picture.bmp> HEADER <name.h>
#                    [NAME <array name>] [TWO_DIMENSIONAL])
#
# Converts a one-bit BMP picture into a C header at build time, again
# whenever the picture changes, and adds it to <target>. A relative SOURCE is
# taken from the current source folder, a relative HEADER goes to the current
# build folder, whose place is added to the target's include path. Without
# NAME the array is named after the header less its extension.
function(strixel_add_header target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TWO_DIMENSIONAL" "SOURCE;HEADER;NAME" "")
  if(NOT TARGET ${target})
    message(FATAL_ERROR "strixel_add_header: ${target} is not a target")
  endif()
  if(NOT arg_SOURCE OR NOT arg_HEADER)
    message(FATAL_ERROR "strixel_add_header: SOURCE and HEADER are required")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "strixel_add_header: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()

  get_filename_component(source "${arg_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(header "${arg_HEADER}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(header_folder "${header}" DIRECTORY)
  set(options)
  if(DEFINED arg_NAME)
    list(APPEND options --name "${arg_NAME}")
  endif()
  if(arg_TWO_DIMENSIONAL)
    list(APPEND options --2d)
  endif()

  add_custom_command(
    OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${header_folder}"
    COMMAND Strixel::strixel-cli ${options} -- "${source}" "${header}"
    DEPENDS "${source}" Strixel::strixel-cli
    COMMENT "Converting ${arg_SOURCE} to ${arg_HEADER}"
    VERBATIM)
  target_sources(${target} PRIVATE "${header}")
  target_include_directories(${target} PRIVATE "${header_folder}")
endfunction()
