# strixel_add_header(<target> SOURCE <picture> HEADER <name.h> [<options>...])
#
# Converts a picture into a C header at build time, again whenever the
# picture changes, and adds it to <target>. A relative SOURCE is taken from
# the current source folder, a relative HEADER goes to the current build
# folder, whose place is added to the target's include path. Without NAME
# the array is named after the header less its extension.
#
# strixel_add_header(<target> SOURCES <picture>... HEADER <name.h> [TABLE <name>] [<options>...])
#
# Several pictures into one header (strixel-cli --output): each its own
# array, named after its file less its extension, in the order given; the
# header is made again whenever any of them changes. NAME does not go with
# SOURCES; TABLE adds a table of the arrays (see --table).
#
# strixel_check_header(<test name> SOURCE <picture> HEADER <name.h> [<options>...])
# strixel_check_header(<test name> SOURCES <picture>... HEADER <name.h> [TABLE <name>] [<options>...])
#
# For a project that commits its generated headers: adds a test that fails
# when HEADER (relative to the current source folder) no longer holds what
# the picture converts to with these options.
#
# The options are those of strixel-cli:
#   PROFILE <name>           a library's whole form (see --profile), which
#                            the other options given here then change
#   NAME <array name>        TWO_DIMENSIONAL
#   LAYOUT columns|rows      COLUMN_ORDER   MSB_FIRST   INVERT
#   TYPE <type>              ATTRIBUTE <text>   SIZES   LF
#   THRESHOLD <n>|auto       DITHER <method>    BACKGROUND <RRGGBB>
#   FIT <W>x<H>              PAD                FRAME <n>
#   CROP <W>x<H>+<X>+<Y>     TRIM               ROTATE 90|180|270
#   FLIP h|v                 LEVELS <black>,<white>   GAMMA <g>   NEGATE
#   COMPRESS rle             (decode with strixel_rle.h: link Strixel::rle)
#   FRAMES all|<first>-<last>   TILES <W>x<H>   SKIP_EMPTY

set(_strixel_flags TWO_DIMENSIONAL COLUMN_ORDER MSB_FIRST INVERT SIZES LF PAD TRIM NEGATE SKIP_EMPTY)
set(_strixel_options_with_values NAME LAYOUT TYPE ATTRIBUTE THRESHOLD DITHER BACKGROUND FIT FRAME CROP ROTATE FLIP LEVELS
                                  GAMMA COMPRESS FRAMES TILES)
set(_strixel_values SOURCE HEADER PROFILE TABLE ${_strixel_options_with_values})

# The command-line options for the keywords that cmake_parse_arguments() left
# in arg_* variables of the caller.
macro(_strixel_cli_options out)
  set(${out})
  # strixel-cli applies its options in order: the profile first, so that
  # every other keyword changes what it set, whatever order they are given in.
  if(DEFINED arg_PROFILE)
    list(APPEND ${out} "--profile=${arg_PROFILE}")
  endif()
  foreach(flag IN ITEMS ${_strixel_flags})
    if(arg_${flag})
      string(TOLOWER "${flag}" option)
      string(REPLACE "_" "-" option "${option}")
      if(flag STREQUAL "TWO_DIMENSIONAL")
        set(option "2d")
      endif()
      list(APPEND ${out} "--${option}")
    endif()
  endforeach()
  foreach(value IN ITEMS ${_strixel_options_with_values})
    if(DEFINED arg_${value})
      string(TOLOWER "${value}" option)
      list(APPEND ${out} "--${option}=${arg_${value}}")
    endif()
  endforeach()
endmacro()

# SOURCES goes with the keywords of a header of several pictures only.
macro(_strixel_check_sources function_name)
  if(arg_SOURCE AND arg_SOURCES)
    message(FATAL_ERROR "${function_name}: SOURCE and SOURCES exclude each other")
  endif()
  if(arg_SOURCES AND DEFINED arg_NAME)
    message(FATAL_ERROR "${function_name}: with SOURCES each array is named after its picture; NAME does not go with it")
  endif()
  if(NOT arg_SOURCES AND DEFINED arg_TABLE)
    message(FATAL_ERROR "${function_name}: TABLE goes with SOURCES")
  endif()
endmacro()

# The file operands after the options, the pictures taken from `base`: SOURCE
# and the header, or the header as --output and every one of SOURCES.
macro(_strixel_operands out sources header base)
  set(${sources})
  foreach(picture IN LISTS arg_SOURCE arg_SOURCES)
    get_filename_component(picture "${picture}" ABSOLUTE BASE_DIR "${base}")
    list(APPEND ${sources} "${picture}")
  endforeach()
  if(arg_SOURCES)
    set(${out} "--output=${header}")
    if(DEFINED arg_TABLE)
      list(APPEND ${out} "--table=${arg_TABLE}")
    endif()
    list(APPEND ${out} -- ${${sources}})
  else()
    set(${out} -- ${${sources}} "${header}")
  endif()
endmacro()

macro(_strixel_parse function_name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "${_strixel_flags}" "${_strixel_values}" "SOURCES")
  if((NOT arg_SOURCE AND NOT arg_SOURCES) OR NOT arg_HEADER)
    message(FATAL_ERROR "${function_name}: SOURCE (or SOURCES) and HEADER are required")
  endif()
  _strixel_check_sources(${function_name})
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${function_name}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
endmacro()

function(strixel_add_header target)
  _strixel_parse(strixel_add_header)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "strixel_add_header: ${target} is not a target")
  endif()
  get_filename_component(header "${arg_HEADER}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(header_folder "${header}" DIRECTORY)
  _strixel_cli_options(options)
  _strixel_operands(operands sources "${header}" "${CMAKE_CURRENT_SOURCE_DIR}")

  add_custom_command(
    OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${header_folder}"
    COMMAND Strixel::strixel-cli --quiet ${options} ${operands}
    DEPENDS ${sources} Strixel::strixel-cli
    COMMENT "Converting ${arg_SOURCE}${arg_SOURCES} to ${arg_HEADER}"
    VERBATIM)
  target_sources(${target} PRIVATE "${header}")
  target_include_directories(${target} PRIVATE "${header_folder}")
endfunction()

function(strixel_check_header test_name)
  _strixel_parse(strixel_check_header)
  get_filename_component(header "${arg_HEADER}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  _strixel_cli_options(options)
  _strixel_operands(operands sources "${header}" "${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${test_name} COMMAND Strixel::strixel-cli --check ${options} ${operands})
endfunction()
