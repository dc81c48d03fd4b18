#!/usr/bin/env bash
# The browser build's test, run by ./test.sh: builds the page, plays it in headless Chromium
# (web/browser_test.py), and prints its frame cost beside the desktop's on the same scenes
# (the benchmark ./test.sh builds in build/). The figures are reported, not judged: speed is
# the benchmark's business, not a test's.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

scripts/setup-web
web/build.sh

site=build-web/game/site
size() { echo "$(($(stat -c %s "$site/$1") / 1024)) KiB"; }
echo "page size: index.wasm $(size index.wasm), index.data $(size index.data), index.js $(size index.js)"

python3 web/browser_test.py "$site" build-web/screenshots

build/astravex_bench --benchmark_filter='BM_(Intro|Stage1)Frames' --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
ms = {b["name"].split("/")[0]: b["real_time"] for b in json.load(sys.stdin)["benchmarks"]}
print(f"desktop frame cost: intro {ms[\"BM_IntroFrames\"]:.2f} ms/frame, "
      f"stage 1 {ms[\"BM_Stage1Frames\"]:.2f} ms/frame (mean of 300 frames each)")'

echo "browser test step: $(($(date +%s) - started)) s"
