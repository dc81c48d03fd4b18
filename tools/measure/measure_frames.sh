#!/usr/bin/env bash
# Measures what a player's machine pays for the release game under Xvfb (1024 x 768 unless -g
# gives the screen's size; the game opens full screen at it, scaling its canvas): the
# time from exec to the first present, the intervals between presents, and the CPU share of
# the game and of the X server. A preloaded shim notes every present; the game is driven
# with xdotool as a player would. It builds nothing but its two small helpers.
#
# Usage: tools/measure/measure_frames.sh [-b build folder] [-g WIDTHxHEIGHT] [-s seconds] [-n starts] [-l log] SCENE...
#   start   the first present after exec, over -n starts (default 5): each and the median
#   intro   the studio's name and the title
#   stage1  stage 1 with cheat auto fire, Space held
#   stage5  the stage-5 storm, reached through the cheat skips, Space held
# -r raises the game and the X server to nice -10 (root only): on a machine busy with other
#    work it stands in for the idle machine the pacing figures are meant for.
# -l keeps the last game's present times in the file given: a line a present, when it returned
#    and when it was called (CLOCK_MONOTONIC ns), after a line "exec" with the time of the exec.
#    A late frame whose present was called late was late in the game's own work or sleep.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
. tests/lib/xvfb.sh
. tests/lib/drive.sh

build=build
seconds=8
screen=1024x768
starts=5
keep=""
raise=""
while getopts "b:g:s:n:l:r" option; do
    case $option in
        b) build=$OPTARG ;;
        g) screen=$OPTARG ;;
        s) seconds=$OPTARG ;;
        n) starts=$OPTARG ;;
        l) keep=$OPTARG ;;
        r) raise=yes ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ $screen =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "measure_frames: -g wants WIDTHxHEIGHT, not $screen" >&2; exit 2; }
[ $# -gt 0 ] || set -- start intro stage1 stage5

game="$build/astravex"
work=$(mktemp -d)
trap stop_game_and_xvfb EXIT

fail() { fail_showing_output measure_frames 20 "$@"; }

[ -x "$game" ] || fail "no game at $game; build the release first"
cc -O2 -shared -fPIC -o "$work/shim.so" tools/measure/present_shim.c -ldl || fail "could not build the shim"
cc -O2 -o "$work/stamp_exec" tools/measure/stamp_exec.c || fail "could not build stamp_exec"
ticks_per_second=$(getconf CLK_TCK)
log="$work/presents.txt"

# Starts the game with the shim, from the tree's root where it finds its pictures.
launch() {
    : >"$work/out.txt"
    ASTRAVEX_PRESENT_LOG="$log" LD_PRELOAD="$work/shim.so" SDL_AUDIODRIVER=dummy \
        "$work/stamp_exec" "$game" >"$work/out.txt" 2>"$work/err.txt" &
    game_pid=$!
    [ -z "$raise" ] || renice -n -10 -p "$game_pid" >/dev/null || fail "could not raise the game's priority"
    wait_for '^Boss class imported' 20 || fail "the game did not start"
}

stop_game() {
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
    [ -z "$keep" ] || cp "$log" "$keep"
}

# The milliseconds from exec to the first present of the log.
first_present_ms() {
    awk '/^exec/ { start = $2; next } start && !done { printf "%.1f\n", ($1 - start) / 1e6; done = 1 }' "$log"
}

# CPU ticks (user + system) a process has used so far.
cpu_ticks() {
    awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

measure_start() {
    local i times=()
    for i in $(seq 1 "$starts"); do
        launch
        for _ in $(seq 1 50); do
            [ "$(wc -l <"$log")" -ge 2 ] && break
            sleep 0.1
        done
        times+=("$(first_present_ms)")
        stop_game
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v all="${times[*]}" \
        '{ v[NR] = $1 } END { printf "start: first present %s ms after exec (median of %d; each: %s)\n", v[int((NR + 1) / 2)], NR, all }'
}

# Measures the running scene for $seconds: present intervals and CPU shares.
measure_scene() {
    local name=$1 from game_before x_before game_after x_after
    from=$(wc -l <"$log")
    game_before=$(cpu_ticks "$game_pid")
    x_before=$(cpu_ticks "$xvfb_pid")
    sleep "$seconds"
    game_after=$(cpu_ticks "$game_pid")
    x_after=$(cpu_ticks "$xvfb_pid")
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during $name"
    tail -n +"$((from + 1))" "$log" | grep -v '^exec' |
        awk 'NR > 1 { printf "%.3f\n", ($1 - last) / 1e6 } { last = $1 }' | sort -n |
        awk -v name="$name at $screen" -v s="$seconds" -v g=$((game_after - game_before)) -v x=$((x_after - x_before)) \
            -v hz="$ticks_per_second" '
            { v[NR] = $1; if ($1 > 25) late++ }
            END {
                p99 = v[int(NR * 0.99 + 0.5)]
                printf "%s: %d presents in %s s, interval median %.2f ms, p99 %.2f ms, max %.2f ms, over 25 ms: %d; CPU game %.1f %%, X %.1f %%, total %.1f %%\n",
                    name, NR + 1, s, v[int((NR + 1) / 2)], p99, v[NR], late + 0,
                    100 * g / hz / s, 100 * x / hz / s, 100 * (g + x) / hz / s
            }'
}

# Play from the title: a key leaves the intro, Space starts stage 1, cheat mode with free
# auto fire and a tougher ship, Space held from then on.
into_stage1() {
    press space
    sleep 1
    press space
    sleep 1
    cheat_mode_on
    press_until 8 '^Cheat: Auto fire activated!' "the auto fire cheat did not answer"
    toughen_ship 6
    xdotool keydown space
}

start_xvfb "$work/xvfb.txt" "$screen"
[ -z "$raise" ] || renice -n -10 -p "$xvfb_pid" >/dev/null || fail "could not raise the X server's priority"
for scene in "$@"; do
    case $scene in
        start) measure_start ;;
        intro)
            launch
            measure_scene intro
            stop_game
            ;;
        stage1)
            launch
            into_stage1
            sleep 1
            measure_scene stage1
            xdotool keyup space
            stop_game
            ;;
        stage5)
            launch
            into_stage1
            xdotool keyup space
            for stage in 1 2 3 4; do
                # Presses of 1 less than two seconds apart would count toward switching cheat mode off.
                sleep 2.2
                skip_to_shop "$stage"
                leave_shop_to_play $((stage + 1))
            done
            xdotool keydown space
            sleep 1
            measure_scene stage5
            xdotool keyup space
            stop_game
            ;;
        *) fail "unknown scene $scene" ;;
    esac
done
