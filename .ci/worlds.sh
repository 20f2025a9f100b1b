#!/usr/bin/env bash
# culture-worlds' documents in the tools their readers use: JSON through
# Python's parser, the HTML page through html5lib's strict HTML5 parser, the
# Markdown through markdown-it's CommonMark parser, the notes' front matter
# through PyYAML, and the page rendered
# by headless Chromium.  A three-world list must render three world
# headings, with no complaint from the page's security policy, and print
# as a page of cover and index, a page of its map and a page of worlds; a
# sector of 439 worlds must print on 110 pages at most and a subsector of
# 40 on 10, maps, cover and index included, and every map that the HTML,
# the Markdown and the notes hold must parse as strict XML.  axe-core
# checks the pages for what keeps them from readers of every kind.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== culture-worlds: documents parsed back, the page rendered by Chromium"

source .ci/common.sh

install_packages python3 python3-html5lib python3-markdown-it python3-yaml chromium \
  libxml2-utils
# The machine's own Node.js where it has one, else Debian's.
command -v npm >/dev/null || install_packages nodejs npm
# Debian's own Python, where those modules are installed.
python=/usr/bin/python3

build=build
quietly cmake -S . -B "$build"
cmake --build "$build" -j "$(nproc)" --target culture-worlds
"$python" tests/worlds/check_formats.py --strict "$build/culture-worlds" data/culture.str

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp data/culture.str "$scratch/"
printf 'Name\tHex\tUWP\nFerr\xc3\xa9 <b>\t0101\tA788899-C\n\t0102\t???????-?\nTwin\t0103\tC73A957-C\n' \
  >"$scratch/three.tsv"
"$python" tests/worlds/sample_map.py 439 >"$scratch/map.tsv"
"$python" tests/worlds/sample_map.py 40 F >"$scratch/subsector.tsv"
for list in three map subsector; do
  (cd "$scratch" && "$OLDPWD/$build/culture-worlds" --format=html --output=$list.html $list.tsv 2>/dev/null)
done
# The maps as XML: each inline in the HTML, the Markdown's beside it, the
# notes' in their folder.
mkdir "$scratch/notes"
(cd "$scratch" && "$OLDPWD/$build/culture-worlds" --format=markdown --output=map.md map.tsv &&
  "$OLDPWD/$build/culture-worlds" --format=notes --output=notes map.tsv)
xmllint --noout "$scratch/map-map.svg" "$scratch/notes/map.svg"
"$python" - "$scratch/map.html" <<'PY'
import re, sys, xml.etree.ElementTree as tree
maps = re.findall(r"<svg .*?</svg>", open(sys.argv[1], encoding="utf-8").read(), re.S)
for drawn in maps:
    tree.fromstring(drawn)
if len(maps) != 17:
    sys.exit(f"{len(maps)} maps of a sector, not the sector's and its 16 subsectors'")
PY
echo "xmllint, ElementTree: the maps of HTML, Markdown and notes parse as XML"

# A profile folder of its own for each run keeps Chromium out of HOME and
# away from what an earlier run left; as root Chromium's sandbox cannot
# start.
sandbox=()
[ "$(id -u)" != 0 ] || sandbox=(--no-sandbox)
browse() {
  local page=$1
  shift
  timeout 120 chromium --headless "${sandbox[@]}" --disable-gpu --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --disable-dev-shm-usage --user-data-dir="$(mktemp -d "$scratch/profile.XXXXXX")" \
    --enable-logging=stderr "$@" "file://$scratch/$page.html"
}
browse three --dump-dom >"$scratch/dom.html" 2>"$scratch/dom.log"
if grep -i 'Content Security Policy' "$scratch/dom.log"; then
  echo "Chromium blocked part of the page" >&2
  exit 1
fi
# The rendered document's headings, each inside a section of its own.
headings=$("$python" - "$scratch/dom.html" <<'PY'
import html.parser, sys
class Headings(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.open, self.found = [], []
    def handle_starttag(self, tag, attrs):
        self.open.append(tag)
        if tag == "h2" and "section" in self.open:
            self.found.append("")
    def handle_endtag(self, tag):
        while self.open and self.open.pop() != tag:
            pass
    def handle_data(self, data):
        # Names sit in isolates of their own inside the heading.
        if "h2" in self.open and self.found:
            self.found[-1] += data
parser = Headings()
parser.feed(open(sys.argv[1], encoding="utf-8").read())
print("\n".join(parser.found))
PY
)
expected=$'Ferr\xc3\xa9 <b> (0101) A788899-C\n0102 ???????-?, with unknown values\nTwin (0103) C73A957-C'
if [ "$headings" != "$expected" ]; then
  printf 'Chromium rendered the headings\n%s\ninstead of\n%s\n' "$headings" "$expected" >&2
  exit 1
fi
echo "Chromium: three world headings, no policy complaint"

# pages NAME: the page count of NAME.pdf, by its page objects, checked
# against pdfinfo's where the machine has it.
pages() {
  local count info
  count=$(grep -ac '/Type /Page\b' "$scratch/$1.pdf" || true)
  if command -v pdfinfo >/dev/null; then
    info=$(pdfinfo "$scratch/$1.pdf" | sed -n 's/^Pages: *//p')
    if [ "$info" != "$count" ]; then
      echo "$1.pdf: $count page objects, but pdfinfo counts $info pages" >&2
      exit 1
    fi
  fi
  echo "$count"
}
for page in three map subsector; do
  browse $page --no-pdf-header-footer --print-to-pdf="$scratch/$page.pdf" 2>"$scratch/pdf.log"
done
three=$(pages three)
if [ "$three" != 3 ]; then
  echo "the three-world page prints on $three pages, not cover and index, map, and worlds" >&2
  exit 1
fi
# limit NAME PAGES: NAME.pdf holds at most PAGES pages.
limit() {
  local printed
  printed=$(pages "$1")
  if [ "$printed" -gt "$2" ]; then
    echo "the $1 prints on $printed pages, more than $2" >&2
    exit 1
  fi
  echo "$printed"
}
map=$(limit map 110)
subsector=$(limit subsector 10)
echo "Chromium, printed (Letter): three worlds on $three pages, a sector of 439 on $map pages" \
  "(at most 110), a subsector of 40 on $subsector (at most 10)"

# axe-core, at the version that the lock file pins, run in the same
# Chromium on both pages.
(cd tests/worlds/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
for page in three map subsector; do
  node tests/worlds/browser/check_page.mjs "$scratch/$page.html"
done
