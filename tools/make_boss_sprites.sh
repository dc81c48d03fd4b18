#!/bin/sh
# Regenerates the boss pictures from their drawings: 450 x 360, transparent around each ship.
cd "$(dirname "$0")/.." && mkdir -p assets || exit 1
for stage in 1 2 3 4 5; do
    rsvg-convert -w 450 -h 360 "tools/boss_stage$stage.svg" -o "assets/boss_stage$stage.png" || exit 1
done
