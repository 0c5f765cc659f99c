# cpack -G DEB: lorvane_<version>_<arch>.deb with its library dependencies
# computed from the binaries, and the copyright file and changelog that a
# Debian package carries.
set(CPACK_PACKAGE_NAME "lorvane")
set(CPACK_PACKAGE_VENDOR "${LORVANE_MAKER_NAME}")
set(CPACK_PACKAGE_CONTACT "${LORVANE_MAKER_NAME} <${LORVANE_MAKER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
file(READ "${LORVANE_DESCRIPTION_FILE}" CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${LORVANE_WEBSITE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The xcb platform plugin and the window's font are not linked libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_STRIP_FILES ON)
include(CPack)

set(package_docs "${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME}")

# The copyright file in Debian's machine-readable format, from LICENSE: its
# copyright line, and the terms below it as the Expat license's text (each
# line indented, each blank line a dot).
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)\n\n(.*)" _ "${license}")
set(copyright_holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license_terms)
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms "${license_terms}")
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/copyright" @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: @LORVANE_PRODUCT_NAME@
Upstream-Contact: @CPACK_PACKAGE_CONTACT@
Source: @LORVANE_WEBSITE@

Files: *
Copyright: @copyright_holder@
License: Expat

License: Expat
 @license_terms@
")

# The changelog of a native package: this version's release.
execute_process(COMMAND date --utc --rfc-email --date "${LORVANE_RELEASE_DATE}"
                OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/changelog" @ONLY CONTENT
"@CPACK_PACKAGE_NAME@ (@PROJECT_VERSION@) unstable; urgency=medium

  * @LORVANE_RELEASE_NOTE@

 -- @CPACK_PACKAGE_CONTACT@  @release_time@
")
find_program(LORVANE_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/changelog.gz"
  COMMAND "${LORVANE_GZIP}" -9n --keep --force "${PROJECT_BINARY_DIR}/changelog"
  DEPENDS "${PROJECT_BINARY_DIR}/changelog" VERBATIM)
add_custom_target(lorvane_changelog ALL DEPENDS "${PROJECT_BINARY_DIR}/changelog.gz")

install(FILES "${PROJECT_BINARY_DIR}/copyright" "${PROJECT_BINARY_DIR}/changelog.gz" DESTINATION "${package_docs}")
