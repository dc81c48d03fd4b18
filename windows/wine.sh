# Helpers of the Windows build's tests, sourced: Wine quiet, in prefixes of the tests' own.
# Wine's debug channels and its hint that 32-bit Wine is missing stay out of the logs, and a
# new prefix does not offer to install Mono or Gecko, which the game never needs.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="

# Makes a fresh Wine prefix in $1 and waits until Wine has finished setting it up.
make_wine_prefix() {
    rm -rf "$1"
    mkdir -p "$(dirname "$1")"
    WINEPREFIX="$1" wineboot -i >"$1.log" 2>&1 && WINEPREFIX="$1" wineserver -w
}

# Stops whatever still runs in prefix $1 (the game, an uninstaller, Wine's own services).
stop_wine() {
    if [ -d "$1" ]; then
        WINEPREFIX="$1" wineserver -k 2>/dev/null || true  # none was running
    fi
}

# The Windows path of a file on this machine: Wine's drive Z: is the root folder.
windows_path() {
    echo "Z:${1//\//\\}"
}

# The opening of a Windows test that plays under Xvfb: the prefix and the screenshot folder from
# its arguments, a work folder, and the trap that stops Wine, the game and the X server. Its fail
# reports with the test's NAME and shows the game's output (through tests/lib/drive.sh's lines_of).
# Usage: begin_windows_test NAME PREFIX SHOTS
begin_windows_test() {
    test_name=$1
    export WINEPREFIX
    WINEPREFIX=$(realpath -m "$2")
    shots=$(realpath -m "$3")
    work=$(mktemp -d)
    trap 'stop_wine "$WINEPREFIX"; stop_game_and_xvfb' EXIT
    mkdir -p "$shots"
    fail() {
        echo "$test_name FAIL: $*"
        for log in out.txt err.txt; do
            [ -s "$work/$log" ] && { echo "---- $log ----"; lines_of "$work/$log"; }
        done
        exit 1
    }
}
