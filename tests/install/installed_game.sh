# Starting an installed copy of the game (an install prefix, or a Debian package's files
# unpacked under usr/) the way a desktop menu starts it, and the check that it shows its
# boss picture. Needs the caller's $work, fail() and a running Xvfb (tests/lib/xvfb.sh).
. "$(dirname "${BASH_SOURCE[0]}")/../lib/drive.sh"

# The installed stage-2 boss picture's colour: absent from the play screen until the boss
# comes, which the check below confirms.
BOSS_COLOUR='#2bd16f'

# Swaps the installed stage-2 boss picture for a solid block in BOSS_COLOUR, whose left
# edge is opaque all the way down: the tree's picture yields 3 gun ports, the block 20, so
# the game's own line names the copy it opened. Usage: swap_boss_picture PREFIX
swap_boss_picture() {
    convert -size 90x72 "xc:$BOSS_COLOUR" "PNG32:$1/share/astravex/assets/boss_stage2.png" ||
        fail "convert failed"
}

# Starts astravex from an empty folder with no assets/ of its own, found on PATH in FOLDER the
# way a player's shell and the desktop entry find /usr/games/astravex; the dummy audio driver
# lets the mixer open on a machine without a sound card. Sets game_pid.
# Usage: start_installed_game FOLDER
start_installed_game() {
    mkdir -p "$work/elsewhere"
    cd "$work/elsewhere" || fail "no working folder"
    PATH="$1:$PATH" SDL_AUDIODRIVER=dummy astravex >"$work/out.txt" 2>"$work/err.txt" &
    game_pid=$!
}

# A picture's hue and saturation with full brightness, read as RGB: the play screen's
# scan lines and shading darken the boss by rows and towards its corner, which changes
# only the brightness of its colour. Usage: hue_only PICTURE [convert options...]
hue_only() {
    local picture=$1
    shift
    convert "$picture" -alpha off -colorspace HSB -channel B -evaluate set 100% +channel \
        -set colorspace sRGB "$@"
}

# The number of pixels on screen of BOSS_COLOUR at any brightness.
boss_colour_pixels() {
    local hue
    hue=$(hue_only "xc:$BOSS_COLOUR" -format '#%[hex:p{0,0}]' info:) || return 1
    import -window root "$work/screen.png" || return 1
    hue_only "$work/screen.png" -fuzz 3% -transparent "$hue" -alpha extract -negate \
        -format '%[fx:round(mean*w*h)]' info:
}

# From the title to stage 2's boss by the cheat keys; the boss must say it loaded the block
# and, once it has glided in, cover most of its 450 x 360 box with the block's colour, which
# was nowhere on screen before it came. Sets boss_pixels to that count.
check_stage2_boss_shows() {
    local before after
    wait_for '^Boss class imported' 20 || fail "the game printed nothing at start-up"
    sleep 1
    press space
    sleep 1
    cheat_mode_on
    skip_to_shop 1
    leave_shop_to_play 2
    toughen_ship 6
    before=$(boss_colour_pixels) || fail "no screenshot"
    wait_for_boss 2
    grep -qxF 'Boss sprite loaded successfully: assets/boss_stage2.png' "$work/out.txt" ||
        fail "the stage-2 boss picture did not load: $(grep -i 'boss sprite' "$work/out.txt")"
    grep -qxF 'Boss: Found 20 bullet spawn points on left edge' "$work/out.txt" ||
        fail "the boss picture loaded was not the installed block: $(grep 'spawn points' "$work/out.txt")"
    wait_for '^Boss has entered the battlefield!' 15 || fail "the boss did not finish its entry"
    after=$(boss_colour_pixels) || fail "no screenshot"
    [ "$before" -lt 1000 ] || fail "$before pixels of the boss's colour before the boss came"
    [ "$after" -ge 100000 ] || fail "only $after pixels of the installed boss picture's colour on screen"
    boss_pixels=$after
}
