# Starts Xvfb on the first free display number in FIRST..LAST, with a screen of the
# canvas's size (or SIZE, WIDTHxHEIGHT) so screenshots show the whole full-screen window, and
# waits until it answers. Sets DISPLAY and xvfb_pid; the caller's fail() reports a failure and
# its cleanup stops the server. Usage: start_xvfb FIRST LAST LOGFILE [SIZE]
start_xvfb() {
    local first=$1 last=$2 log=$3 size=${4:-1024x768} n display_number=""
    for n in $(seq "$first" "$last"); do
        if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
            display_number=$n
            break
        fi
    done
    [ -n "$display_number" ] || fail "no free X display number"
    export DISPLAY=":${display_number}"
    Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb did not start"
}

# The trap of the scripts that source this: stops the game ($game_pid) and the server, and
# removes the script's work folder ($work).
xvfb_pid=""
game_pid=""
stop_game_and_xvfb() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

# Waits up to ten seconds for the game ($game_pid) to end, as it must after the farewell; fails
# with WHAT while it still runs. Sets game_status to its exit status. Usage: wait_for_game_end WHAT
game_status=""
wait_for_game_end() {
    for _ in $(seq 1 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "$1"
    wait "$game_pid"
    game_status=$?
    game_pid=""
}
