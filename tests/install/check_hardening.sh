#!/usr/bin/env bash
# Reads a Linux program with Debian's hardening-check: every line must say yes (stack
# protector, _FORTIFY_SOURCE, read-only relocations, immediate binding, PIE, stack clash
# protection, control-flow protection). Prints the report either way, so the log shows what
# the program carries. Usage: check_hardening.sh PROGRAM
set -uo pipefail
program=${1:?usage: check_hardening.sh PROGRAM}

report=$(hardening-check "$program" 2>&1)
status=$?
echo "$report"
missing=$(grep -v -e "^$program:\$" -e ': yes' <<<"$report")
if [ "$status" -ne 0 ] || [ -n "$missing" ]; then
    echo "HARDENING FAIL: $program lacks: ${missing:-(hardening-check failed with status $status)}"
    exit 1
fi
echo "HARDENING PASS: $program"
