#!/usr/bin/env bash
# culture-worlds' documents in the tools their readers use: JSON through
# Python's parser, the HTML page through html5lib's strict HTML5 parser, the
# Markdown through markdown-it's CommonMark parser, and the page rendered
# by headless Chromium.  A three-world list must render three world
# headings, with no complaint from the page's security policy, and print
# as a page of contents and a page per world.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== culture-worlds: documents parsed back, the page rendered by Chromium"

source .ci/common.sh

install_packages python3 python3-html5lib python3-markdown-it chromium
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
(cd "$scratch" && "$OLDPWD/$build/culture-worlds" --format=html --output=three.html three.tsv 2>/dev/null)

# Root needs --no-sandbox; the profile folder keeps Chromium out of HOME.
browse() {
  timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run \
    --disable-dev-shm-usage --user-data-dir="$scratch/profile" --enable-logging=stderr "$@" \
    "file://$scratch/three.html"
}
browse --dump-dom >"$scratch/dom.html" 2>"$scratch/dom.log"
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
        if self.open and self.open[-1] == "h2" and self.found:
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
browse --no-pdf-header-footer --print-to-pdf="$scratch/three.pdf" 2>"$scratch/pdf.log"
pages=$(grep -ac '/Type /Page\b' "$scratch/three.pdf" || true)
if [ "$pages" != 4 ]; then
  echo "the printed page has $pages pages, not contents and one page per world" >&2
  exit 1
fi
echo "Chromium, printed: 4 pages (contents, then each world on a page of its own)"
