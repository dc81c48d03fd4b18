#!/usr/bin/env bash
# Two processes playing the same seed must print the same trace: the same state changes
# and the same fingerprints of the play field and canvas at every 600th frame.
set -euo pipefail
robot="$1"
first=$(mktemp) second=$(mktemp)
trap 'rm -f "$first" "$second"' EXIT
"$robot" --frames 3000 --seed 11 --trace >"$first"
"$robot" --frames 3000 --seed 11 --trace >"$second"
if ! diff -u "$first" "$second"; then
  echo "the two processes played the same seed differently" >&2
  exit 1
fi
lines=$(wc -l <"$first")
if [ "$lines" -lt 6 ]; then
  echo "the trace is too short to compare ($lines lines)" >&2
  exit 1
fi
echo "both processes played the same $lines trace lines"
