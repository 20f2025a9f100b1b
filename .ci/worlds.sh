#!/usr/bin/env bash
# culture-worlds' documents in the tools their readers use: JSON through
# Python's parser, the HTML page through html5lib's strict HTML5 parser, the
# Markdown through markdown-it's CommonMark parser, the notes' front matter
# through PyYAML, and the page rendered
# by headless Chromium.  A three-world list must render three world
# headings, with no complaint from the page's security policy, and print
# as a page of cover and index and a page of worlds; a map of 439 worlds
# must print at three worlds or more to a page.  axe-core checks both
# pages for what keeps them from readers of every kind.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== culture-worlds: documents parsed back, the page rendered by Chromium"

source .ci/common.sh

install_packages python3 python3-html5lib python3-markdown-it python3-yaml chromium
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
for list in three map; do
  (cd "$scratch" && "$OLDPWD/$build/culture-worlds" --format=html --output=$list.html $list.tsv 2>/dev/null)
done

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
for page in three map; do
  browse $page --no-pdf-header-footer --print-to-pdf="$scratch/$page.pdf" 2>"$scratch/pdf.log"
done
three=$(pages three)
if [ "$three" != 2 ]; then
  echo "the three-world page prints on $three pages, not a cover and index and a page of worlds" >&2
  exit 1
fi
worlds=$(grep -c . "$scratch/map.tsv")
worlds=$((worlds - 1))
map=$(pages map)
# Three worlds to a page at the least, and the cover and the index.
limit=$((worlds / 3 + 10))
if [ "$map" -gt "$limit" ]; then
  echo "the $worlds-world map prints on $map pages, more than $limit" >&2
  exit 1
fi
echo "Chromium, printed: three worlds on $three pages, $worlds worlds on $map pages (at most $limit)"

# axe-core, at the version that the lock file pins, run in the same
# Chromium on both pages.
(cd tests/worlds/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
for page in three map; do
  node tests/worlds/browser/check_page.mjs "$scratch/$page.html"
done
