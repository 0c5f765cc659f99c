# Cross-builds for 64-bit Windows with Debian's mingw-w64 GCC (posix thread
# model), linked statically so that Lorvane.exe needs nothing beside it, and
# runs what it builds (tests, test discovery) under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LORVANE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LORVANE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LORVANE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LORVANE_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LORVANE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Every run goes through one Wine prefix of the build's own, made at its
# first use.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine-prefix")
