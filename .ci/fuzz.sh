#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded
# time from the committed seeds.  Any crash, sanitizer report, leak, broken
# check, timeout or memory blow-up fails the run; the input that caused it
# is left in build-fuzz/fuzz-work/TARGET/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh

seconds=${CULTURE_FUZZ_SECONDS:-60}
build=build-fuzz

echo "== fuzzing, ${seconds}s per target"
quietly cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCULTURE_SANITIZE=ON -DCULTURE_FUZZ=ON \
  -DCULTURE_TESTS=OFF -DCULTURE_WERROR=ON
cmake --build "$build" -j "$(nproc)" --target load_fuzzer options_fuzzer run_fuzzer check_fuzzer \
  list_fuzzer formats_fuzzer choices_fuzzer

# Longest input per target: long option values need room, whole runs a
# string file as well; the checker's findings and positions want whole
# files, and files with long lines, and so do world lists.  Each list the
# formats target takes is written four times over, so its lists are shorter.
declare -A max_len=([load]=8192 [options]=32768 [run]=8192 [check]=16384 [list]=16384
  [formats]=4096 [choices]=8192)

for target in load options run check list formats choices; do
  work="$build/fuzz-work/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  # New inputs go to the scratch corpus (the first folder), never to the seeds.
  if ! "$build/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len="${max_len[$target]}" -dict=fuzz/culture.dict -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" "$work/corpus" "fuzz/corpus/$target" \
      >"$work/log" 2>&1; then
    tail -n 60 "$work/log"
    echo "fuzzing $target found a problem; see $work/artifacts/" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$work/log" | sed "s/^/$target: /"
done
