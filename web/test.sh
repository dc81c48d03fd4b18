#!/usr/bin/env bash
# The browser build's test, run by ./test.sh: builds the page, checks that its cut-down fonts hold
# every character of the game's texts (web/font_coverage.py), plays it in headless Chromium
# (web/browser_test.py), and prints its frame cost beside the desktop's on the same scenes
# (the whole-frame benchmarks ./test.sh builds in build/), and runs the pixel kernels' tests as the
# page runs them, under node. The frame figures are reported, not
# judged: speed is the benchmark's business. On a first visit over a shaped link the bytes moved
# before the title's first frame are judged; the seconds to that frame and to the title's music are
# reported against their targets (web/browser_test.py).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

scripts/setup-web --test
web/build.sh

site=build-web/game/site
size() { echo "$(($(stat -c %s "$site/$1") / 1024)) KiB"; }
echo "page size: index.wasm $(size index.wasm), index.data $(size index.data), index.js $(size index.js)," \
  "all the page's files $(find "$site" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }') KiB"

# The pixel kernels' tests on the page's own SIMD128 paths (web/CMakeLists.txt).
node build-web/game/kernel_tests.js --gtest_brief=1
/usr/bin/python3 web/font_coverage.py build-web/page-files/fonts src
python3 web/browser_test.py "$site" build-web/screenshots

# The desktop's whole frames of the same scenes, presented to a real window under Xvfb as
# the browser's are to its canvas.
. tests/lib/xvfb.sh
. tests/lib/desktop_frames.sh
desktop_frames build-web/desktop_frames.json build-web/desktop_bench.log web/test.sh
python3 tests/lib/frame_costs.py browser build-web/screenshots/frame_costs.json build-web/desktop_frames.json \
  "(browser: mean time of the game's frame function inside the page; desktop: mean wall time of the same frame function under Xvfb, 300 frames each)"

echo "browser test step: $(($(date +%s) - started)) s"
