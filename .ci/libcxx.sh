#!/usr/bin/env bash
# The whole test suite built with clang++ and libc++, the C++ library of
# macOS and the BSDs, as their stand-in: GoogleTest is built against libc++
# from Debian's sources first, as the packaged one uses libstdc++.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
echo "== tests with clang++ and libc++"

install_packages cmake clang libc++-dev libc++abi-dev googletest

jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
gtest_build=$PWD/build-libcxx-gtest
gtest_prefix=$gtest_build/install
build=build-libcxx

quietly cmake -S /usr/src/googletest -B "$gtest_build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
  -DCMAKE_INSTALL_PREFIX="$gtest_prefix"
quietly cmake --build "$gtest_build" -j "$jobs"
quietly cmake --install "$gtest_build"

quietly cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ -DCULTURE_WERROR=ON \
  -DGTest_ROOT="$gtest_prefix" -DCMAKE_PREFIX_PATH="$gtest_prefix"
cmake --build "$build" -j "$jobs"
# The test binaries must not have picked up the system's libstdc++ build of
# GoogleTest.
for tests in culture_tests culture_process_tests; do
  if ldd "$build/$tests" | grep -q 'libstdc++'; then
    echo "libcxx: $tests links libstdc++" >&2
    exit 1
  fi
done
ctest --test-dir "$build" --output-on-failure -j "$jobs"
