#!/usr/bin/env bash
# The tests that start processes (through pipes, on pseudo-terminals, with
# signals and stops) run over and over on a machine with no core to spare:
# one CPU burner per core, and ctest running twice as many tests at once as
# there are cores.  A race in a harness or in the program shows up here as
# a failure, which fails the step.
#   .ci/stress.sh BUILD_DIR   (CULTURE_STRESS_ROUNDS repeats, 30 unless set)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: .ci/stress.sh BUILD_DIR}
rounds=${CULTURE_STRESS_ROUNDS:-30}
cores=$(getconf _NPROCESSORS_ONLN)
tests='^(BinaryTest|HostileRun|TerminalRun|TerminalKeyTest|ProcessTest|WorldsBinaryTest)\.|^(Keys|Signals|Stops|Diagnostics|ShownPrompts)/'
# The same tests for GoogleTest's own filter.
filter='BinaryTest.*:HostileRun.*:TerminalRun.*:TerminalKeyTest.*:ProcessTest.*:WorldsBinaryTest.*'
filter+=':Keys/*:Signals/*:Stops/*:Diagnostics/*:ShownPrompts/*'

# A suite renamed away from the filter would drop out of the stress unseen.
listed=$(ctest --test-dir "$build" -N -R "$tests" | sed -n 's/^Total Tests: //p')
if [ "${listed:-0}" -lt 60 ]; then
  echo "stress: only ${listed:-0} process tests found in $build" >&2
  exit 1
fi

echo "== stress: the process tests $rounds times, $((2 * cores)) at once, $cores cores kept busy"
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
ctest --test-dir "$build" -R "$tests" --repeat "until-fail:$rounds" -j "$((2 * cores))" \
  --output-on-failure --no-tests=error >"$build/stress.log" 2>&1 || status=$?
grep -v -E '^ +Start +[0-9]+: |^[0-9/ ]*Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$build/stress.log"

# Then all of them four times over in each test binary, twice as many
# binaries at once as there are cores: a test must hold in a test process
# that has grown, and after the tests before it.
echo "== stress: the process tests four times in one binary, $((2 * cores)) binaries at once"
repeats=()
for ((run = 0; run < 2 * cores; ++run)); do
  "$build/culture_tests" --gtest_filter="$filter" --gtest_repeat=4 --gtest_brief=1 \
    >"$build/stress-repeat-$run.log" 2>&1 &
  repeats+=("$!")
done
for run in "${!repeats[@]}"; do
  if ! wait "${repeats[$run]}"; then
    cat "$build/stress-repeat-$run.log"
    status=1
  fi
done
exit "$status"
