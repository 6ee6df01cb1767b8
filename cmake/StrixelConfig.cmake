include("${CMAKE_CURRENT_LIST_DIR}/StrixelTargets.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/StrixelHeader.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/GlyphwrightFont.cmake")
