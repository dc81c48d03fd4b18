#!/usr/bin/env bash
# Builds the game for the browser into build-web/game/site (index.html, .js, .wasm, .data, late.js
# and .data, tracks/). The boot pack, index.data, holds what the title needs, staged in
# build-web/page-files: the pictures under the browser build's asset folder, the effects encoded
# from the desktop's synthesis, and the fonts named in the browser build's font table, cut down to
# the characters the game draws. The rest follows the title's first frame: the boss pictures in
# the late pack (staged in build-web/late-files, where the boss module looks: the working
# directory, "/"), and each track's OGG, a file of its own in tracks/, which the game fetches.
# Needs scripts/setup-web to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs Debian's acorn
# Debian's Emscripten is made for Debian's Python; a python3 shim first in PATH costs seconds a call.
export EMSDK_PYTHON=/usr/bin/python3

out=build-web
data="$PWD/$out/page-files"  # the root of the page's file system
web_assets="$data/data/data/astravexweb/assets/assets"
late="$PWD/$out/late-files"
jobs=$(nproc 2>/dev/null || echo 2)

prefix=$(web/build-deps.sh)

# The effect exporter runs here, so it is built natively.
cmake -S . -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DASTRAVEX_TESTS=OFF -DASTRAVEX_BENCH=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$out/native" --target export_effects -j "$jobs" >/dev/null

# True when $1 is missing or older than $2.
stale() { [ ! -e "$1" ] || [ "$1" -ot "$2" ]; }

tracks="$out/tracks"
rm -rf "$data/assets"  # an older build's boss pictures, now in the late pack
mkdir -p "$web_assets/audio/sfx" "$late/assets" "$data/fonts" "$out/wav" "$tracks" "$out/fonts"
for png in assets/*.png; do
  case "$(basename "$png")" in
    boss*) cp -p "$png" "$late/assets/" ;;
    *) cp -p "$png" "$web_assets/" ;;
  esac
done

# The browser build plays each track's OGG twin, fetched on its own (an older build kept them in
# the boot pack).
rm -f "$web_assets"/audio/*.ogg
for mp3 in assets/audio/*.mp3; do
  ogg="$tracks/$(basename "$mp3" .mp3).ogg"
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

# Every text the game draws is printable ASCII (web/font_coverage.py checks the game's texts
# against the subset): the rest of each font's glyphs would only weigh on the first download.
scripts/copy_shipped_fonts "$out/fonts"
for font in "$out"/fonts/*.ttf; do
  subset="$data/fonts/$(basename "$font")"
  if stale "$subset" "$font" || stale "$subset" "$0"; then
    pyftsubset "$font" --unicodes=U+0020-007E --layout-features='*' \
      --name-IDs='*' --drop-tables+=FFTM --output-file="$subset"
  fi
done

emcmake cmake -S web -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DASTRAVEX_WEB_DEPS="$prefix" \
  -DASTRAVEX_WEB_DATA="$data" >/dev/null
cmake --build "$out/game" -j "$jobs"

site="$out/game/site"
rm -rf "$site/tracks"
cp -rp "$tracks" "$site/tracks"
# The packager's reminder that the module needs a file system: it has one, for the boot pack.
(cd "$site" && "$EMSDK_PYTHON" /usr/share/emscripten/tools/file_packager.py late.data --preload "$late@/" \
  --js-output=late.js 2>&1 >/dev/null | { grep -v FORCE_FILESYSTEM || true; } >&2)

# The service worker names its cache after everything else the page serves and knows each
# file's digest, so that it can take a file the page already downloaded from the browser's
# cache and tell it from another build's (web/sw.js).
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
digests=$(cd "$site" && for file in $files; do
  printf '"%s":"%s",' "$file" "$(sha256sum "$file" | cut -c1-64)"; done)
version=$( { echo "$digests"; cat web/sw.js; } | sha256sum | cut -c1-16)
sed -e "s/@BUILD_VERSION@/$version/" -e "s|@BUILD_FILES@|{${digests%,}}|" web/sw.js >"$site/sw.js"
echo "web/build.sh: the page is in $site (build $version)"
