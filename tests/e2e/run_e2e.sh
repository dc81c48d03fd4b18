#!/usr/bin/env bash
# Plays the real game in a real window under Xvfb: checks that it refuses to start without
# a display, the start-up lines, that a key turns the intro into play (the stage clock
# appears in the top right corner), and that Escape, then Escape again on
# the title, says farewell and ends the program with status 0 about three seconds later.
# Every wait has a deadline of a few seconds, so a lost key press fails at once.
set -uo pipefail
. "$(dirname "$0")/../lib/xvfb.sh"
. "$(dirname "$0")/../lib/drive.sh"

game=${1:?usage: run_e2e.sh path/to/astravex}
work=$(mktemp -d)
trap stop_game_and_xvfb EXIT

fail() {
    echo "E2E FAIL: $*"
    echo "---- game output ----"
    cat "$work/out.txt" 2>/dev/null
    echo "---- game errors ----"
    cat "$work/err.txt" 2>/dev/null
    exit 1
}

# Without any display the game refuses to start, says why on standard error, and fails.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -ne 0 ] || fail "started without a display"
grep -q "ASTRAVEX cannot start: no display available" "$work/err.txt" || fail "no clear error without a display"

# A display of its own.
start_xvfb "$work/xvfb.txt"

"$game" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!

wait_for_startup_lines 20
grep -n "" "$work/out.txt" | head -n 3 | grep -qF "${STARTUP_LINES[0]}" || fail "start-up lines out of order"

sleep 1
wait_for_view intro || fail "the intro shows a stage clock before any key"
press space
wait_for_view play || fail "the intro did not give way to play within 5 s (key lost?)"

press Escape   # back to the title
wait_for_view intro || fail "play did not give way to the title within 5 s (key lost?)"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on the first Escape"
press Escape   # farewell from the title
start_ns=$(date +%s%N)
wait_for_game_end "the game still runs 10 s after Escape on the title (key lost?)"
elapsed_ms=$(( ($(date +%s%N) - start_ns) / 1000000 ))
[ "$game_status" -eq 0 ] || fail "exit status $game_status"
[ "$elapsed_ms" -ge 2500 ] && [ "$elapsed_ms" -le 6000 ] || fail "farewell took ${elapsed_ms} ms, not about 3 s"

echo "E2E PASS: no-display refusal, start-up lines, intro to play, farewell in ${elapsed_ms} ms with status 0"
