#!/usr/bin/env bash
# Builds the game for the browser into build-web/game/site (index.html, .js, .wasm, .data).
# The page's file system is staged in build-web/page-files: the pictures and the music as OGG under
# the browser build's asset folder, the boss pictures where the boss module looks (the
# working directory, "/"), the effects encoded from the desktop's synthesis, and the fonts
# named in the browser build's font table. Needs scripts/setup-web to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs Debian's acorn
# Debian's Emscripten is made for Debian's Python; a python3 shim first in PATH costs seconds a call.
export EMSDK_PYTHON=/usr/bin/python3

out=build-web
data="$PWD/$out/page-files"  # the root of the page's file system
web_assets="$data/data/data/astravexweb/assets/assets"
jobs=$(nproc 2>/dev/null || echo 2)

prefix=$(web/build-deps.sh)

# The effect exporter runs here, so it is built natively.
cmake -S . -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DASTRAVEX_TESTS=OFF -DASTRAVEX_BENCH=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$out/native" --target export_effects -j "$jobs" >/dev/null

# True when $1 is missing or older than $2.
stale() { [ ! -e "$1" ] || [ "$1" -ot "$2" ]; }

mkdir -p "$web_assets/audio/sfx" "$data/assets" "$data/fonts" "$out/wav"
for png in assets/*.png; do
  case "$(basename "$png")" in
    boss*) cp -p "$png" "$data/assets/" ;;
    *) cp -p "$png" "$web_assets/" ;;
  esac
done

# The browser build plays each track's OGG twin.
for mp3 in assets/audio/*.mp3; do
  ogg="$web_assets/audio/$(basename "$mp3" .mp3).ogg"
  if stale "$ogg" "$mp3"; then tools/music_ogg.sh "$mp3" "$ogg"; fi
done

exporter="$out/native/tools/export_effects"
if stale "$web_assets/audio/sfx/player_shoot.ogg" "$exporter"; then
  rm -f "$out"/wav/*.wav
  "$exporter" "$out/wav"
  for wav in "$out"/wav/*.wav; do
    oggenc --quiet -q 4 -o "$web_assets/audio/sfx/$(basename "$wav" .wav).ogg" "$wav"
  done
fi

scripts/copy_shipped_fonts "$data/fonts"

emcmake cmake -S web -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DASTRAVEX_WEB_DEPS="$prefix" \
  -DASTRAVEX_WEB_DATA="$data" >/dev/null
cmake --build "$out/game" -j "$jobs"

# The service worker names its cache after everything else the page serves: a new build's
# worker fetches the new files whole into a new cache and drops the old one (web/sw.js).
site="$out/game/site"
version=$( { (cd "$site" && find . -type f ! -name sw.js | sort | xargs sha256sum); cat web/sw.js; } |
  sha256sum | cut -c1-16)
sed "s/@BUILD_VERSION@/$version/" web/sw.js >"$site/sw.js"
echo "web/build.sh: the page is in $site (build $version)"
