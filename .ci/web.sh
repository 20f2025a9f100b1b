#!/usr/bin/env bash
# culture.html, the engine as one offline page: built by web/build.sh with
# Debian's emscripten, then opened from disk in headless Chromium, driven
# through puppeteer-core at the version the lock file pins, and checked
# against the console programs built here (web/test/check_page.mjs).  The
# screenshots it takes are left in build-web/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== culture.html: built with emscripten, checked in headless Chromium"

source .ci/common.sh

install_packages emscripten chromium xxd
# The machine's own Node.js where it has one, else Debian's.
command -v npm >/dev/null || install_packages nodejs npm

build=build
quietly cmake -S . -B "$build"
cmake --build "$build" -j "$(nproc)" --target culture culture-check culture-worlds culture_strings
web/build.sh build-web
(cd web/test && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
rm -rf build-web/screenshots
mkdir -p build-web/screenshots
node web/test/check_page.mjs build-web/culture.html "$build/culture" "$build" build-web/screenshots
# culture-worlds' booklet of a sector and of a subsector, its maps and its
# print; the PDFs and the maps' pictures are left in build-web/booklet.
node web/test/booklet.mjs "$build/culture-worlds" data/culture.str build-web/booklet
