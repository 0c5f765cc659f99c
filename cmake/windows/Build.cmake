# The Windows build, included from the top-level CMakeLists.txt: the version
# record and icon and the Win32 front end with its packages.
add_subdirectory(res)
add_subdirectory(win32)
