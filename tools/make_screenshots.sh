#!/usr/bin/env bash
# Plays the release game in a 1024 x 768 Xvfb screen, where the full-screen game is drawn
# one to one, drives it with the cheat keys and saves the README's four screenshots in
# docs/: the title, stage 1 in play, the stage-2 boss under fire and the shop.
# It builds nothing. Usage: tools/make_screenshots.sh [release build folder, default build]
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
. tests/lib/xvfb.sh
. tests/lib/drive.sh

game="${1:-build}/astravex"
work=$(mktemp -d)
trap stop_game_and_xvfb EXIT

fail() { fail_showing_output make_screenshots 30 "$@"; }

[ -x "$game" ] || fail "no game at $game; build the release first (see README.md)"

# The whole screen, without the time stamps ImageMagick writes into a PNG, so an unchanged
# picture gives an unchanged file. Usage: shot NAME
shot() {
    import -window root "$work/shot.png" || fail "no screenshot"
    convert "$work/shot.png" -strip -define png:compression-level=9 "docs/screenshot-$1.png" ||
        fail "could not write docs/screenshot-$1.png"
    echo "docs/screenshot-$1.png: $(stat -c %s "docs/screenshot-$1.png") bytes"
}

mkdir -p docs
start_xvfb "$work/xvfb.txt"
# From the tree's root, where the game finds its pictures; the dummy driver stands in for a
# sound card.
SDL_AUDIODRIVER=dummy "$game" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!
wait_for '^Boss class imported' 20 || fail "the game did not start"

# The title follows the studio's name, from 5.6 to 10.1 seconds after the start.
sleep 7.5
shot title

# Stage 1 with free auto fire, Space held while the ship sweeps up and down through the
# first waves and back to the middle.
press space
sleep 1
cheat_mode_on
press_until 8 '^Cheat: Auto fire activated!' "the auto fire cheat did not answer"
xdotool keydown space
for step in Up:0.8 Down:1.6 Up:0.8; do
    xdotool keydown "${step%:*}"
    sleep "${step#*:}"
    xdotool keyup "${step%:*}"
done
sleep 2
shot stage1
xdotool keyup space

# The shop after stage 1, with the shop's cheat points to spend.
skip_to_shop 1
press_until 9 '^Cheat: Added 20000 points!' "the shop's points cheat did not answer"
sleep 1
shot shop

# Stage 2's boss under the ship's fire.
leave_shop_to_play 2
toughen_ship 6
xdotool keydown space
wait_for_boss 2
wait_for '^Boss has entered the battlefield!' 15 || fail "the boss did not finish its entry"
sleep 1.5
shot boss
xdotool keyup space
