#!/usr/bin/env bash
# The browser build's test, run by ./test.sh: builds the page, plays it in headless Chromium
# (web/browser_test.py), and prints its frame cost beside the desktop's on the same scenes
# (the whole-frame benchmarks ./test.sh builds in build/). The figures are reported, not judged: speed is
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

# The desktop's whole frames of the same scenes, presented to a real window under Xvfb as
# the browser's are to its canvas. The game's messages go to standard output, so the
# figures go to a file.
xvfb-run -a -s "-screen 0 1024x768x24" build/astravex_bench \
  --benchmark_filter='BM_WholeFrame(Intro|Stage1Start)' \
  --benchmark_out=build-web/desktop_frames.json --benchmark_out_format=json >/dev/null 2>&1
python3 - build-web/desktop_frames.json <<'PY'
import json, sys
ms = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
intro, stage = ms["BM_WholeFrameIntro"], ms["BM_WholeFrameStage1Start"]
print(f"desktop frame cost: intro {intro['real_time']:.2f} ms/frame, stage 1 {stage['real_time']:.2f} ms/frame "
      f"(mean of 300 frames each; processor time {intro['cpu_time']:.2f} and {stage['cpu_time']:.2f} ms)")
PY

echo "browser test step: $(($(date +%s) - started)) s"
