# Run by cpack once the files of the packages lie in its staging folder:
# strips from the programs and the module the sections that name the
# compiler and its notes, as Debian's own packages are stripped. CPack's
# own stripping keeps them.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(file MATCHES "/bin/[^/]+$" OR file MATCHES "\\.so$")
    execute_process(COMMAND "${CPACK_STRIXEL_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${file}")
    endif()
  endif()
endforeach()
