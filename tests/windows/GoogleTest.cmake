# GoogleTest built for the Windows build from the sources Debian's googletest
# package installs; they give the GTest:: targets that find_package(GTest)
# gives on Linux.
set(LORVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for Windows")
add_subdirectory("${LORVANE_GOOGLETEST_SOURCE}" "${CMAKE_CURRENT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
