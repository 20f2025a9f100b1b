#!/usr/bin/env bash
# Windows: builds GoogleTest and the project with MinGW-w64, checks that the
# programs need no DLL beyond the system's own, runs the test binary under
# Wine, compares whole runs of culture.exe with the Linux build's byte for
# byte for the same seed, makes the zip (with culture.html, which
# web/build.sh builds), times the start-up, and last drives
# culture.exe on a pseudo-terminal, where Wine gives it a real console.
#
# Wine runs headless with a prefix of its own in a scratch folder; its
# server is started once and stopped by its process id before the terminal
# runs, which start a server of their own for every run.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
source_dir=$PWD
echo "== Windows: MinGW-w64 build, tests and whole runs under Wine"

# Debian's wine is a launcher; the 64-bit loader comes in wine64.
install_packages g++-mingw-w64-x86-64 wine wine64 googletest gcc mandoc python3 emscripten xxd
command -v node >/dev/null || install_packages nodejs

jobs=$(nproc)
toolchain=$source_dir/cmake/mingw-w64.cmake
gtest_build=$source_dir/build-gtest-windows
build=$source_dir/build-windows
linux_build=$source_dir/build

scratch=$(mktemp -d)
server_pid=
# SIGINT, as wineserver -k sends it: the server ends the programs it runs
# (services, devices, the desktop) before it goes.  After SIGTERM they would
# live on without it.
stop_server() {
  if [ -n "$server_pid" ]; then
    kill -INT "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
trap 'stop_server; rm -rf "$scratch"' EXIT

echo "-- GoogleTest for MinGW-w64"
if [ ! -f "$gtest_build/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  quietly cmake -S /usr/src/googletest -B "$gtest_build" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest_build/install"
  quietly cmake --build "$gtest_build" -j "$jobs"
  quietly cmake --install "$gtest_build"
fi

echo "-- the project for Windows, warnings as errors, with culture.html for the zip"
quietly web/build.sh build-web
quietly cmake -S . -B "$build" --toolchain "$toolchain" --no-warn-unused-cli -DCULTURE_WERROR=ON \
  -DGTest_DIR="$gtest_build/install/lib/cmake/GTest" -DCULTURE_PAGE="$source_dir/build-web/culture.html"
cmake --build "$build" -j "$jobs"
quietly cmake -S . -B "$linux_build"
cmake --build "$linux_build" -j "$jobs" --target culture culture-worlds

# clang-tidy over the Windows console layer, with the MinGW-w64 headers
# and libstdc++ but clang's own compiler headers.
if command -v clang-tidy >/dev/null; then
  echo "-- clang-tidy, Windows sources"
  quietly cmake -S . -B "$build-tidy" --toolchain "$toolchain" -DCULTURE_TESTS=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  tidy_args=(--quiet --warnings-as-errors='*' --extra-arg=--target=x86_64-w64-mingw32
    --extra-arg=-nostdinc++)
  while read -r dir; do
    tidy_args+=("--extra-arg=-isystem$dir")
  done < <(x86_64-w64-mingw32-g++ -E -x c++ -v - </dev/null 2>&1 |
    sed -n '/<...> search starts here/,/End of search list/s/^ //p' |
    grep -v -e '/include$' -e 'include-fixed')
  tidy_args+=(--extra-arg=-isystem/usr/share/mingw-w64/include)
  for source in src/console/windows_*.cc; do
    case "$source" in *_test.cc) continue ;; esac
    clang-tidy -p "$build-tidy" "${tidy_args[@]}" "$source" 2>&1 |
      { grep -v '^[0-9]* warnings\? generated\.$' || true; }
  done
fi

for program in culture culture-check culture-worlds culture_tests; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$build/$program.exe" | sed -n 's/.*DLL Name: //p' | sort)
  for dll in $dlls; do
    case "$dll" in
      KERNEL32.dll | msvcrt.dll | ADVAPI32.dll | USER32.dll | SHELL32.dll) ;;
      *)
        echo "$program.exe needs $dll, which Windows does not ship" >&2
        exit 1
        ;;
    esac
  done
done

echo "-- Wine"
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
# In the foreground, so that $! is the server itself; -p keeps it running
# between the programs.
wineserver -f -p &
server_pid=$!
quietly wineboot -i

echo "-- test binary"
(cd "$build" && wine ./culture_tests.exe --gtest_brief=1)

echo "-- whole runs against the Linux build"
# Each program runs from a folder of its own without a string file, so
# that only the current folder can supply one; the Linux build's data
# folders are pointed at an empty one.
mkdir -p "$scratch/win" "$scratch/linux" "$scratch/empty" "$scratch/run"
cp "$build/culture.exe" "$scratch/win/"
cp "$linux_build/culture" "$scratch/linux/"
export XDG_DATA_HOME=$scratch/empty XDG_DATA_DIRS=$scratch/empty
export CULTURE_SEED=4242

failures=0
# compare NAME STRING-FILE? KEYS REPORT-FILE ARGS...: runs both programs in
# a fresh folder, with or without culture.str, the keys piped in, and
# compares the exit status, the screen and the report file if one is named.
compare() {
  local name=$1 with_file=$2 keys=$3 report=$4
  shift 4
  local side
  for side in linux win; do
    rm -rf "$scratch/run" && mkdir -p "$scratch/run"
    if [ "$with_file" = yes ]; then cp data/culture.str "$scratch/run/"; fi
    local status=0
    if [ "$side" = linux ]; then
      (cd "$scratch/run" && printf '%s' "$keys" | "$scratch/linux/culture" "$@") \
        >"$scratch/$side.out" 2>"$scratch/$side.err" || status=$?
    else
      (cd "$scratch/run" && printf '%s' "$keys" | wine "$scratch/win/culture.exe" "$@") \
        >"$scratch/$side.out" 2>"$scratch/$side.err" || status=$?
    fi
    echo "$status" >"$scratch/$side.status"
    if [ -n "$report" ]; then
      if [ -f "$scratch/run/$report" ]; then
        cp "$scratch/run/$report" "$scratch/$side.report"
      else
        echo "(none)" >"$scratch/$side.report"
      fi
    fi
  done
  local result=same
  for part in status out ${report:+report}; do
    if ! cmp -s "$scratch/linux.$part" "$scratch/win.$part"; then
      result="differ in $part"
      cat "$scratch/win.err" >&2
      failures=$((failures + 1))
      break
    fi
  done
  local sizes
  sizes="screen $(wc -c <"$scratch/win.out")"
  if [ -n "$report" ]; then sizes="$sizes, report $(wc -c <"$scratch/win.report")"; fi
  printf '%-34s %-28s %s\n' "$name" "$sizes" "$result"
}

compare "keys yyn" yes yyn ""
compare "keys yyn, three per batch" yes yyn "" -n3
compare "no string file" no x ""
compare "report file" yes "" report.txt -oreport.txt
compare "silent report file" yes "" report.txt -s -oreport.txt
compare "help" yes "" "" -h
compare "help topic into a report file" yes "" report.txt -hic -oreport.txt
compare "report file that cannot be made" yes $'\nn' "" -omissing/report.txt
if [ "$failures" -gt 0 ]; then
  echo "$failures whole runs differ" >&2
  exit 1
fi

echo "-- culture-worlds against the Linux build"
# A world's culture is the same on every system: each format, and a file
# written with --output, byte for byte.
cp "$build/culture-worlds.exe" "$scratch/win/"
cp "$linux_build/culture-worlds" "$scratch/linux/"
rm -rf "$scratch/run" && mkdir -p "$scratch/run"
cp data/culture.str "$scratch/run/"
printf 'Name\tHex\tUWP\r\nFerr\xc3\xa9\t0101\tA788899-C\r\n\t0102\t???????-?\r\n' >"$scratch/run/map.tsv"
for format in text markdown html json tables; do
  list=map.tsv
  [ "$format" = tables ] && list=
  (cd "$scratch/run" && "$scratch/linux/culture-worlds" --format=$format $list) >"$scratch/linux.out" 2>/dev/null
  (cd "$scratch/run" && wine "$scratch/win/culture-worlds.exe" --format=$format $list) >"$scratch/win.out" 2>/dev/null
  if ! cmp -s "$scratch/linux.out" "$scratch/win.out"; then
    echo "culture-worlds --format=$format differs under Wine" >&2
    exit 1
  fi
  printf '%-34s %-28s %s\n' "culture-worlds --format=$format" "$(wc -c <"$scratch/win.out") bytes" same
done
(cd "$scratch/run" && wine "$scratch/win/culture-worlds.exe" --format=json --output=map.json map.tsv 2>/dev/null)
if ! cmp -s "$scratch/run/map.json" <(cd "$scratch/run" && "$scratch/linux/culture-worlds" --format=json map.tsv 2>/dev/null); then
  echo "culture-worlds --output under Wine wrote other bytes" >&2
  exit 1
fi
(cd "$scratch/run" && wine "$scratch/win/culture-worlds.exe" --format=json --output=map.json map.tsv 2>/dev/null)
leftover=$(ls -A "$scratch/run" | grep -c '^\.cw-' || true)
[ "$leftover" -eq 0 ] || { echo "culture-worlds left a new file behind under Wine" >&2; exit 1; }
echo "culture-worlds --output, twice over the same file: same bytes, nothing left behind"
mkdir "$scratch/run/tables-linux" "$scratch/run/tables-win"
(cd "$scratch/run" && "$scratch/linux/culture-worlds" --format=tables --output=tables-linux)
(cd "$scratch/run" && wine "$scratch/win/culture-worlds.exe" --format=tables --output=tables-win 2>/dev/null)
if ! diff -r "$scratch/run/tables-linux" "$scratch/run/tables-win" >/dev/null; then
  echo "culture-worlds --format=tables into a folder under Wine wrote other files" >&2
  exit 1
fi
echo "culture-worlds --format=tables --output=FOLDER: $(ls "$scratch/run/tables-win" | wc -l) files, same names and bytes"

echo "-- zip"
(cd "$build" && quietly cpack -G ZIP)
zip=$(ls "$build"/culture-*-win64.zip)
cmake -E tar tf "$zip"
# Exactly these files, so that one gone missing or a stray one shows up.
folder=$(basename "$zip" .zip)
sed "s|^|$folder/|" >"$scratch/zip-expected" <<'EOF'
LICENSE.txt
README-windows.txt
culture-check.6.html
culture-check.exe
culture-worlds.6.html
culture-worlds.exe
culture.6.html
culture.exe
culture.html
culture.str
culture.str.5.html
EOF
cmake -E tar tf "$zip" | grep -v '/$' | LC_ALL=C sort >"$scratch/zip-actual"
if ! diff -u "$scratch/zip-expected" "$scratch/zip-actual"; then
  echo "unexpected file list in $zip" >&2
  exit 1
fi
# Unpacked anywhere and started from another folder, the program finds the
# string file beside it.
mkdir -p "$scratch/unpacked"
(cd "$scratch/unpacked" && cmake -E tar xf "$zip")
unpacked=$(echo "$scratch"/unpacked/culture-*-win64)
# The texts are for Notepad, CR LF throughout, and the manual pages that
# README-windows.txt points to come along, as Windows has no man.
for text in LICENSE.txt README-windows.txt; do
  if grep -qv $'\r$' "$unpacked/$text"; then
    echo "$text in the zip has a line without CR LF" >&2
    exit 1
  fi
done
for page in culture.6 culture.str.5 culture-check.6 culture-worlds.6; do
  title=$(tr '[:lower:]' '[:upper:]' <<<"${page%.*}")"(${page##*.})"
  grep -qsF "<title>$title</title>" "$unpacked/$page.html" ||
    { echo "the zip lacks the manual page $page.html" >&2; exit 1; }
done
rm -rf "$scratch/run" && mkdir -p "$scratch/run"
(cd "$scratch/run" && printf yn | wine "$unpacked/culture.exe") >"$scratch/win.out"
cp data/culture.str "$scratch/run/"
(cd "$scratch/run" && printf yn | "$scratch/linux/culture") >"$scratch/linux.out"
if ! cmp -s "$scratch/linux.out" "$scratch/win.out"; then
  echo "the unpacked zip, started from another folder, wrote other bytes" >&2
  exit 1
fi
echo "unpacked zip from another folder: $(wc -c <"$scratch/win.out") bytes, same"

echo "-- start-up: least and median of 40 alternating runs, in microseconds"
cc -O2 -o "$scratch/timer" bench/timer.c
(cd "$scratch/run" && cp "$source_dir/data/culture.str" . &&
  "$scratch/timer" 40 /dev/null "$scratch/linux/culture" -s -o/dev/null -n0 \
    -- /dev/null wine "$scratch/win/culture.exe" -s -oNUL -n0 |
  { read -r least_linux median_linux least_wine median_wine _ &&
    echo "linux: $least_linux $median_linux" && echo "wine:  $least_wine $median_wine"; })

echo "-- the console on a terminal against the Linux build"
# Every terminal run has a server of its own on the same prefix, so the
# shared one goes first.
stop_server
python3 .ci/wine_terminal.py "$scratch/linux/culture" "$scratch/win/culture.exe" \
  data/culture.str "$scratch/terminal"
