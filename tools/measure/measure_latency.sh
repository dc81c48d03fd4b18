#!/usr/bin/env bash
# Measures the release game's response under Xvfb (1024 x 768): the time from a key reaching
# the game (sent to the X server, which hands it to the game's connection) to the first present
# that shows its effect, the ship moved, as a preloaded shim reads it from each presented frame.
# In stage 1 with cheat mode on and a toughened ship, Down and Up by turns, each held 100 ms
# and pressed at a random moment of the display's frame; prints the median and the worst.
#
# Usage: tools/measure/measure_latency.sh [-b build folder] [-n presses] [-l folder] [PATH...]
#   software  the game as it runs here: our scaler into the window's surface, on the timer
#   gpu       SDL's OpenGL renderer in step with the display (vsync), on Mesa's llvmpipe: the
#             shim makes the game believe it has a GPU
# -l keeps each path's logs in the folder given: PATH-presents.txt (a line a present: when it
#    returned, when it was called, the ship's row) and PATH-keys.txt (a line a press).
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
. tests/lib/xvfb.sh
. tests/lib/drive.sh

build=build
presses=50
keep=""
while getopts "b:n:l:" option; do
    case $option in
        b) build=$OPTARG ;;
        n) presses=$OPTARG ;;
        l) keep=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- software gpu

game="$build/astravex"
work=$(mktemp -d)
trap stop_game_and_xvfb EXIT

fail() { fail_showing_output measure_latency 20 "$@"; }

[ -x "$game" ] || fail "no game at $game; build the release first"
sdl_flags=$(pkg-config --cflags sdl2) || fail "no SDL2 headers"
# shellcheck disable=SC2086
cc -O2 -shared -fPIC $sdl_flags -o "$work/ship_shim.so" tools/measure/ship_shim.c -ldl ||
    fail "could not build the shim"
cc -O2 -o "$work/press_keys" tools/measure/press_keys.c -lX11 -ldl || fail "could not build press_keys"

# Plays stage 1 on PATH, presses the keys, and prints the figures.
measure() {
    local path=$1 gpu=""
    [ "$path" = gpu ] && gpu=1
    : >"$work/presents.txt"
    : >"$work/out.txt"
    ASTRAVEX_PRESENT_LOG="$work/presents.txt" ASTRAVEX_SHIM_GPU=$gpu LD_PRELOAD="$work/ship_shim.so" \
        SDL_AUDIODRIVER=dummy "$game" >"$work/out.txt" 2>"$work/err.txt" &
    game_pid=$!
    wait_for '^Boss class imported' 20 || fail "the game did not start"
    sleep 1
    press space
    sleep 1
    cheat_mode_on
    toughen_ship 8
    "$work/press_keys" "$presses" 100 250 "$work/keys.txt" Down Up || fail "the keys were not pressed"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the presses"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
    game_pid=""
    if [ -n "$keep" ]; then
        mkdir -p "$keep" && cp "$work/presents.txt" "$keep/$path-presents.txt" && cp "$work/keys.txt" "$keep/$path-keys.txt"
    fi
    # Each press against the presents: the ship's row before it, then the first present called
    # after it (one called earlier holds a frame drawn before the key) that shows the ship moved
    # the way the key says, and still moved in the next present: a star or a shot crossing the
    # ship's band may shift its row for a frame.
    awk '
        function moved(key, row, before) {
            return row >= 0 && ((key == "Down" && row >= before + 4) || (key == "Up" && row <= before - 4))
        }
        FNR == NR { returned[++n] = $1; called[n] = $2; ship[n] = $3; how[$4]++; next }
        {
            key = $1; sent = $2; before = -1; seen = 0
            for (i = 1; i < n; ++i) {
                if (returned[i] <= sent) { if (ship[i] >= 0) before = ship[i]; continue }
                if (before < 0 || called[i] <= sent) continue
                if (moved(key, ship[i], before) && moved(key, ship[i + 1], before)) {
                    printf "%.3f\n", (returned[i] - sent) / 1e6; seen = 1; break
                }
            }
            if (!seen) print "missed"
        }
        END { for (h in how) print "through", how[h], h }' "$work/presents.txt" "$work/keys.txt" >"$work/times.txt"
    grep -E '^[0-9.]+$' "$work/times.txt" | sort -n | awk -v path="$path" \
        -v missed="$(grep -c '^missed' "$work/times.txt")" \
        -v through="$(awk '/^through/ { printf "%s%d presents through the %s", sep, $2, $3; sep = ", " }' "$work/times.txt")" '
        { v[++n] = $1 }
        END {
            if (n == 0) { printf "%s: no press showed on the screen (%s)\n", path, through; exit 1 }
            median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            printf "%s: key to present, %d presses: median %.1f ms, worst %.1f ms, best %.1f ms (no effect seen: %d; %s)\n",
                path, n, median, v[n], v[1], missed, through
        }'
}

start_xvfb "$work/xvfb.txt" 1024x768
for path in "$@"; do
    case $path in
        software | gpu) measure "$path" ;;
        *) fail "unknown path $path" ;;
    esac
done
