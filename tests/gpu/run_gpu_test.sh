#!/usr/bin/env bash
# Runs the OpenGL path's tests on an X screen of SIZE of their own, where the game opens full
# screen at that size, and keeps the pictures they read back in FOLDER.
# Usage: run_gpu_test.sh SIZE TEST_PROGRAM FOLDER
set -uo pipefail
. "$(dirname "$0")/../lib/xvfb.sh"

size=${1:?usage: run_gpu_test.sh SIZE TEST_PROGRAM FOLDER}
program=${2:?usage: run_gpu_test.sh SIZE TEST_PROGRAM FOLDER}
pictures=${3:?usage: run_gpu_test.sh SIZE TEST_PROGRAM FOLDER}
work=$(mktemp -d)
trap stop_game_and_xvfb EXIT

fail() {
    echo "GPU FAIL: $*"
    exit 1
}

mkdir -p "$pictures" || fail "could not make $pictures"
start_xvfb "$work/xvfb.txt" "$size"

run() { ASTRAVEX_GPU_PICTURES="$pictures" "$program" 2>&1 | tee "$work/output.txt"; }

# Mesa's threads are still about when the program ends, and on a busy machine the leak
# checker's own tracer has once crashed while stopping them, after every test had passed.
# That says nothing of the game, so such a run is tried once more; a leak the checker finds
# fails the test as ever.
run && exit 0
grep -q "LeakSanitizer has encountered a fatal error" "$work/output.txt" &&
    ! grep -q "detected memory leaks" "$work/output.txt" || exit 1
echo "GPU NOTE: the leak checker's tracer failed at exit; running the tests again"
run
