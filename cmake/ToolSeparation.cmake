# forbid_links(<folder> <pattern>)
#
# Once every target of the tree is known, checks that no target made in
# <folder> or below links a library whose name matches <pattern>, directly
# or through the libraries it links, nor sees an include folder of the
# converter: Glyphwright stands on common/ alone, and a link or an include
# that crept in stops the configuration, naming the path it came by.
function(forbid_links folder pattern)
  # A deferred call's arguments are read when it runs: the values go in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _forbid_links_now [[${folder}]] [[${pattern}]])")
endfunction()

# forbid_target_links(<pattern> <target>...)
#
# The same for the targets named, wherever they are made: a layer of one
# tool links nothing of a layer beside or above it (the converter's
# application no command line nor window, its windows no command line).
function(forbid_target_links pattern)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _check_links [[${ARGN}]] [[${pattern}]] [[]])")
endfunction()

function(_targets_below folder result)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    _targets_below(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# The libraries a target links, named plainly: generator expressions such as
# $<LINK_ONLY:x> give up the names they hold, aliases the targets they stand
# for.
function(_linked_names target result)
  get_target_property(type ${target} TYPE)
  set(items "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(linked ${target} LINK_LIBRARIES)
    if(linked)
      list(APPEND items ${linked})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND items ${interface})
  endif()
  set(names "")
  foreach(item IN LISTS items)
    string(REGEX REPLACE "\\$<[A-Za-z_]+:([^>]*)>" "\\1" item "${item}")
    if(TARGET "${item}")
      get_target_property(aliased "${item}" ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
    endif()
    list(APPEND names "${item}")
  endforeach()
  set(${result} ${names} PARENT_SCOPE)
endfunction()

function(_forbid_links_now folder pattern)
  _targets_below(${folder} targets)
  _check_links("${targets}" "${pattern}" "${PROJECT_SOURCE_DIR}/converter/")
endfunction()

# Walks every target's links from each of `targets`: none may match
# `pattern`, and none may see an include folder that matches `folders`
# (nothing is checked for an empty one).
function(_check_links targets pattern forbiddenFolders)
  foreach(start IN LISTS targets)
    set(queue ${start})
    set(seen ${start})
    while(queue)
      list(POP_FRONT queue target)
      foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property(folders ${target} ${property})
        if(forbiddenFolders AND folders MATCHES "${forbiddenFolders}")
          message(FATAL_ERROR "${start} sees the converter's headers through ${target}: ${folders}")
        endif()
      endforeach()
      _linked_names(${target} names)
      foreach(name IN LISTS names)
        if(name MATCHES "${pattern}")
          message(FATAL_ERROR "${start} links ${name} (through ${target}), which is beside or above its layer")
        endif()
        if(TARGET "${name}" AND NOT name IN_LIST seen)
          get_target_property(imported ${name} IMPORTED)
          list(APPEND seen ${name})
          if(NOT imported)
            list(APPEND queue ${name})
          endif()
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()
