# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers (the posix thread model,
# which std::thread and std::mutex need): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/MingwW64.cmake ...
#
# The programs are linked statically (the C++ runtime and the thread library included), so that
# each .exe runs on its own, under Wine as on Windows, with no DLLs to find. Where Wine is
# installed, it runs what the build runs (test discovery, ctest) in a Wine prefix of the build
# folder's own, quietly and without a display.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WORMS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WORMS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WORMS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${WORMS_MINGW_TRIPLE}-windres)

# Libraries and headers from the cross root only; programs (the code generators) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${WORMS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(WORMS_WINE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(WORMS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY= ${WORMS_WINE})
endif()
