#!/usr/bin/env bash
# Installs the Windows installer silently (/S) into a fresh Wine prefix and checks its Start-menu
# entry: it starts the installed program, which carries the icon. Then starts the game as that
# entry does (its target, in its working folder) in a real window under Xvfb: the start-up
# lines, the ship's picture and the stage-1 track from the installed assets, the shipped fonts,
# the intro drawn, and Escape to a clean exit; and once more with no standard output or error,
# as the Start menu starts it. Last, the uninstaller (/S) must remove the program's folder, the
# Start-menu entries and the uninstall registration.
# Usage: install_test.sh INSTALLER WINEPREFIX SCREENSHOT_FOLDER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/lib/xvfb.sh"
. "$here/../tests/lib/drive.sh"
. "$here/wine.sh"

installer=$(realpath "${1:?usage: install_test.sh INSTALLER WINEPREFIX SCREENSHOT_FOLDER}")
begin_windows_test "WINDOWS INSTALL" "${2:?}" "${3:?}"
drive_c="$WINEPREFIX/drive_c"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ASTRAVEX'
# This machine's path of a path on drive C:.
unix_path() {
    local path=${1#[Cc]:}
    echo "$drive_c${path//\\//}"
}

start_xvfb "$work/xvfb.txt"
make_wine_prefix "$WINEPREFIX" || fail "Wine could not make a prefix in $WINEPREFIX"

wine "$installer" /S >"$work/out.txt" 2>&1 || fail "the installer failed with status $?"
WINEPREFIX="$WINEPREFIX" wineserver -w
shortcut=$(find "$drive_c/ProgramData" -path '*Start Menu*' -name ASTRAVEX.lnk -print -quit)
[ -n "$shortcut" ] || fail "no ASTRAVEX entry in the Start menu: $(find "$drive_c" -iname '*astravex*' | head)"
{ read -r target; read -r start_in; } < <(python3 "$here/shortcut_target.py" "$shortcut")
[[ "$target" == 'C:\Program Files\ASTRAVEX\astravex.exe' ]] || fail "the Start-menu entry starts '$target'"
program=$(unix_path "$target")
[ -f "$program" ] || fail "the Start-menu entry's program $target is not installed"
# The entry shows its program's icon: the program must carry an icon group resource (type 14).
x86_64-w64-mingw32-objdump -p "$program" | grep -qE '^[0-9a-f]+   Entry: ID: 0x00000e,' ||
    fail "the installed program carries no icon"
wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the installer registered no uninstaller"

cd "$(unix_path "${start_in:-C:\\}")" || fail "the Start-menu entry's working folder '$start_in' is missing"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy wine "$target" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!
wait_for_startup_lines 30 "$STAGE1_TRACK_LINE"
check_startup_pictures
sleep 2
import -window root "$shots/installed_intro.png"
colours=$(convert "$shots/installed_intro.png" -format '%k' info:)
[ "$colours" -ge 100 ] || fail "the installed game's intro shows only $colours colours"

# A key skips the intro into play, Escape goes back to the title, and Escape there says farewell.
key_hold=0.1
key_gap=1
press space
press Escape
press Escape
wait_for_game_end "the installed game still runs 10 s after Escape on the title"
[ "$game_status" -eq 0 ] || fail "the installed game ended with status $game_status"

# Started from the Start menu, a desktop program has no standard output or error at all: the
# game must still run and draw.
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy wine "$target" >&- 2>&- &
game_pid=$!
sleep 6
kill -0 "$game_pid" 2>/dev/null || fail "without standard output the installed game ended"
import -window root "$work/unattached.png"
unattached=$(convert "$work/unattached.png" -format '%k' info:)
[ "$unattached" -ge 100 ] || fail "without standard output the installed game shows only $unattached colours"
stop_wine "$WINEPREFIX"
wait "$game_pid" 2>/dev/null
game_pid=""
cd "$work" || fail "no work folder"

uninstaller=$(unix_path 'C:\Program Files\ASTRAVEX\Uninstall.exe')
[ -f "$uninstaller" ] || fail "no uninstaller beside the program"
wine 'C:\Program Files\ASTRAVEX\Uninstall.exe' /S >"$work/out.txt" 2>&1 || fail "the uninstaller failed with status $?"
# The uninstaller runs on from a copy of itself; Wine tells when every program has ended.
WINEPREFIX="$WINEPREFIX" wineserver -w
[ -e "$(dirname "$program")" ] && fail "the uninstaller left $(find "$(dirname "$program")" | head)"
[ -e "$shortcut" ] && fail "the uninstaller left the Start-menu entry"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstaller left its registration"

echo "WINDOWS INSTALL PASS: silent install, Start-menu entry to $target with the icon, the installed game" \
     "from there (assets, fonts, intro of $colours colours, exit 0; without standard output too), silent uninstall"
