#!/usr/bin/env bash
# Builds the Debian package from a release build with CPack into a temporary folder, reads
# its control fields and file list, and runs lintian --pedantic on it: no error and no
# warning allowed; its other notes are printed. Then it unpacks the package's files, reads
# the program's hardening (check_hardening.sh), starts the game from them in a real window
# under Xvfb, from an empty folder, and plays to stage 2's boss, which must show the packaged
# picture.
set -uo pipefail
. "$(dirname "$0")/../lib/xvfb.sh"
. "$(dirname "$0")/installed_game.sh"

build=${1:?usage: check_package.sh path/to/release/build}
work=$(mktemp -d)
trap stop_game_and_xvfb EXIT

fail() {
    echo "PACKAGE FAIL: $*"
    for log in log.txt out.txt err.txt; do
        [ -s "$work/$log" ] && { echo "---- $log ----"; cat "$work/$log"; }
    done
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
for f in ./usr/games/astravex ./usr/share/astravex/assets/ship_sprite.png \
         ./usr/share/astravex/assets/icon.png ./usr/share/applications/org.astravex.Astravex.desktop \
         ./usr/share/metainfo/org.astravex.Astravex.metainfo.xml ./usr/share/man/man6/astravex.6.gz \
         ./usr/share/icons/hicolor/scalable/apps/astravex.svg ./usr/share/doc/astravex/copyright; do
    grep -qxF "$f" "$work/files.txt" || fail "the package lacks $f"
done
grep -q '^\./usr/local\|^\./home\|^\./tmp' "$work/files.txt" && fail "the package holds files outside /usr"
# A game lives in /usr/games alone.
grep '^\./usr/bin/.' "$work/files.txt" && fail "the package puts the files above in /usr/bin"

lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1
status=$?
grep -v 'running with root privileges' "$work/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"

# The package's files as dpkg would lay them out, under a folder of their own instead of /.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb could not unpack the package"
"$(dirname "$0")/check_hardening.sh" "$work/root/usr/games/astravex" || fail "the packaged program is not hardened"
swap_boss_picture "$work/root/usr"
start_xvfb "$work/xvfb.txt"
start_installed_game "$work/root/usr/games"
check_stage2_boss_shows

echo "PACKAGE PASS: $(basename "$deb"), $(stat -c %s "$deb") bytes; Depends: $depends;" \
    "the stage-2 boss shows the packaged picture ($boss_pixels pixels of it on screen)"
