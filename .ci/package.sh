#!/usr/bin/env bash
# Builds the Debian package, checks that it holds exactly the expected files,
# that its manual pages pass mandoc's lint, that the installed programs run,
# and, as root, that dpkg installs and removes it cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== Debian package and manual pages"

build=build-dist
need=()
command -v mandoc >/dev/null || need+=(mandoc)
command -v dpkg-deb >/dev/null || need+=(dpkg)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq && apt-get install -y -qq "${need[@]}"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCULTURE_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/culture_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/culture_*.deb)
echo "built $deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Directories included, so that a stray file anywhere shows up.
cat >"$scratch/expected" <<'EOF'
./usr/
./usr/bin/
./usr/bin/culture
./usr/bin/culture-check
./usr/share/
./usr/share/culture/
./usr/share/culture/culture.str
./usr/share/man/
./usr/share/man/man1/
./usr/share/man/man1/culture-check.1.gz
./usr/share/man/man1/culture.1.gz
EOF
dpkg-deb -c "$deb" | awk '{print $6}' | sort >"$scratch/actual"
if ! diff -u "$scratch/expected" "$scratch/actual"; then
  echo "unexpected file list in $deb" >&2
  exit 1
fi
dpkg-deb -f "$deb" Package Version Section Depends

# Unpacked into a scratch root: the pages are linted where their cross
# references resolve, as they do once installed.
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
cmp data/culture.str "$root/usr/share/culture/culture.str"
for page in culture.1 culture-check.1; do
  gzip -dc "$root/usr/share/man/man1/$page.gz" | cmp - "man/$page"
done
makewhatis "$root/usr/share/man"
mandoc -T lint -W style -M "$root/usr/share/man" man/culture.1 man/culture-check.1

# The shipped file has no findings, and the program runs on a copy of it.
"$root/usr/bin/culture-check" "$root/usr/share/culture/culture.str"
check_run() {
  local bin=$1 share=$2 folder
  folder=$(mktemp -d "$scratch/worlds.XXXX")
  cp "$share/culture.str" "$folder/"
  (cd "$folder" && "$bin" -s -oreport.txt -n3 </dev/null)
  [ -s "$folder/report.txt" ] || { echo "$bin wrote no report" >&2; exit 1; }
}
check_run "$root/usr/bin/culture" "$root/usr/share/culture"

# A real install and removal, only where it cannot disturb anything: as
# root, and when neither a package of that name nor any of its files is on
# the machine already.  Purged afterwards, so that the machine is left as it
# was.
installed_paths=(/usr/bin/culture /usr/bin/culture-check /usr/share/culture
  /usr/share/man/man1/culture.1.gz /usr/share/man/man1/culture-check.1.gz)
state=$(dpkg-query -W -f '${db:Status-Status}' culture 2>/dev/null || true)
present=no
for path in "${installed_paths[@]}"; do [ -e "$path" ] && present=yes; done
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: dpkg install skipped"
elif [ -n "$state" ] && [ "$state" != not-installed ] || [ $present = yes ]; then
  echo "culture is on this machine already: dpkg install skipped"
else
  dpkg -i "$deb"
  dpkg -L culture >/dev/null
  check_run /usr/bin/culture /usr/share/culture
  # Installed, the pages' cross references resolve along the default path.
  mandoc -T lint man/culture.1 man/culture-check.1
  dpkg --purge culture
  for path in "${installed_paths[@]}"; do
    if [ -e "$path" ]; then
      echo "$path left behind after dpkg --purge" >&2
      exit 1
    fi
  done
fi
echo "package OK"
