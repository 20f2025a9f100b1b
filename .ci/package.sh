#!/usr/bin/env bash
# Builds the Debian package with Debian's hardening flags and checks it:
# exactly the expected files, lintian without an error or a warning, the
# hardening in the executables, culture.html beside the string file,
# manual pages that pass mandoc's lint, and a culture from an empty folder,
# found by the unpacked tree and, as root, by the package installed with
# dpkg and then purged.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/common.sh
echo "== Debian package and manual pages"

build=build-deb
install_packages mandoc dpkg-dev lintian binutils emscripten xxd
command -v node >/dev/null || install_packages nodejs

# The page, built with emscripten, goes beside the string file.
web/build.sh build-web >&2
export CULTURE_PAGE=$PWD/build-web/culture.html

# Debian's flags, the games layout and a dynamic C++ runtime.
deb=$(packaging/debian-package.sh "$build")
echo "built $deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Directories included, so that a stray file anywhere shows up.
cat >"$scratch/expected" <<'EOF'
./usr/
./usr/games/
./usr/games/culture
./usr/games/culture-check
./usr/games/culture-worlds
./usr/share/
./usr/share/doc/
./usr/share/doc/culture/
./usr/share/doc/culture/changelog.gz
./usr/share/doc/culture/copyright
./usr/share/games/
./usr/share/games/culture/
./usr/share/games/culture/culture.html
./usr/share/games/culture/culture.str
./usr/share/man/
./usr/share/man/man5/
./usr/share/man/man5/culture.str.5.gz
./usr/share/man/man6/
./usr/share/man/man6/culture-check.6.gz
./usr/share/man/man6/culture-worlds.6.gz
./usr/share/man/man6/culture.6.gz
EOF
dpkg-deb -c "$deb" | awk '{print $6}' | sort >"$scratch/actual"
if ! diff -u "$scratch/expected" "$scratch/actual"; then
  echo "unexpected file list in $deb" >&2
  exit 1
fi
dpkg-deb -f "$deb" Package Version Section Depends
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(dpkg-parsechangelog -l dist/debian/changelog -S Version)
if [ "$version" != "$changelog_version" ]; then
  echo "package version $version, but dist/debian/changelog begins with $changelog_version" >&2
  exit 1
fi

# lintian fails on errors only; a warning fails here too, and so do its
# informational tags for RELRO, BIND_NOW and PIE.  Its fortify tag only
# counts calls of a short list of functions (read, poll) that no size known
# at compile time can fortify here; the fortified calls are checked below.
lintian --display-level '>=pedantic' "$deb" 2>/dev/null | tee "$scratch/lintian"
if grep -E '^[EW]: |hardening-no-(relro|bindnow|pie)' "$scratch/lintian"; then
  echo "lintian: $deb is not clean" >&2
  exit 1
fi

# Unpacked into a scratch root: the pages are linted where their cross
# references resolve, as they do once installed.
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
# readelf's report is read whole, as grep -q would end readelf early and
# fail the pipe.
has() { grep -Eq "$1" <<<"$elf" || { echo "$program: $2" >&2; exit 1; }; }
for program in culture culture-check culture-worlds; do
  elf=$(readelf --file-header --program-headers --dynamic --dyn-syms -W "$root/usr/games/$program")
  has 'GNU_RELRO' "no RELRO"
  has 'BIND_NOW|FLAGS_1.*NOW' "no BIND_NOW"
  has 'Type: +DYN ' "not PIE"
  has 'NEEDED.*libstdc\+\+' "libstdc++ linked in"
  has ' UND __stack_chk_fail@' "no stack protector"
  has ' UND __[a-z0-9_]+_(chk|2)@' "no fortified call"
done
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -D_GLIBCXX_ASSERTIONS; do
  grep -q -- "$flag" "$build/compile_commands.json" || { echo "built without $flag" >&2; exit 1; }
done
echo "hardening: RELRO, BIND_NOW, PIE, stack protector, fortify, C++ assertions"

cmp data/culture.str "$root/usr/share/games/culture/culture.str"
cmp "$CULTURE_PAGE" "$root/usr/share/games/culture/culture.html"
cmp dist/debian/copyright "$root/usr/share/doc/culture/copyright"
gzip -dc "$root/usr/share/doc/culture/changelog.gz" | cmp - dist/debian/changelog
pages=(man/culture.6 man/culture-check.6 man/culture-worlds.6 man/culture.str.5)
for page in "${pages[@]}"; do
  name=${page#man/}
  gzip -dc "$root/usr/share/man/man${name##*.}/$name.gz" | cmp - "$page"
done
# mandoc may report a missing cross reference after its own exit status is
# set, so what it prints is taken whole, and anything at all fails but the
# cross references that $outside_pages names.
outside_pages=
lint_clean() {
  local out
  out=$(mandoc -T lint "$@" 2>&1) || true
  if [ -n "$outside_pages" ]; then
    out=$(grep -Ev "referenced manual not found: Xr ($outside_pages)( \(.*)?$" <<<"$out" || true)
  fi
  if [ -n "$out" ]; then
    printf '%s\n' "$out" >&2
    exit 1
  fi
}
# In the scratch root only the package's own pages resolve; cat(1) comes
# with coreutils, which every Debian system has, and resolves once the
# package is installed, where the pages are linted again below.
makewhatis "$root/usr/share/man"
outside_pages='cat 1' lint_clean -W style -M "$root/usr/share/man" "${pages[@]}"

# A culture from an empty folder with a HOME of its own: the program finds
# the shipped file by itself.  Its bytes under a fixed seed are those of a
# run beside a copy of the file, and culture-check, without an argument,
# checks the same file and finds nothing.
check_run() {
  local bin=$1 empty beside
  empty=$(mktemp -d "$scratch/empty.XXXX")
  beside=$(mktemp -d "$scratch/beside.XXXX")
  cp data/culture.str "$beside/"
  (cd "$empty" && HOME="$scratch/home" CULTURE_SEED=4242 "$bin/culture" -n2 </dev/null >"$scratch/out")
  (cd "$beside" && HOME="$scratch/home" CULTURE_SEED=4242 "$bin/culture" -n2 </dev/null >"$scratch/expected")
  if ! cmp "$scratch/expected" "$scratch/out"; then
    echo "$bin/culture from an empty folder:" >&2
    head -c 600 "$scratch/out" >&2
    exit 1
  fi
  grep -q 'Cannot load' "$scratch/out" && { echo "$bin/culture loaded nothing" >&2; exit 1; }
  (cd "$empty" && HOME="$scratch/home" "$bin/culture-check")
  # culture-worlds finds the same file: its worlds are the cultures above.
  printf 'A788899-C Regina\n' >"$scratch/list"
  (cd "$empty" && HOME="$scratch/home" "$bin/culture-worlds" "$scratch/list" >"$scratch/out")
  (cd "$beside" && HOME="$scratch/home" "$bin/culture-worlds" "$scratch/list" >"$scratch/expected")
  cmp "$scratch/expected" "$scratch/out"
  grep -q 'Regina A788899-C' "$scratch/out" || { echo "$bin/culture-worlds wrote no world" >&2; exit 1; }
  [ -z "$(ls -A "$empty")" ] || { echo "$bin/culture wrote into the folder" >&2; exit 1; }
}
mkdir "$scratch/home"
# The unpacked tree has only its own data directory to find: the XDG
# directories are pointed at empty ones.
XDG_DATA_HOME="$scratch/home/data" XDG_DATA_DIRS="$scratch/home/none" check_run "$root/usr/games"

# A real install and removal, only where it cannot disturb anything: as
# root, and when neither a package of that name nor any of its files is on
# the machine already.  Purged afterwards, so that the machine is left as it
# was.
installed_paths=(/usr/games/culture /usr/games/culture-check /usr/games/culture-worlds
  /usr/share/games/culture /usr/share/man/man6/culture-worlds.6.gz
  /usr/share/doc/culture /usr/share/man/man6/culture.6.gz
  /usr/share/man/man6/culture-check.6.gz /usr/share/man/man5/culture.str.5.gz)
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
  (unset XDG_DATA_HOME XDG_DATA_DIRS && check_run /usr/games)
  # Installed, the pages' cross references resolve along the default path.
  # mandoc looks them up in its database, which no dpkg trigger updates: it
  # is made for the lint, and afterwards rebuilt or removed as it was.
  db=/usr/share/man/mandoc.db
  had_db=no
  [ -e $db ] && had_db=yes
  makewhatis /usr/share/man
  lint_clean "${pages[@]}"
  dpkg --purge culture
  if [ $had_db = yes ]; then makewhatis /usr/share/man; else rm -f $db; fi
  for path in "${installed_paths[@]}"; do
    if [ -e "$path" ]; then
      echo "$path left behind after dpkg --purge" >&2
      exit 1
    fi
  done
fi
echo "package OK"
