#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows into build-windows/game and packs it: leaves
# build-windows/ASTRAVEX-<version>-win64.zip and the installer ASTRAVEX-<version>-win64.exe.
# Stages what ships beside the program in build-windows/files: the fonts named in the font
# table of src/platform/font.cpp and the licences of those fonts and of the libraries linked
# into the program, from Debian's files. Extra arguments are further targets to build (the
# tests). Needs scripts/setup-windows to have run.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build-windows
files="$PWD/$out/files"
jobs=$(nproc 2>/dev/null || echo 2)

prefix=$(windows/build-deps.sh)

rm -rf "$files"
mkdir -p "$files/fonts" "$files/licences"
scripts/copy_shipped_fonts "$files/fonts"
# Each licence under the name of what it covers; the program links the libraries statically.
cp packaging/copyright "$files/licences/ASTRAVEX.txt"
while read -r name package; do
  cp "/usr/share/doc/$package/copyright" "$files/licences/$name.txt"
done <<'LICENCES'
DejaVu-fonts fonts-dejavu-core
Liberation-fonts fonts-liberation2
SDL2 libsdl2-2.0-0
SDL2_image libsdl2-image-2.0-0
SDL2_mixer libsdl2-mixer-2.0-0
SDL2_ttf libsdl2-ttf-2.0-0
FreeType libfreetype6
MinGW-w64-runtime mingw-w64-x86-64-dev
GCC-runtime gcc-mingw-w64-base
LICENCES

cmake -S . -B "$out/game" -DCMAKE_TOOLCHAIN_FILE="$PWD/windows/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DASTRAVEX_WINDOWS_DEPS="$prefix" -DASTRAVEX_WINDOWS_FILES="$files" >/dev/null
cmake --build "$out/game" -j "$jobs" --target astravex "$@"

rm -f "$out"/ASTRAVEX-*-win64.{zip,exe}
(cd "$out/game" && cpack >/dev/null)
for package in "$out"/game/ASTRAVEX-*-win64.{zip,exe}; do
  mv -f "$package" "$out/"
  echo "windows/build.sh: $out/$(basename "$package") ($(($(stat -c %s "$out/$(basename "$package")") / 1024)) KiB)"
done
