#!/usr/bin/env bash
# Measures culture-worlds on a generated map of 50,000 worlds, as ratios of
# alternating pairs in one run:
#   - culture-worlds --format=json against cat writing the same bytes, in
#     wall time (the ratio of the medians, and the median of the pairs'
#     ratios);
#   - the same with --output, as it is and with fsync doing nothing (a
#     preloaded library, where the system takes one), against cat, which
#     tells what the sync costs;
#   - the peak memory for 50,000 worlds against 50 worlds;
#   - the other formats' wall time, for comparison.
# Builds a Release culture-worlds in build-bench first.  Run from anywhere:
#
#   bench/worlds.sh
#
# PAIRS (default 21) sets the pairs of each comparison.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$source_dir/build-bench
pairs=${PAIRS:-21}
worlds=50000

cores=$(getconf _NPROCESSORS_ONLN 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null || echo 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCULTURE_TESTS=OFF &&
  cmake --build "$build" -j "$cores" --target culture-worlds; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
cp data/culture.str "$work/"
cc -O2 -o "$work/timer" bench/timer.c
cd "$work"

# A map as a map tool exports it: comments, a header, a name, a location
# and a profile per world, a few names missing or repeated, a few profiles
# not yet known.  The profiles come from a fixed sequence, so every run
# measures the same list.
awk -v count="$worlds" 'BEGIN {
  digits = "0123456789ABCDEFGHJ"; ports = "ABCDEX"
  print "# generated sector map"; print "Name\tHex\tUWP\tBases\tRemarks"
  seed = 1
  for (i = 0; i < count; ++i) {
    profile = ""
    for (p = 0; p < 9; ++p) {
      seed = (seed * 1103515245 + 12345) % 2147483648
      d = int(seed / 65536) % 16
      if (p == 0) profile = profile substr(ports, d % 6 + 1, 1)
      else if (p == 7) profile = profile "-"
      else profile = profile substr(digits, d % 11 + 1, 1)
    }
    if (i % 37 == 5) profile = "???????-?"
    name = (i % 29 == 3) ? "" : (i % 101 == 7 ? "Twin" : "World " i)
    printf "%s\t%02d%02d\t%s\t%s\t%s\n", name, i % 32 + 1, int(i / 32) % 40 + 1, profile, "N", "Ag Ni"
  }
}' >big.tsv
head -n 52 big.tsv >small.tsv
"$build/culture-worlds" --format=json big.tsv >big.json 2>/dev/null
"$build/culture-worlds" --format=json small.tsv >small.json 2>/dev/null

# The runs' warning about unknown values goes to a log, not between the
# figures; a timer that fails shows it.
timed() {
  if ! ./timer "$@" 2>timer.log; then
    cat timer.log >&2
    return 1
  fi
}
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

cpu=
if [ -r /proc/cpuinfo ]; then
  cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
fi
echo "machine: ${cpu:-unknown CPU}, $cores cores, $(uname -sr)"
echo "list: $worlds worlds, $(wc -c <big.tsv) bytes; pairs: $pairs; times in ms, median (least)"
echo

read -r a_least a_median b_least b_median wall _ _ _ big_peak _ < <(timed "$pairs" \
  out.json "$build/culture-worlds" --format=json big.tsv -- copy.json cat big.json)
cmp -s out.json big.json && cmp -s copy.json big.json
printf '%-34s %14s %14s %14s %14s\n' "" culture-worlds cat "median ratio" "pair ratio"
printf '%-34s %14s %14s %14s %14s\n' "--format=json, $(wc -c <big.json) bytes" \
  "$(ms "$a_median") ($(ms "$a_least"))" "$(ms "$b_median") ($(ms "$b_least"))" \
  "$(ratio "$a_median" "$b_median")" "$wall"
json_ratio=$(ratio "$a_median" "$b_median")

# With --output the document goes to a file beside its target, synced and
# renamed over it.  The same run with fsync and fdatasync as calls that do
# nothing (a preloaded library, only here) tells what the sync costs.
printf '%s\n' 'int fsync(int fd) { (void)fd; return 0; }' \
  'int fdatasync(int fd) { (void)fd; return 0; }' >nofsync.c
cc -O2 -shared -fPIC -o nofsync.so nofsync.c
for sync in synced unsynced; do
  preload=
  [ "$sync" = unsynced ] && preload=$PWD/nofsync.so
  read -r a_least a_median b_least b_median wall _ _ _ _ _ < <(LD_PRELOAD=$preload timed "$pairs" \
    /dev/null "$build/culture-worlds" --format=json --output=file.json big.tsv -- copy.json cat big.json)
  cmp -s file.json big.json
  printf '%-34s %14s %14s %14s %14s\n' "--format=json --output, $sync" \
    "$(ms "$a_median") ($(ms "$a_least"))" "$(ms "$b_median") ($(ms "$b_least"))" \
    "$(ratio "$a_median" "$b_median")" "$wall"
done

for format in text markdown html; do
  "$build/culture-worlds" --format=$format big.tsv >big.$format 2>/dev/null
  read -r a_least a_median b_least b_median wall _ _ _ _ _ < <(timed "$pairs" \
    out.$format "$build/culture-worlds" --format=$format big.tsv -- copy.$format cat big.$format)
  cmp -s out.$format big.$format
  printf '%-34s %14s %14s %14s %14s\n' "--format=$format, $(wc -c <big.$format) bytes" \
    "$(ms "$a_median") ($(ms "$a_least"))" "$(ms "$b_median") ($(ms "$b_least"))" \
    "$(ratio "$a_median" "$b_median")" "$wall"
done
echo

read -r _ _ _ _ _ _ _ _ big_peak small_peak < <(timed "$pairs" \
  out.json "$build/culture-worlds" --format=json big.tsv -- \
  out-small.json "$build/culture-worlds" --format=json small.tsv)
echo "peak memory, --format=json: $worlds worlds $big_peak KB, 50 worlds $small_peak KB," \
  "ratio $(ratio "$big_peak" "$small_peak")"
echo
awk -v r="$json_ratio" 'BEGIN { exit !(r <= 2) }' ||
  echo "json against cat: ratio $json_ratio, more than 2" >&2
awk -v a="$big_peak" -v b="$small_peak" 'BEGIN { exit !(a <= 1.5 * b) }' ||
  echo "peak memory: 50,000 worlds take more than 1.5 times what 50 take" >&2
