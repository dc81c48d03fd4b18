#!/usr/bin/env bash
# Runs scripts/setup on a machine made of fake commands on PATH: which commands, pkg-config
# modules and fonts it has, whether we are root, whether sudo asks for a password and whether
# there is an apt-get are all chosen here, and sudo, apt-get and cmake write down every call.
# Checks that nothing is installed and no password asked when everything is there, that exactly
# what is missing is installed when it can be, that otherwise the message names the command or
# the packages and the script fails, and that play.sh and test.sh then stop before building.
set -uo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin="$work/bin"
calls="$work/calls.txt"
failures=0

fail() {
    echo "SETUP FAIL: $*"
    for log in calls.txt out.txt err.txt; do
        [ -s "$work/$log" ] && { echo "---- $log ----"; cat "$work/$log"; }
    done
    failures=$((failures + 1))
}

# What scripts/setup looks for, read from its own table ("how what" lines; of "a|b" the first).
needs=$(sed -nE 's/^ *"(play|test|web) +(command|library|font) +([^ |]+).*/\2 \3/p' "$source_dir/scripts/setup")
for how in command library font; do
    grep -q "^$how " <<<"$needs" || { echo "SETUP FAIL: no '$how' line read from scripts/setup's table"; exit 1; }
done

fake() {  # name, body run by bash with only the fake PATH
    printf '#!%s\n%s\n' "$BASH" "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}

# make_machine MISSING UID SUDO APT: everything of the table but the names in MISSING (spaces
# between), `id -u` answering UID, SUDO one of nopasswd, password, none, APT one of yes, none.
make_machine() {
    local missing=" $1 " how what fonts=""
    rm -rf "$bin" "$calls" "$work/repo"
    mkdir "$bin"
    : >"$calls"
    for tool in bash env dirname; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
    while read -r how what; do
        [[ $missing == *" $what "* ]] && continue
        case $how in
            command) fake "$what" 'exit 0' ;;
            font) fonts+="echo '/usr/share/fonts/any/$what: '"$'\n' ;;
        esac
    done <<<"$needs"
    if [[ $missing != *" pkg-config "* ]]; then
        fake pkg-config "[ \"\$1\" = --exists ] && [[ '$missing' != *\" \$2 \"* ]]"
    fi
    fake fc-list "$fonts"
    fake cmake "echo \"cmake \$*\" >>'$calls'"
    fake id "[ \"\$1\" = -u ] && echo $2"
    case $3 in
        nopasswd) fake sudo "echo \"sudo \$*\" >>'$calls'; [ \"\$1\" = -n ] || exit 1; shift
                             [ \"\$1\" = true ] && exit 0; exec \"\$@\"" ;;
        password) fake sudo "echo \"sudo \$*\" >>'$calls'; echo 'sudo: a password is required' >&2; exit 1" ;;
    esac
    [ "$4" = yes ] && fake apt-get "echo \"apt-get \$*\" >>'$calls'"
    return 0
}

# run COMMAND ARGS...: runs it on the fake machine; sets status.
run() {
    PATH="$bin" "$@" >"$work/out.txt" 2>"$work/err.txt"
    status=$?
}

expect_failure_saying() {  # case, text the error output must hold
    [ "$status" -ne 0 ] || fail "$1: exit status 0, expected a failure"
    grep -qF -- "$2" "$work/err.txt" || fail "$1: the message lacks '$2'"
}

# The packages of the recorded `apt-get install` call, options left out.
installed_packages() {
    grep -m1 '^apt-get install ' "$calls" | sed -E 's/^apt-get install //; s/(^| )-o [^ ]+//g; s/(^| )-[^ ]+//g; s/^ +//'
}

setup="$source_dir/scripts/setup"

# Everything there: nothing installed, sudo never called, whichever way sudo and root stand.
for machine in "1000 password yes" "1000 none yes" "0 none yes"; do
    read -r uid sudo apt <<<"$machine"
    make_machine "" "$uid" "$sudo" "$apt"
    for args in "" "--test" "--test --web"; do
        # shellcheck disable=SC2086 # the options split into words on purpose
        run "$setup" $args
        [ "$status" -eq 0 ] || fail "all present ($machine, '$args'): exit status $status"
        [ -s "$calls" ] && fail "all present ($machine, '$args'): called sudo or apt-get"
        [ -s "$work/err.txt" ] && fail "all present ($machine, '$args'): said something on its error output"
    done
done

# Playing needs none of the test tools: their absence installs nothing, until --test asks.
make_machine "gtest_main xdotool lintian" 1000 password yes
run "$setup"
[ "$status" -eq 0 ] || fail "test tools missing, play group: exit status $status"
[ -s "$calls" ] && fail "test tools missing, play group: called sudo or apt-get"
run "$setup" --test
expect_failure_saying "test tools missing, --test" "sudo apt-get install libgtest-dev xdotool lintian"

# Missing, not root, sudo wants a password or is absent: the command to run, no apt-get, and
# sudo asked only whether it needs a password.
make_machine "sdl2 xdotool" 1000 password yes
run "$setup" --test
expect_failure_saying "sudo asks for a password" "sudo apt-get install libsdl2-dev xdotool"
[ "$(cat "$calls")" = "sudo -n true" ] || fail "sudo asks for a password: calls other than 'sudo -n true'"
make_machine "sdl2 xdotool" 1000 none yes
run "$setup" --test
expect_failure_saying "no sudo" "apt-get install libsdl2-dev xdotool"
grep -q "sudo apt-get" "$work/err.txt" && fail "no sudo: the message still offers sudo"
[ -s "$calls" ] && fail "no sudo: apt-get called"

# No apt-get: each system's packages by name, and what has no name we are sure of. Root and a
# free sudo change nothing.
make_machine "sdl2 xdotool lintian" 0 nopasswd none
run "$setup" --test
for line in "Debian/Ubuntu:  libsdl2-dev xdotool lintian" "Fedora (dnf):   SDL2-devel xdotool, and whatever provides the command lintian" \
            "Arch (pacman):  sdl2 xdotool, and whatever provides the command lintian"; do
    expect_failure_saying "no apt-get" "$line"
done
[ -s "$calls" ] && fail "no apt-get: sudo called"

# Missing and allowed to install, as root or through a sudo without password: apt-get installs
# exactly what is missing, each package once, with no sudo that could ask for a password.
for machine in "0 none" "1000 nopasswd"; do
    read -r uid sudo <<<"$machine"
    make_machine "c++ make sdl2 DejaVuSans.ttf xdotool" "$uid" "$sudo" yes
    run "$setup" --test
    [ "$status" -eq 0 ] || fail "installing ($machine): exit status $status"
    packages=$(installed_packages)
    [ "$packages" = "build-essential libsdl2-dev fonts-dejavu-core xdotool" ] ||
        fail "installing ($machine): apt-get install got '$packages'"
    grep '^sudo ' "$calls" | grep -qv '^sudo -n ' && fail "installing ($machine): sudo called without -n"
done

# play.sh and test.sh run scripts/setup first under set -e: when it fails, cmake never runs;
# when all is there, they go on to build.
for script in play.sh test.sh; do
    for missing in sdl2 ""; do
        make_machine "$missing" 1000 password yes
        mkdir "$work/repo"
        cp -r "$source_dir/scripts" "$source_dir/$script" "$work/repo/"
        run "$work/repo/$script"
        if [ -n "$missing" ]; then
            expect_failure_saying "$script, $missing missing" "sudo apt-get install libsdl2-dev"
            grep -q '^cmake' "$calls" && fail "$script, $missing missing: cmake ran"
        else
            grep -qx 'cmake --preset release' "$calls" || fail "$script, all present: no 'cmake --preset release'"
        fi
    done
done

[ "$failures" -eq 0 ] || exit 1
echo "SETUP PASS"
