#!/usr/bin/env bash
# Installs what is missing and builds the Windows version: the SDL libraries for Windows only
# once, into a cache outside the tree, then the game, the zip and the installer, left in
# build-windows/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-windows
windows/build.sh
