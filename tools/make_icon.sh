#!/bin/sh
# Renders the game's icon from its drawing: the window's icon (64 pixels, looked up with the
# other assets), the fixed sizes the desktop's icon theme wants beside the scalable SVG, and the
# sizes an installed web page asks for (web/manifest.webmanifest).
set -e
cd "$(dirname "$0")/.."
mkdir -p assets packaging/icons web/icons
rsvg-convert -w 64 -h 64 tools/astravex_icon.svg -o assets/icon.png
for size in 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" tools/astravex_icon.svg -o "packaging/icons/astravex_${size}.png"
done
for size in 192 512; do
    rsvg-convert -w "$size" -h "$size" tools/astravex_icon.svg -o "web/icons/icon-${size}.png"
done
