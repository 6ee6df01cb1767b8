include("${CMAKE_CURRENT_LIST_DIR}/StrixelTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/StrixelHeader.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/GlyphwrightFont.cmake")

# strixel_rle.h, the decoder of arrays written with COMPRESS rle.
if(NOT TARGET Strixel::rle)
  add_library(Strixel::rle INTERFACE IMPORTED)
  set_target_properties(Strixel::rle PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/include")
endif()
