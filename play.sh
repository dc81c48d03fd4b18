#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it from the repository root.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup
cmake --preset release >/dev/null
cmake --build --preset release --target astravex -j "$(nproc 2>/dev/null || echo 2)"
exec ./build/astravex
