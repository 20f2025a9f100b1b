#!/usr/bin/env bash
# Runs the built programs under valgrind memcheck: culture with three
# batches of piped keys, into a report file, and a help listing;
# culture-worlds in every format, from standard input, into a file that it
# replaces, and on a bad list; each in a scratch folder with the shipped
# string file.  Any memory error or any definite or indirect leak fails.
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

# check KEYS ARGUMENTS...: the program under valgrind with the keys piped
# in; its exit status must be expected_status (0 unless set), and valgrind
# must find nothing.
check() {
  local keys=$1 status=0
  shift
  echo "valgrind: ${program##*/} $*${expected_status:+ (status $expected_status)}"
  # valgrind's findings go to a log of their own: the program's standard
  # error holds its diagnostics, which are no fault.
  (cd "$work" && printf '%s' "$keys" |
    valgrind -q --log-file="$work/log" --error-exitcode=99 --leak-check=full \
      --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
      "$program" "$@" >/dev/null 2>"$work/stderr") || status=$?
  if [ "$status" -ne "${expected_status:-0}" ] || [ -s "$work/log" ]; then
    cat "$work/log" "$work/stderr"
    echo "valgrind: status $status, expected ${expected_status:-0}" >&2
    exit 1
  fi
}

echo "== valgrind memcheck"
program=$binary
check yyn -n2
check "" -s -oreport.txt -n3 -uC73A957-C
check x -h
expected_status=1 check x -hxx -obad/report.txt

# culture-worlds: each format, a list on standard input, a bad list, and a
# file replaced through --output.
program=$(dirname "$binary")/culture-worlds
printf 'Name\tHex\tUWP\nFerr\xc3\xa9\t0101\tA788899-C\n\t0102\t???????-?\n' >"$work/map.tsv"
printf 'Name\tUWP\nbad\tA78889-C\n' >"$work/bad.tsv"
for format in text markdown html json; do check "" --format=$format map.tsv; done
check "" --format=tables
check "A788899-C Regina" --format=json
check "" --output=map.json --format=json map.tsv
expected_status=1 check "" --profile-column=UWP bad.tsv
