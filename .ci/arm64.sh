#!/usr/bin/env bash
# 64-bit ARM: cross-compiles GoogleTest and the project with Debian's
# g++-aarch64-linux-gnu, runs the tests that need no child process under
# qemu-user, among them the long runs checked byte for byte against the
# plain reference, and compares whole runs of the ARM culture with the
# native build's for the same seeds.  The lookup takes its portable path
# there, so these are the portable path's byte checks.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
source_dir=$PWD
echo "== ARM64: cross build, tests and whole runs under qemu-user"

install_packages g++-aarch64-linux-gnu qemu-user googletest cmake file

jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
toolchain=$source_dir/cmake/aarch64-linux-gnu.cmake
gtest_build=$source_dir/build-arm64-gtest
gtest_prefix=$gtest_build/install
build=$source_dir/build-arm64
native=$source_dir/build
qemu=(qemu-aarch64 -L /usr/aarch64-linux-gnu)

if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  quietly cmake -S /usr/src/googletest -B "$gtest_build" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest_prefix"
  quietly cmake --build "$gtest_build" -j "$jobs"
  quietly cmake --install "$gtest_build"
fi

quietly cmake -S . -B "$build" --toolchain "$toolchain" -DCULTURE_WERROR=ON \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest"
cmake --build "$build" -j "$jobs"
for program in culture culture_tests; do
  if ! file "$build/$program" | grep -q 'ARM aarch64'; then
    echo "arm64: $build/$program is missing or not an ARM64 executable" >&2
    exit 1
  fi
done

# A cross build leaves out the tests of child processes, terminals and real
# files (CMakeLists.txt); the whole runs below cover the program itself.
(cd "$build" && "${qemu[@]}" ./culture_tests --gtest_brief=1)

# Whole runs: the same seed gives the same bytes as the native build.
if [ ! -x "$native/culture" ]; then
  quietly cmake -S . -B "$native"
  cmake --build "$native" -j "$jobs" --target culture
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp data/culture.str "$scratch/"
compare() {
  local seed=$1 keys=$2
  shift 2
  (cd "$scratch" && printf '%s' "$keys" | CULTURE_SEED=$seed "$native/culture" "$@" >native.out)
  (cd "$scratch" && printf '%s' "$keys" | CULTURE_SEED=$seed "${qemu[@]}" "$build/culture" "$@" >arm64.out)
  if ! cmp "$scratch/native.out" "$scratch/arm64.out"; then
    echo "arm64: culture $* with seed $seed differs from the native build" >&2
    exit 1
  fi
  echo "arm64: culture $* (seed $seed): $(wc -c <"$scratch/arm64.out") bytes as the native build"
}
compare 1 "" -n30000
compare 65535 "" -n20000 -uC73A957-C
compare 4242 yyn -n2000
compare 0 yn -n500 -u
compare 9 x -h
