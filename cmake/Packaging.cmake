# cpack -G DEB: lorvane_<version>_<arch>.deb with its library dependencies
# computed from the binaries.
set(CPACK_PACKAGE_NAME "lorvane")
set(CPACK_PACKAGE_VENDOR "${LORVANE_MAKER_NAME}")
set(CPACK_PACKAGE_CONTACT "${LORVANE_MAKER_NAME} <${LORVANE_MAKER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${LORVANE_WEBSITE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_PACKAGE_DESCRIPTION "${LORVANE_PRODUCT_NAME} decodes the hex digits of a packet, as copied from a packet
analyser's hex view, and shows the bytes as text in the locale's code page and
read as UTF-8. It also brings lorvane-convert, the same conversion as a
command-line filter.")
# The xcb platform plugin and the window's font are not linked libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_STRIP_FILES ON)
include(CPack)
