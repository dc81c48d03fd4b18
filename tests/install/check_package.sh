#!/usr/bin/env bash
# Builds the Debian package from a release build with CPack into a temporary folder, reads
# its control fields and file list, and runs lintian on it: no errors allowed; the warnings
# are printed so that a new one shows in the test's output.
set -uo pipefail

build=${1:?usage: check_package.sh path/to/release/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "PACKAGE FAIL: $*"
    [ -s "$work/log.txt" ] && { echo "---- log ----"; cat "$work/log.txt"; }
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/log.txt" 2>&1 || fail "cpack failed"
shopt -s nullglob
debs=("$work"/astravex_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one astravex_*.deb, found ${#debs[@]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = astravex ] || fail "package name is '$(field Package)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+ ]] || fail "version is '$(field Version)'"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ "$(field Description | wc -l)" -ge 3 ] || fail "the description has no long part for players"

# Every library the program links comes from dpkg-shlibdeps with a version; the fonts,
# found by name at run time, are named by hand.
depends=$(field Depends)
for dep in 'libsdl2-2\.0-0 \(>=' 'libsdl2-image-2\.0-0 \(>=' 'libsdl2-mixer-2\.0-0 \(>=' \
           'libsdl2-ttf-2\.0-0 \(>=' 'libfontconfig1 \(>=' 'libc6 \(>=' \
           'fonts-dejavu-core' 'fonts-liberation2'; do
    [[ "$depends" =~ $dep ]] || fail "Depends lacks ${dep//\\/}: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files.txt"
for f in ./usr/bin/astravex ./usr/games/astravex ./usr/share/astravex/assets/ship_sprite.png \
         ./usr/share/astravex/assets/icon.png ./usr/share/applications/org.astravex.Astravex.desktop \
         ./usr/share/metainfo/org.astravex.Astravex.metainfo.xml ./usr/share/man/man6/astravex.6.gz \
         ./usr/share/icons/hicolor/scalable/apps/astravex.svg ./usr/share/doc/astravex/copyright; do
    grep -qxF "$f" "$work/files.txt" || fail "the package lacks $f"
done
grep -q '^\./usr/local\|^\./home\|^\./tmp' "$work/files.txt" && fail "the package holds files outside /usr"

lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1
status=$?
grep -v 'running with root privileges' "$work/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian reports errors"
echo "PACKAGE PASS: $(basename "$deb"), $(stat -c %s "$deb") bytes; Depends: $depends"
