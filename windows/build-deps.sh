#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_image, SDL2_mixer and SDL2_ttf for 64-bit Windows from Debian's
# own source packages, static and Release, with MinGW-w64, into one prefix in a cache outside
# the build tree. The frame-cost benchmark's library joins them from its source package, and
# GoogleTest for the unit tests from Debian's copy of its source in /usr/src/googletest.
# The cache is keyed by the source versions, the compiler's version, the toolchain file and the
# build's scripts (scripts/source_builds.sh is the frame), so the minutes of compiling happen
# once per change of any of them. Prints the prefix. Needs scripts/setup-windows to have run.
set -Eeuo pipefail  # -E: a failure inside a function also reports the log's end
here=$(cd "$(dirname "$0")" && pwd)
toolchain="$here/toolchain.cmake"

# shellcheck source=scripts/source_builds.sh
. "$here/../scripts/source_builds.sh"

sources=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf benchmark)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/astravex-windows"
configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain")
find_source_versions
key=$( {
  echo "$dsc_names"
  dpkg-query -W -f='googletest ${Version}\n' googletest
  x86_64-w64-mingw32-g++-posix --version | head -1
  cat "$toolchain" "$0"
  source_builds_script
} | sha256sum | cut -c1-16)
claim_prefix Windows

# SDL's own build would start ccache, whose cache lives outside this one.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# PNG saving (through the miniz in its source) serves the unit tests that write pictures.
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
# WAVE music, as the desktop's mixer has it, for the unit tests that play made-up tracks.
build libsdl2-mixer -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
build libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
build_from googletest /usr/src/googletest -DBUILD_GMOCK=OFF
# Its version comes from git, which a source package has not: named as Debian's build does.
build benchmark -DGIT_VERSION="$(echo "$dsc_names" | sed -n 's/^benchmark_\(.*\)-[^-]*\.dsc$/\1/p')" \
  -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON

finish_prefix
