#!/usr/bin/env bash
# Cross-builds the programs for 64-bit Windows with MinGW-w64 in
# build-windows (or the folder given), makes the zip and prints its name.
# Needs g++-mingw-w64-x86-64, and mandoc for the string file's manual page
# in the zip.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
cmake -S . -B "$build" --toolchain cmake/mingw-w64.cmake >&2
cmake --build "$build" -j "$(nproc)" >&2
rm -f "$build"/culture-*-win64.zip
(cd "$build" && cpack -G ZIP >&2)
ls "$build"/culture-*-win64.zip
