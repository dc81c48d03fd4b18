#!/usr/bin/env bash
# Plays the Windows zip's program under Wine in a real window under Xvfb, unpacked in one folder
# and started from another: its refusal without a display, the start-up lines, the intro drawn
# (colours in a screenshot), the stage-1 track decoded to sound under the intro (SDL's disk
# audio driver writes what the mixer plays to a file), a key starting play, the stage clock
# running (its pixels change), F11 to a window and back with play going on, the ship's picture,
# and a stage-2 boss's picture (cheat keys skip stage 1 and run stage 2's clock down), then
# Escape twice to a clean exit.
# Usage: play_test.sh ZIP WINEPREFIX SCREENSHOT_FOLDER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/lib/xvfb.sh"
. "$here/../tests/lib/drive.sh"
. "$here/wine.sh"

zip=$(realpath "${1:?usage: play_test.sh ZIP WINEPREFIX SCREENSHOT_FOLDER}")
begin_windows_test "WINDOWS PLAY" "${2:?}" "${3:?}"

unzip -q "$zip" -d "$work/unzipped" || fail "cannot unzip $zip"
program=$(find "$work/unzipped" -name astravex.exe -print -quit)
[ -n "$program" ] || fail "no astravex.exe in $zip"
mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || fail "no working folder"

[ -d "$WINEPREFIX" ] || make_wine_prefix "$WINEPREFIX" || fail "Wine could not make a prefix in $WINEPREFIX"

# Without any display the window cannot open: a clear error on standard error and a failure.
env -u DISPLAY -u WAYLAND_DISPLAY wine "$program" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -ne 0 ] || fail "started without a display"
lines_of "$work/err.txt" | grep -q "^ASTRAVEX cannot start: " || fail "no clear error without a display"
stop_wine "$WINEPREFIX"

start_xvfb "$work/xvfb.txt"

# Wine draws through OpenGL on the CPU unless SDL uses its software renderer (see the README).
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(windows_path "$work/audio.raw")" \
    wine "$program" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!

key_hold=0.1
key_gap=0.3
shot() { import -window root "$shots/$1.png"; }
# The clock counts down: its digits change within a second and a half.
clock_runs() {
    clock_pixels 1 >/dev/null
    sleep 1.5
    clock_pixels 2 >/dev/null
    [ "$(compare -metric AE "$work/clock1.png" "$work/clock2.png" null: 2>&1)" -gt 0 ]
}
# The X window of the game and its size.
window_size() { xwininfo -root -tree | grep '"ASTRAVEX": ("astravex.exe"' | grep -o '[0-9]*x[0-9]*+' | tr -d +; }

wait_for_startup_lines 30 "$STAGE1_TRACK_LINE"
check_startup_pictures

# The intro: its title in a shipped font over wire-frame solids and stars, many colours.
sleep 2
shot intro
colours=$(convert "$shots/intro.png" -format '%k' info:)
[ "$colours" -ge 100 ] || fail "the intro shows only $colours colours"
[ "$(clock_pixels)" -lt "$CLOCK_SHOWN_PIXELS" ] || fail "the intro shows a stage clock before any key"

# The stage-1 track under the intro, decoded: the disk file, written as the mixer plays, holds
# loud 16-bit samples. Nothing else sounds before the first key.
loudest=$(python3 -c '
import array, sys
data = open(sys.argv[1], "rb").read()
samples = array.array("h", data[:len(data) // 2 * 2])
print(max((abs(s) for s in samples), default=0))' "$work/audio.raw") || fail "no audio file written"
[ "$loudest" -ge 300 ] || fail "the stage-1 track is silent in the audio file (loudest sample $loudest)"

press space
wait_for_view play || fail "the intro did not give way to play within 5 s (key lost?)"
shot play
clock_runs || fail "the stage clock stands still"

# Cheat mode first, with health for the rest of the run: the test idles in play.
press 1; press 1; press 1
wait_for_line "CHEAT MODE ACTIVATED!" 3 || fail "three presses of 1 did not switch cheat mode on"
for _ in 1 2 3 4; do press 7; done

full=$(window_size)
press F11
sleep 1
windowed=$(window_size)
[ -n "$windowed" ] && [ "$windowed" != "$full" ] || fail "F11 did not change the window ($full, then $windowed)"
shot windowed
press F11
sleep 1
[ "$(window_size)" = "$full" ] || fail "a second F11 did not bring full screen back ($(window_size))"
wait_for_view play || fail "play did not go on after F11 twice"
clock_runs || fail "the stage clock stands still after F11"

# To a stage-2 boss: 1 ends stage 1, a key leaves the stage screen for the shop, Escape leaves
# the shop, a key starts stage 2, and 0 three times leaves five seconds on its clock.
press 1
wait_for_line "Cheat: Skipping from stage 1" 3 || fail "1 in cheat mode did not end the stage"
sleep 1
press space
wait_for_line "Successfully advanced to stage 2" 5 || fail "no stage 2 after the stage screen"
press Escape
sleep 1
press space
wait_for_line "Stage 2 music loaded successfully" 5 || fail "stage 2 did not start"
press 0; press 0; press 0
wait_for_line "Cheat: Timer set to 5 seconds remaining" 3 || fail "0 three times did not leave five seconds"
wait_for_line "Stage 2 Boss created!" 15 || fail "no stage-2 boss came"
sleep 2
shot boss
lines_of "$work/out.txt" | grep -qF "Boss sprite loaded successfully: assets/boss_stage2.png" ||
    fail "the stage-2 boss's picture did not load: $(lines_of "$work/out.txt" | grep -i 'boss sprite')"

press Escape   # to the title
sleep 1
press Escape   # farewell
wait_for_game_end "the game still runs 10 s after Escape on the title"
[ "$game_status" -eq 0 ] || fail "exit status $game_status"

echo "WINDOWS PLAY PASS: start-up lines, intro ($colours colours), stage-1 track decoded (loudest sample" \
     "$loudest), play, running clock, F11 ($full to $windowed and back), ship and stage-2 boss pictures, exit 0"
