#!/usr/bin/env bash
# The tests that start processes (through pipes, on pseudo-terminals, with
# signals and stops) run over and over on a machine with no core to spare:
# one CPU burner per core, and ctest running twice as many tests at once as
# there are cores.  A race in a harness or in the program shows up here as
# a failure, which fails the step; so does a built program still running
# after the tests, which a harness left behind.
#   .ci/stress.sh BUILD_DIR   (CULTURE_STRESS_ROUNDS repeats, 30 unless set)
# They are every test of the binary culture_process_tests, which ctest
# labels "process"; the test culture_in_process keeps every test that
# starts a process in that binary.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: .ci/stress.sh BUILD_DIR}
build=$(cd "$build" && pwd -P)
rounds=${CULTURE_STRESS_ROUNDS:-30}
cores=$(getconf _NPROCESSORS_ONLN)

listed=$(ctest --test-dir "$build" -N -L process | sed -n 's/^Total Tests: //p')
if [ "${listed:-0}" -lt 60 ] || [ ! -x "$build/culture_process_tests" ]; then
  echo "stress: only ${listed:-0} process tests found in $build" >&2
  exit 1
fi

echo "== stress: the $listed process tests $rounds times, $((2 * cores)) at once, $cores cores kept busy"
burners=()
stop_burners() {
  local pid
  for pid in "${burners[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${burners[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_burners EXIT
for ((core = 0; core < cores; ++core)); do
  # A subshell spinning by itself: its process id is the burner's own.
  (while :; do :; done) &
  burners+=("$!")
done

# Only what failed is shown, with its output, and the summary.
status=0
ctest --test-dir "$build" -L process --repeat "until-fail:$rounds" -j "$((2 * cores))" \
  --output-on-failure --no-tests=error >"$build/stress.log" 2>&1 || status=$?
grep -v -E '^ +Start +[0-9]+: |^[0-9/ ]*Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$build/stress.log"

# Then all of them four times over in each test binary, twice as many
# binaries at once as there are cores: a test must hold in a test process
# that has grown, and after the tests before it.
echo "== stress: the process tests four times in one binary, $((2 * cores)) binaries at once"
repeats=()
for ((run = 0; run < 2 * cores; ++run)); do
  "$build/culture_process_tests" --gtest_repeat=4 --gtest_brief=1 \
    >"$build/stress-repeat-$run.log" 2>&1 &
  repeats+=("$!")
done
for run in "${!repeats[@]}"; do
  if ! wait "${repeats[$run]}"; then
    cat "$build/stress-repeat-$run.log"
    status=1
  fi
done

# Every test has ended: no program of this build may still be running.  A
# child killed as its test process ended may take a moment to go, so the
# count is taken again for a few seconds before it fails the step.
built=("$build/culture" "$build/culture-check" "$build/culture-worlds" "$build/culture_peak_memory"
  "$build/culture_open_descriptors")
still_running() {
  local exe target program pid
  for exe in /proc/[0-9]*/exe; do
    target=$(readlink "$exe" 2>/dev/null) || continue
    target=${target% (deleted)}
    for program in "${built[@]}"; do
      if [ "$target" = "$program" ]; then
        pid=${exe#/proc/}
        echo "${pid%/exe}"
      fi
    done
  done
}
if [ -d /proc/self ]; then
  for ((try = 0; try < 50; ++try)); do
    left=$(still_running)
    [ -z "$left" ] && break
    sleep 0.1
  done
  count=$(printf '%s' "$left" | grep -c . || true)
  echo "== stress: $count of the built programs still running after the tests"
  if [ "$count" -gt 0 ]; then
    for pid in $left; do ps -o pid=,ppid=,args= -p "$pid" || true; done
    status=1
  fi
fi
exit "$status"
