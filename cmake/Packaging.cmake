# What an installation holds beside the programs, and the Debian packages
# that `cpack -G DEB` makes of it.
#
# Two components, two packages:
#   tools    -> strixel:    strixel-cli, glyphwright-cli, the picture intake
#                           module and the CMake package; needs no Qt, so a
#                           build server or a firmware build can have it.
#   windows  -> strixel-qt: the window programs Strixel and Glyphwright with
#                           their desktop entries, metainfo and icons.
# Each gets its man pages, its copyright file and its Debian changelog.

set(STRIXEL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(STRIXEL_DEBIAN_RELEASE 1)
set(STRIXEL_DEBIAN_VERSION ${PROJECT_VERSION}-${STRIXEL_DEBIAN_RELEASE})
set(STRIXEL_MAINTAINER "The Strixel and Glyphwright authors <maintainers@strixel.org>")
set(STRIXEL_APP_IDS org.strixel.Strixel org.strixel.Glyphwright)
set(STRIXEL_ICON_SIZES 16 22 24 32 48 64 128 256)

# The changelog's newest entry names the version that the package is given.
file(STRINGS ${STRIXEL_PACKAGING_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^strixel \\(${STRIXEL_DEBIAN_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog starts with '${changelog_top}'; "
                      "its newest entry must be for version ${STRIXEL_DEBIAN_VERSION}")
endif()

# Debian keeps man pages and changelogs compressed at the highest level and
# without a time stamp, so that the same sources make the same package.
find_program(STRIXEL_GZIP gzip REQUIRED)
set(compressed_files)
function(strixel_compressed source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}.plain
    COMMAND ${STRIXEL_GZIP} -9nf ${output}.plain
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.plain.gz ${output}
    DEPENDS ${source}
    VERBATIM)
  set(compressed_files ${compressed_files} ${output} PARENT_SCOPE)
endfunction()

set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
foreach(page strixel-cli glyphwright-cli Strixel Glyphwright)
  strixel_compressed(${STRIXEL_PACKAGING_DIR}/man/${page}.1 ${packaging_out}/man/${page}.1.gz)
endforeach()
strixel_compressed(${STRIXEL_PACKAGING_DIR}/debian/changelog ${packaging_out}/changelog.Debian.gz)
add_custom_target(strixel_packaging_files ALL DEPENDS ${compressed_files})

# Each component holds the documents of its own package.
function(strixel_install_documents component package)
  install(FILES ${STRIXEL_PACKAGING_DIR}/debian/copyright ${packaging_out}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  foreach(page IN LISTS ARGN)
    install(FILES ${packaging_out}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
  endforeach()
endfunction()

strixel_install_documents(tools strixel strixel-cli glyphwright-cli)
install(FILES ${STRIXEL_PACKAGING_DIR}/completion/strixel-cli ${STRIXEL_PACKAGING_DIR}/completion/glyphwright-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT tools)

if(STRIXEL_WINDOWS)
  strixel_install_documents(windows strixel-qt Strixel Glyphwright)
  foreach(id IN LISTS STRIXEL_APP_IDS)
    install(FILES ${STRIXEL_PACKAGING_DIR}/desktop/${id}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT windows)
    install(FILES ${STRIXEL_PACKAGING_DIR}/desktop/${id}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT windows)
    install(FILES ${STRIXEL_PACKAGING_DIR}/icons/${id}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT windows)
    foreach(size IN LISTS STRIXEL_ICON_SIZES)
      install(FILES ${STRIXEL_PACKAGING_DIR}/icons/${size}x${size}/${id}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT windows)
    endforeach()
  endforeach()
  # The workbench is a second entry into Strixel, with Strixel's icon and
  # metainfo.
  install(FILES ${STRIXEL_PACKAGING_DIR}/desktop/org.strixel.StrixelWorkbench.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT windows)
  # Glyphwright's font editor has a launcher of its own, with Glyphwright's
  # icon and metainfo.
  install(FILES ${STRIXEL_PACKAGING_DIR}/desktop/org.strixel.GlyphwrightFonts.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT windows)
endif()

# The Debian packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strixel)
set(CPACK_PACKAGE_VENDOR "The Strixel and Glyphwright authors")
set(CPACK_PACKAGE_CONTACT ${STRIXEL_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://strixel.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_STRIXEL_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake)
set(CPACK_COMPONENTS_ALL tools)
if(STRIXEL_WINDOWS)
  list(APPEND CPACK_COMPONENTS_ALL windows)
endif()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${STRIXEL_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${STRIXEL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME strixel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
    "convert pictures and glyphs into C arrays for small displays
Command-line tools for monochrome pictures and glyphs on small displays
whose memory is column bytes: 8 vertical pixels a byte, the top one in the
lowest bit.
 * strixel-cli converts a picture (a one-bit BMP, or with intake options a
   PNG, GIF, JPEG, PNM or BMP of any depth) into a C array declaration in
   many byte forms, decodes such an array back into a picture, checks a
   committed header and detects the byte form of a sample.
 * glyphwright-cli turns glyphs drawn as text into C initialisers and back,
   and converts glyph sheets, C font tables and BDF fonts.
The CMake package Strixel converts pictures at build time, also in cross
builds for another processor.")

set(CPACK_DEBIAN_WINDOWS_PACKAGE_NAME strixel-qt)
set(CPACK_DEBIAN_WINDOWS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_WINDOWS_PACKAGE_RECOMMENDS fonts-wine)
# The Strixel workbench reads pictures through the intake module of the
# command line's package, which must be of the same version.
set(CPACK_DEBIAN_WINDOWS_PACKAGE_DEPENDS "strixel (= ${STRIXEL_DEBIAN_VERSION})")
set(CPACK_DEBIAN_WINDOWS_DESCRIPTION
    "window programs for pictures and glyphs of small displays
Two small Qt programs for monochrome pictures and glyphs on small displays
whose memory is column bytes: 8 vertical pixels a byte, the top one in the
lowest bit.
 * Strixel converts a one-bit BMP picture into a C array declaration; its
   workbench converts pictures of any kind with a live preview.
 * Glyphwright edits one 8x5 or 16x8 glyph and copies it as a one-line C
   initialiser, or reads such a line back; its font editor edits whole
   bitmap fonts and exports them as glyph sheets or BDF.
The windows are drawn for the font MS Sans Serif of the package fonts-wine.
The command lines are in the package strixel.")

include(CPack)
