# shellcheck shell=bash
# Sourced by the set-up scripts: they act as root only without asking for a password, so that
# a script run by ./play.sh, ./test.sh or the CI never waits at a prompt.

# True when this process is root, or when sudo runs for it without asking for a password.
can_act_as_root() {
  [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }
}

# Runs its arguments as root; call it only after can_act_as_root said yes.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo -n "$@"
  fi
}
