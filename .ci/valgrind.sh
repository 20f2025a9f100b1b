#!/usr/bin/env bash
# Runs the built program under valgrind memcheck: a run of three batches
# with piped keys, a run into a report file, and a help listing, each in a
# scratch folder with the shipped string file.  Any memory error or any
# definite or indirect leak fails.
#   .ci/valgrind.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
binary="$(realpath "${1:?usage: .ci/valgrind.sh BUILD_DIR}")/culture"
strings="$PWD/data/culture.str"

install_packages valgrind

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$strings" "$work/culture.str"

check() {
  local keys=$1
  shift
  echo "valgrind: culture $*"
  # valgrind's findings go to a log of their own: the program's standard
  # error holds its diagnostics, which are no fault.
  if ! (cd "$work" && printf '%s' "$keys" |
        valgrind -q --log-file="$work/log" --error-exitcode=1 --leak-check=full \
          --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
          "$binary" "$@" >/dev/null 2>"$work/stderr"); then
    cat "$work/log" "$work/stderr"
    exit 1
  fi
  if [ -s "$work/log" ]; then
    cat "$work/log"
    exit 1
  fi
}

echo "== valgrind memcheck"
check yyn -n2
check "" -s -oreport.txt -n3 -uC73A957-C
check x -h
check x -hxx -obad/report.txt
