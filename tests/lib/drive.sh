# Drives the game that the sourcing script started ($game_pid, its standard output in
# $work/out.txt) through its keys, as a player's keyboard would, and reads what it prints.
# The caller's fail() reports a step that did not happen.

# xdotool's plain key press releases inside one frame; hold the key for a few frames.
press() {
    xdotool keydown "$1"
    sleep 0.05
    xdotool keyup "$1"
}

# Waits up to SECONDS for a line of the game's output that matches the extended regular
# expression PATTERN; gives up at once when the game has ended. Usage: wait_for PATTERN SECONDS
wait_for() {
    local pattern=$1 seconds=$2
    for _ in $(seq 1 $((seconds * 10))); do
        grep -qE -- "$pattern" "$work/out.txt" && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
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
