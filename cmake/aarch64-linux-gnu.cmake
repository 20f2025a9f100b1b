# Cross-compiling for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu:
#   cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake
# GoogleTest built with the same compiler is found through GTest_ROOT;
# .ci/arm64.sh builds one.  Where qemu-user is installed, the test binary
# runs under it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(culture_arm64 aarch64-linux-gnu)
find_program(CMAKE_CXX_COMPILER NAMES ${culture_arm64}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${culture_arm64}-gcc)

set(CMAKE_FIND_ROOT_PATH /usr/${culture_arm64})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(culture_qemu NAMES qemu-aarch64 qemu-aarch64-static)
if(culture_qemu)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${culture_qemu} -L /usr/${culture_arm64})
endif()
