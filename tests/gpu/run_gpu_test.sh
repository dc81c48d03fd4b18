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
ASTRAVEX_GPU_PICTURES="$pictures" "$program"
