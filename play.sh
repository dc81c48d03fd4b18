#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it from the repository root.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DASTRAVEX_TESTS=OFF -DASTRAVEX_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
exec ./build/astravex
