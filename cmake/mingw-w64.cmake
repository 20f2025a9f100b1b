# Cross-compiling for 64-bit Windows with MinGW-w64:
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
# GoogleTest built with the same compiler is found through GTest_DIR;
# .ci/windows.sh builds one.  Where Wine is installed,
# the tests run under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(culture_mingw x86_64-w64-mingw32)
# The posix threading variant gives the C++ runtime std::thread and
# std::mutex, which GoogleTest uses; it is linked in statically.
find_program(CMAKE_CXX_COMPILER NAMES ${culture_mingw}-g++-posix ${culture_mingw}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${culture_mingw}-gcc-posix ${culture_mingw}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${culture_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${culture_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Only packages built for Windows: the build machine's own GoogleTest would
# not link.  Point GTest_DIR at a MinGW build of it.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(culture_wine NAMES wine64 wine)
if(culture_wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${culture_wine})
endif()
