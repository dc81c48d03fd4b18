#!/usr/bin/env bash
# Installs a build into a temporary prefix the way a player's system would get it, checks
# that every file the desktop needs is there and valid, then starts the installed game in a
# real window under Xvfb from an empty folder and reads its output: the ship picture, the
# window icon, the stage-1 track and the stage-2 boss picture must come from the installed
# share folder.
#
# Three checks, each on its own run: "pictures" (the files, their validators, the ship
# picture and the window icon), "track" (the stage-1 track) and "boss" (stage 2's boss,
# reached with the cheat keys, shows the installed picture).
set -uo pipefail
. "$(dirname "$0")/../lib/xvfb.sh"
. "$(dirname "$0")/installed_game.sh"

build=${1:?usage: run_installed.sh path/to/release/build pictures|track|boss}
check=${2:?usage: run_installed.sh path/to/release/build pictures|track|boss}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
prefix="$work/prefix with space"
trap stop_game_and_xvfb EXIT

fail() {
    echo "INSTALL FAIL: $*"
    for log in install.txt out.txt err.txt; do
        [ -s "$work/$log" ] && { echo "---- $log ----"; cat "$work/$log"; }
    done
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1 || fail "cmake --install failed"

share="$prefix/share"
[ -x "$prefix/games/astravex" ] || fail "no executable games/astravex"
# Outside /usr and /usr/local, whose games folders are on a player's PATH, bin links to it.
[ "$(readlink -f "$prefix/bin/astravex")" = "$(readlink -f "$prefix/games/astravex")" ] ||
    fail "bin/astravex does not lead to games/astravex"
# The whole asset folder, byte for byte, so pictures and tracks added later come along.
diff -r "$source_dir/assets" "$share/astravex/assets" >"$work/diff.txt" 2>&1 ||
    fail "installed assets differ from the tree's: $(cat "$work/diff.txt")"

# Each hicolor size folder must hold a picture of that size, and the scalable one an SVG.
for size in 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/astravex.png"
    [ -f "$icon" ] || fail "missing icon $icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done
svg="$share/icons/hicolor/scalable/apps/astravex.svg"
rsvg-convert -w 16 "$svg" -o "$work/svg.png" 2>/dev/null || fail "scalable icon missing or not a drawing"

desktop="$share/applications/org.astravex.Astravex.desktop"
metainfo="$share/metainfo/org.astravex.Astravex.metainfo.xml"
manpage="$share/man/man6/astravex.6.gz"
desktop-file-validate "$desktop" >"$work/out.txt" 2>&1 || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/out.txt" 2>&1 || fail "appstreamcli rejects $metainfo"
grep -q '^Exec=astravex$' "$desktop" || fail "the desktop entry does not start astravex"
grep -q '^Icon=astravex$' "$desktop" || fail "the desktop entry does not name the astravex icon"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not point at the desktop entry"
grep -q 'release version="[0-9]' "$metainfo" || fail "the metainfo's release version was not filled in"
# The metainfo's screenshots are the tree's docs/ pictures, every one of them, at their size.
listed=$(grep -o '<image type="source" width="[0-9]*" height="[0-9]*">[^<]*/screenshot-[a-z0-9]*\.png<' "$metainfo" |
    sed -E 's|.*width="([0-9]+)" height="([0-9]+)">.*/(screenshot-[a-z0-9]+\.png)<|\3 \1x\2|' | sort | paste -sd ';')
shots=$(cd "$source_dir/docs" && identify -format '%f %wx%h\n' screenshot-*.png | sort | paste -sd ';')
[ -n "$shots" ] && [ "$listed" = "$shots" ] ||
    fail "the metainfo's screenshots ($listed) are not the pictures in docs/ ($shots)"
man --warnings -l "$manpage" >/dev/null 2>"$work/err.txt" && [ ! -s "$work/err.txt" ] ||
    fail "the manual page does not render cleanly"

# The installed picture is swapped for a square one: the tree's ship is wider than tall, so
# a square size in the game's output proves which copy it opened.
convert -size 50x50 xc:'#ff00ff' "PNG32:$share/astravex/assets/ship_sprite.png" || fail "convert failed"
swap_boss_picture "$prefix"

start_xvfb "$work/xvfb.txt"
start_installed_game "$prefix/bin"

if [ "$check" = boss ]; then
    check_stage2_boss_shows
    echo "INSTALL PASS: the stage-2 boss shows the picture from $share/astravex ($boss_pixels pixels of it on screen)"
    exit 0
fi

wait_for '^(Ship sprite loaded successfully|Could not load ship sprite)' 20 || fail "the game printed nothing about its ship"
if [ "$check" = pictures ]; then
    grep -qE '^Ship sprite loaded successfully: ([0-9]+)x\1$' "$work/out.txt" ||
        fail "the ship picture was not the installed copy: $(grep -i 'ship sprite' "$work/out.txt")"
    grep -q '^Could not load window icon' "$work/out.txt" && fail "the window icon was not found"

    # The window's icon reaches X with the window's next requests: give it a few frames.
    icon_size=""
    for _ in $(seq 1 50); do
        wid=$(xdotool search --name '^ASTRAVEX$' 2>/dev/null | head -n 1)
        [ -n "$wid" ] && icon_size=$(xprop -id "$wid" -f _NET_WM_ICON 32c ' = $0x$1' _NET_WM_ICON 2>/dev/null)
        [[ "$icon_size" == *"= 64x64"* ]] && break
        sleep 0.1
    done
    [[ "$icon_size" == *"= 64x64"* ]] || fail "the ASTRAVEX window carries no 64x64 icon (${icon_size:-no window})"
    echo "INSTALL PASS: files, desktop entry, metainfo, manual page, icons; ship picture and window icon from $share/astravex"
    exit 0
fi

track="assets/audio/stage1.mp3"
if ! wait_for '^(Stage 1 music loaded successfully|Could not load stage 1 music)' 10; then
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during start-up"
    fail "the game printed nothing about the stage-1 track"
fi
grep -qF "Stage 1 music loaded successfully: $track" "$work/out.txt" ||
    fail "the stage-1 track did not load (installed: $(ls "$share/astravex/$track" 2>&1))"
[ -f "$share/astravex/$track" ] || fail "$track loaded, but not from the installed share folder"
echo "INSTALL PASS: stage-1 track loaded from $share/astravex/$track"
