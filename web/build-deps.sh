#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_image, SDL2_mixer and SDL2_ttf for the browser from Debian's own
# source packages, static and Release, into one prefix in a cache outside the build tree.
# The cache is keyed by the source versions, the compiler's version and the build's scripts
# (scripts/source_builds.sh is the frame), so the half hour of compiling happens once per change
# of any of them. Prints the prefix.
# Needs scripts/setup-web to have run (Emscripten, dpkg-dev, the deb-src entries).
set -Eeuo pipefail  # -E: a failure inside a function also reports the log's end
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs Debian's acorn
# Debian's Emscripten is made for Debian's Python; a python3 shim first in PATH costs seconds a call.
export EMSDK_PYTHON=/usr/bin/python3

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/source_builds.sh
. "$here/../scripts/source_builds.sh"

sources=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/astravex-web"
configure=(emcmake cmake)
find_source_versions
key=$( { echo "$dsc_names"; emcc --version | head -1; cat "$0"; source_builds_script; } | sha256sum | cut -c1-16)
claim_prefix browser

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
build libsdl2-mixer -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
build libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF

finish_prefix
