# Starts Xvfb with a screen of the canvas's size (or SIZE, WIDTHxHEIGHT) so screenshots show
# the whole full-screen window. The server picks its display number itself (-displayfd): it
# claims the first free number through its lock file, which is safe when several scripts
# start a server at once, and writes the number to us once it accepts clients. It does not
# reset when its last client leaves, so a program that closes its display and opens it again
# (one test after another) finds it there. Sets DISPLAY and xvfb_pid; the caller's fail()
# reports a failure and its cleanup stops the server.
# Usage: start_xvfb LOGFILE [SIZE]
start_xvfb() {
    local log=$1 size=${2:-1024x768} number="" pipe
    pipe=$(mktemp -d) && mkfifo "$pipe/display" || fail "could not make a pipe for Xvfb's display number"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$pipe/display" >"$log" 2>&1 &
    xvfb_pid=$!
    # The pipe ends without a number if the server fails to start.
    read -r -t 60 number <"$pipe/display" || number=""
    rm -rf "$pipe"
    [[ $number =~ ^[0-9]+$ ]] || fail "Xvfb did not start: $(tail -n 5 "$log")"
    export DISPLAY=":$number"
}

# Runs COMMAND on a display of its own that ends with it, as a player's desktop would show it;
# answers the command's status. Usage: in_xvfb COMMAND [ARGUMENT...]
in_xvfb() {
    (
        work=$(mktemp -d)
        xvfb_pid=""
        game_pid=""
        trap stop_game_and_xvfb EXIT
        fail() {
            echo "in_xvfb: $*" >&2
            exit 1
        }
        start_xvfb "$work/xvfb.txt"
        "$@"
    )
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
