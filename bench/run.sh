#!/usr/bin/env bash
# Measures, as ratios of alternating pairs in one run:
#   - a report of 30,000 cultures (and of 100 and 1,000) against cat
#     writing the same bytes, in wall time;
#   - a run to standard output against floor.c writing the same bytes from
#     memory, in CPU time;
#   - the start-up, of the Release build and of one built as the Debian
#     package builds it, against a trivial C program; a trivial C++
#     program linked as the package is shows what loading the C++ runtime
#     alone costs;
#   - the peak memory of each run, and of the start-ups against that
#     trivial program's.
# Builds a Release culture in build-bench and the Debian-style one in
# build-bench-deb first.  Run from anywhere:
#
#   bench/run.sh
#
# PAIRS (default 21) sets the pairs of the long runs; the start-up always
# takes 201.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$source_dir/build-bench
pairs=${PAIRS:-21}

# Portable forms: getconf or sysctl instead of nproc.
cores=$(getconf _NPROCESSORS_ONLN 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null || echo 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCULTURE_TESTS=OFF &&
  cmake --build "$build" -j "$cores" --target culture; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
culture=$build/culture
# The Debian package's build for comparison: the C++ runtime linked
# dynamically and Debian's hardening flags, when dpkg-buildflags is there.
packaged=$source_dir/build-bench-deb
cxxflags=-O2
ldflags=
if command -v dpkg-buildflags >/dev/null; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cxxflags="$(dpkg-buildflags --get CPPFLAGS) -D_GLIBCXX_ASSERTIONS $(dpkg-buildflags --get CXXFLAGS)"
  ldflags=$(dpkg-buildflags --get LDFLAGS)
fi
flags=("-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags")
if ! { cmake -S . -B "$packaged" -DCMAKE_BUILD_TYPE=None -DCULTURE_TESTS=OFF \
  -DCULTURE_STATIC_RUNTIME=OFF "${flags[@]}" &&
  cmake --build "$packaged" -j "$cores" --target culture; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
cp data/culture.str "$work/"
cc -O2 -o "$work/timer" bench/timer.c
cc -O2 -o "$work/floor" bench/floor.c
printf 'int main(void) { return 0; }\n' >"$work/trivial.c"
cc -O2 -o "$work/trivial" "$work/trivial.c"
# The floor under the Debian package's start-up: a C++ program that only
# allocates, linked as the package is, so that it loads the C++ runtime
# (Debian links only the libraries a program uses).
printf '%s\n' 'char* volatile block;' \
  'int main() { block = new char[16]; delete[] block; return 0; }' >"$work/trivial.cc"
# shellcheck disable=SC2086 # the flags are words
c++ $cxxflags -o "$work/trivial-c++" "$work/trivial.cc" $ldflags
# The floor under the Release build's start-up and memory: the same
# program linked as that build is (cmake/install.cmake).
c++ -O2 -static-libstdc++ -static-libgcc -o "$work/trivial-static-c++" "$work/trivial.cc"
cd "$work"

ms() { awk -v us="$1" 'BEGIN { printf "%.2f", us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

cpu=
if [ -r /proc/cpuinfo ]; then
  cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
else
  cpu=$(sysctl -n machdep.cpu.brand_string 2>/dev/null || sysctl -n hw.model 2>/dev/null || true)
fi
echo "machine: ${cpu:-unknown CPU}, $cores cores, $(uname -sr)"
echo "pairs: $pairs (start-up 201); times in ms, median of the runs (least in brackets)"
echo

# Every report is checked against what cat copied, so that both sides
# wrote the same bytes.
printf '%-9s %11s %17s %17s %11s %9s\n' cultures bytes culture cat "wall ratio" "peak KB"
for n in 100 1000 30000; do
  read -r a_least a_median b_least b_median wall _ _ _ a_peak _ < <(./timer "$pairs" \
    /dev/null "$culture" -s -oreport.txt "-n$n" -- copy.txt cat report.txt)
  cmp -s report.txt copy.txt
  printf '%-9s %11s %17s %17s %11s %9s\n' "$n" "$(wc -c <report.txt)" \
    "$(ms "$a_median") ($(ms "$a_least"))" "$(ms "$b_median") ($(ms "$b_least"))" "$wall" "$a_peak"
  report_peak=$a_peak
done
echo

# To standard output, which here is /dev/null: the program's own CPU time
# against the floor's.
read -r _ _ _ _ _ a_cpu b_cpu cpu_ratio a_peak _ < <(./timer "$pairs" \
  /dev/null "$culture" -n30000 -- /dev/null ./floor report.txt)
printf '%-34s %9s %9s %10s %9s\n' "" culture floor "cpu ratio" "peak KB"
printf '%-34s %9s %9s %10s %9s\n' "-n30000 to standard output, CPU" "$(ms "$a_cpu")" "$(ms "$b_cpu")" \
  "$cpu_ratio" "$a_peak"
echo

# Start-up: loading the string file and writing the header, no culture.
printf '%-24s %17s %17s %8s %9s %9s\n' "start-up (least ratio)" culture "trivial C" ratio "peak KB" "ratio"
for program in "$culture" "$packaged/culture" ./trivial-c++; do
  read -r a_least a_median b_least b_median _ _ _ _ a_peak trivial_peak < <(./timer 201 \
    /dev/null "$program" -s -o/dev/null -n0 -- /dev/null ./trivial)
  case $program in
    "$culture") label="Release build" ;;
    ./trivial-c++) label="trivial C++ as packaged" ;;
    *) label="as the Debian package" ;;
  esac
  printf '%-24s %17s %17s %8s %9s %9s\n' "$label" "$(ms "$a_least") ($(ms "$a_median"))" \
    "$(ms "$b_least") ($(ms "$b_median"))" "$(ratio "$a_least" "$b_least")" "$a_peak" \
    "$(ratio "$a_peak" "$trivial_peak")"
done
echo

# The Release build against the trivial C++ program linked the same way:
# the start-up as the median of the pairs' ratios, and the peak memory of
# the 30,000-culture report against that program's.
read -r a_least _ b_least _ wall _ _ _ _ static_peak < <(./timer 201 \
  /dev/null "$culture" -s -o/dev/null -n0 -- /dev/null ./trivial-static-c++)
echo "start-up, Release build against trivial C++ linked the same way: $(ms "$a_least") ms /" \
  "$(ms "$b_least") ms least, pairs' ratio $wall"
echo "peak memory of the 30000-culture report against the trivial C program: $report_peak KB /" \
  "$trivial_peak KB = $(ratio "$report_peak" "$trivial_peak");" \
  "against the trivial C++ program: $static_peak KB, $(ratio "$report_peak" "$static_peak")"
