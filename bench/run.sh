#!/usr/bin/env bash
# Measures what a report costs against cat writing the same bytes, the
# start-up against a trivial C program, and the peak memory.  Builds a
# Release culture in build-bench first, and one as the Debian package
# builds it in build-bench-deb, whose start-up is timed too.  Run from
# anywhere:
#
#   bench/run.sh
#
# Each time is the least of several runs (the one least disturbed by the
# rest of the machine); the median follows in brackets.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$source_dir/build-bench

if [ ! -x /usr/bin/time ]; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq && apt-get install -y -qq time
  else
    echo "bench: /usr/bin/time is missing (Debian package time)" >&2
    exit 1
  fi
fi

# Portable forms: getconf or sysctl instead of nproc, and GNU time's peak
# memory only where GNU time is the one installed.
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
flags=(-DCMAKE_CXX_FLAGS=-O2)
if command -v dpkg-buildflags >/dev/null; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  flags=("-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) -D_GLIBCXX_ASSERTIONS $(dpkg-buildflags --get CXXFLAGS)"
    "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")
fi
if ! { cmake -S . -B "$packaged" -DCMAKE_BUILD_TYPE=None -DCULTURE_TESTS=OFF \
  -DCULTURE_STATIC_RUNTIME=OFF "${flags[@]}" &&
  cmake --build "$packaged" -j "$(nproc)" --target culture; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
cp data/culture.str "$work/"
cc -O2 -o "$work/timer" bench/timer.c
printf 'int main(void) { return 0; }\n' >"$work/trivial.c"
cc -O2 -o "$work/trivial" "$work/trivial.c"
cd "$work"

# "least median" in microseconds for REPEATS runs of a command, its
# standard output going to OUTPUT.
timed() { ./timer "$@"; }
ms() { awk -v us="$1" 'BEGIN { printf "%.2f", us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
if /usr/bin/time -f %M true >/dev/null 2>&1; then
  peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
else
  peak_kb() { echo n/a; }
fi

cpu=
if [ -r /proc/cpuinfo ]; then
  cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
else
  cpu=$(sysctl -n machdep.cpu.brand_string 2>/dev/null || sysctl -n hw.model 2>/dev/null || true)
fi
echo "machine: ${cpu:-unknown CPU}, $cores cores, $(uname -sr)"
echo
printf '%-8s %12s %18s %18s %8s %10s\n' cultures bytes "culture ms" "cat ms" ratio "peak KB"
for n in 100 1000 30000; do
  case $n in 100) repeats=51 ;; 1000) repeats=31 ;; *) repeats=11 ;; esac
  read -r run_least run_median < <(timed "$repeats" /dev/null "$culture" -s -oreport.txt "-n$n")
  bytes=$(wc -c <report.txt)
  read -r cat_least cat_median < <(timed "$repeats" copy.txt cat report.txt)
  cmp -s report.txt copy.txt
  peak=$(peak_kb "$culture" -s -oreport.txt "-n$n")
  printf '%-8s %12s %18s %18s %8s %10s\n' "$n" "$bytes" \
    "$(ms "$run_least") ($(ms "$run_median"))" "$(ms "$cat_least") ($(ms "$cat_median"))" \
    "$(ratio "$run_least" "$cat_least")" "$peak"
done
echo
# Start-up: loading the string file and writing the header, no culture.
read -r start_least start_median < <(timed 201 /dev/null "$culture" -s -o/dev/null -n0)
read -r packaged_least packaged_median < <(timed 201 /dev/null "$packaged/culture" -s -o/dev/null -n0)
read -r trivial_least trivial_median < <(timed 201 /dev/null ./trivial)
printf '%-22s %18s %8s %10s\n' "" "ms" ratio "peak KB"
printf '%-22s %18s %8s %10s\n' "culture start-up" "$(ms "$start_least") ($(ms "$start_median"))" \
  "$(ratio "$start_least" "$trivial_least")" "$(peak_kb "$culture" -s -o/dev/null -n0)"
printf '%-22s %18s %8s %10s\n' "as the Debian package" \
  "$(ms "$packaged_least") ($(ms "$packaged_median"))" \
  "$(ratio "$packaged_least" "$trivial_least")" "$(peak_kb "$packaged/culture" -s -o/dev/null -n0)"
printf '%-22s %18s %8s %10s\n' "trivial C program" \
  "$(ms "$trivial_least") ($(ms "$trivial_median"))" "1.00" "$(peak_kb ./trivial)"
printf '%-22s %18s %8s %10s\n' "cat, 30000 cultures" "" "" "$(peak_kb cat report.txt)"
