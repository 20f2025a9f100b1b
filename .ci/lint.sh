#!/usr/bin/env bash
# Fails on C++ files that clang-format would change, and on clang-tidy
# findings in the program's sources (src/, tests excluded).
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
echo "== formatting and clang-tidy"

install_packages clang-format clang-tidy

build=build-dist
jobs=$(nproc)

dirs=()
for dir in src tests fuzz bench; do [ -d "$dir" ] && dirs+=("$dir"); done
mapfile -t cpp < <(find "${dirs[@]}" -type f \( -name '*.cc' -o -name '*.h' \) | sort)
echo "clang-format: ${#cpp[@]} files"
clang-format --dry-run --Werror "${cpp[@]}"

# Only the targets' own sources are in the compilation database when the
# tests are off, which is what clang-tidy is to look at.
quietly cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCULTURE_TESTS=OFF \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
# The Windows console layer is not in a Linux build: .ci/windows.sh builds it.
mapfile -t sources < <(find src -type f -name '*.cc' ! -name '*_test.cc' ! -name 'windows_*' | sort)
echo "clang-tidy: ${#sources[@]} files"
# The findings go to standard output; the per-file counts of suppressed
# warnings from system headers are dropped.
printf '%s\n' "${sources[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>&1 |
  { grep -v '^[0-9]* warnings\? generated\.$' || true; }
