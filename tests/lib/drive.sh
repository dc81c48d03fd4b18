# Drives the game that the sourcing script started ($game_pid, its standard output in
# $work/out.txt) through its keys, as a player's keyboard would, and reads what it prints and
# shows. The caller's fail() reports a step that did not happen.

# A step that did not happen, for the tools' fail(): says so as SCRIPT, shows the last LINES
# lines of the game's output, and exits. Usage: fail_showing_output SCRIPT LINES MESSAGE...
fail_showing_output() {
    local script=$1 lines=$2
    shift 2
    echo "$script: $*" >&2
    [ -s "$work/out.txt" ] && { echo "---- game output ----"; tail -n "$lines" "$work/out.txt"; } >&2
    exit 1
}

# A file's lines without the Windows line ends a program under Wine writes.
lines_of() {
    tr -d '\r' <"$1"
}

# xdotool's plain key press releases inside one frame; hold the key for $key_hold seconds,
# then leave $key_gap seconds before the next step. A game under Wine sees keys later and
# sets both longer.
key_hold=0.05
key_gap=0
press() {
    xdotool keydown "$1"
    sleep "$key_hold"
    xdotool keyup "$1"
    sleep "$key_gap"
}

# Waits up to SECONDS for a line of the game's output that matches PATTERN, read by grep with
# HOW (-E: an extended regular expression, -F: a plain text); gives up at once when the game
# has ended. Usage: wait_for_grep HOW PATTERN SECONDS
wait_for_grep() {
    local how=$1 pattern=$2 seconds=$3
    for _ in $(seq 1 $((seconds * 10))); do
        lines_of "$work/out.txt" | grep -q "$how" -- "$pattern" && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# Usage: wait_for PATTERN SECONDS (an extended regular expression)
wait_for() { wait_for_grep -E "$@"; }
# Usage: wait_for_line TEXT SECONDS (a line holding TEXT as it stands)
wait_for_line() { wait_for_grep -F "$@"; }

# The lines the game prints as it starts, in this order, before its first frame; a platform
# with an audio device adds STAGE1_TRACK_LINE.
STARTUP_LINES=("Boss class imported from modular architecture"
               "No gamepad detected. Using keyboard controls."
               "🐛 DEBUG: stage6_unlocked initialized as: False")
STAGE1_TRACK_LINE="Stage 1 music loaded successfully: assets/audio/stage1.mp3"

# Waits up to SECONDS for each start-up line and the EXTRA lines given.
# Usage: wait_for_startup_lines SECONDS [EXTRA...]
wait_for_startup_lines() {
    local seconds=$1 line
    shift
    for line in "${STARTUP_LINES[@]}" "$@"; do
        wait_for_line "$line" "$seconds" || fail "start-up line missing: $line"
    done
}

# After the start-up lines: the ship's picture loaded, and no font or window icon is missing.
check_startup_pictures() {
    lines_of "$work/out.txt" | grep -qE '^Ship sprite loaded successfully: [0-9]+x[0-9]+$' ||
        fail "the ship's picture did not load"
    lines_of "$work/out.txt" | grep -qE '^(Font not available|Could not load window icon)' &&
        fail "a font or the window icon is missing"
}

# Play shows its stage clock in white, or yellow in its last seconds, in the top right corner
# of the 1024 x 768 screen, where the intro and the title have only a few stars: the count of
# bright pixels of that corner tells them apart. Saves the corner as $work/clockNAME.png.
# Usage: clock_pixels [NAME]
clock_pixels() {
    import -window root -crop 150x50+865+15 +repage "$work/clock${1:-}.png" || return 1
    convert "$work/clock${1:-}.png" -fx '(r>0.8&&g>0.8)?1:0' -format '%[fx:round(mean*w*h)]' info:
}
CLOCK_SHOWN_PIXELS=60

# Waits up to five seconds for the screen to show "play" (the clock is there) or "intro".
# Usage: wait_for_view play|intro
wait_for_view() {
    local wanted=$1 seen pixels
    for _ in $(seq 1 25); do
        kill -0 "$game_pid" 2>/dev/null || return 1
        pixels=$(clock_pixels) || return 1
        if [ "$pixels" -ge "$CLOCK_SHOWN_PIXELS" ]; then seen=play; else seen=intro; fi
        [ "$seen" = "$wanted" ] && return 0
        sleep 0.2
    done
    return 1
}

# Presses KEY and waits up to five seconds for the line it must bring; a lost press fails
# with WHAT. Usage: press_until KEY PATTERN WHAT
press_until() {
    press "$1"
    wait_for "$2" 5 || fail "$3 (no line matching '$2' after the key $1)"
}

# In play: three presses of the cheat key within the chain's two seconds switch cheat mode on.
cheat_mode_on() {
    press 1
    sleep 0.3
    press 1
    sleep 0.3
    press_until 1 'CHEAT MODE ACTIVATED' "cheat mode did not switch on"
}

# From a stage in play with cheat mode on to the next stage in play: the cheat key skips to
# the stage-completed screen, a key there opens the shop, Escape leaves it for the stage
# screen and a key ends that. Between the shop and play the caller may look at the shop:
# the first half stops there, the second goes on.
skip_to_shop() {
    local stage=$1
    press_until 1 "^Cheat: Skipping from stage $stage to stage completed" "the cheat key did not skip stage $stage"
    press_until space "^Successfully advanced to stage $((stage + 1))" "the stage-completed screen did not take a key"
}
leave_shop_to_play() {
    local stage=$1
    press_until Escape "^(Stage $stage music loaded successfully|Could not load stage $stage music)" \
        "Escape did not leave the shop"
    # The stage screen gives way to play after two seconds or at a key; if the two seconds
    # are already over, the key is a harmless shot.
    press space
    sleep 0.5
}

# In play with cheat mode on, for a ship that has no health upgrade yet: free upgrades,
# each 25 more health, so that the enemies of the seconds a script spends waiting cannot
# end the run. Usage: toughen_ship TIMES
toughen_ship() {
    local times=$1 i
    for i in $(seq 1 "$times"); do
        press_until 7 "^Cheat: Health upgrade! Max health: $((100 + 25 * i))\$" "the health cheat did not answer"
    done
}

# In play with cheat mode on: three presses of 0 leave five seconds on the stage clock, then
# the boss battle starts. Usage: wait_for_boss STAGE
wait_for_boss() {
    local stage=$1
    press_until 0 '^Cheat: Timer set to 1 minute remaining' "the timer cheat did not answer"
    press_until 0 '^Cheat: Timer set to 30 seconds remaining' "the timer cheat did not answer"
    press_until 0 '^Cheat: Timer set to 5 seconds remaining' "the timer cheat did not answer"
    wait_for "^Stage $stage Boss created!" 15 || fail "the stage-$stage boss battle did not start"
}
