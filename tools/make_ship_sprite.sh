#!/bin/sh
# Regenerates the ship picture from its drawing: 76 pixels wide, transparent around the ship.
cd "$(dirname "$0")/.." && mkdir -p assets && rsvg-convert -w 76 tools/ship_sprite.svg -o assets/ship_sprite.png
