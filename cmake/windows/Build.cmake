# The Windows build, included from the top-level CMakeLists.txt: the version
# record and icon, the core, the filter lorvane-convert.exe, the window
# layer, the Win32 front end with its packages (the filter's too), the tests, which run under Wine, and what the benchmarks measure
# under Wine.

# No link time in the executables' headers, so that two builds of one commit
# give the same bytes.
add_link_options(-Wl,--no-insert-timestamp)

# The wide Windows API throughout, entered at wWinMain or wmain.
add_library(lorvane_win32_api INTERFACE)
target_compile_definitions(lorvane_win32_api INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_options(lorvane_win32_api INTERFACE -municode)

add_subdirectory(res)
add_subdirectory(core)
add_subdirectory(cli)
add_subdirectory(window)
add_subdirectory(win32)
if(LORVANE_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
if(LORVANE_BUILD_BENCHMARKS)
  add_subdirectory(bench/windows)
endif()
