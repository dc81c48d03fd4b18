#!/usr/bin/env bash
# Reads a Linux program with Debian's hardening-check: stack protector, _FORTIFY_SOURCE,
# read-only relocations, immediate binding and PIE must say yes; stack clash protection may
# say it found nothing to protect (no function of the game has a frame of more than a page).
# Control-flow protection is read from the program's landing pads where the C library's own
# start-up files carry no control-flow marking (Debian 12's do not), since the linker then
# leaves the marking off the whole program however its own code was compiled: most functions
# must then begin with endbr64. Prints the report either way. Usage: check_hardening.sh PROGRAM
set -uo pipefail
program=${1:?usage: check_hardening.sh PROGRAM}

report=$(hardening-check "$program" 2>&1)
echo "$report"
missing=$(grep -v -e "^$program:\$" -e ': yes' \
    -e '^ Stack clash protection: unknown, no -fstack-clash-protection instructions found$' \
    -e '^ Control flow integrity: no, not found!$' <<<"$report")

if grep -q '^ Control flow integrity: no' <<<"$report"; then
    if readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT'; then
        missing+=$'\n Control flow integrity: no, though the C library'"'"'s start-up files carry it'
    else
        code=$(objdump -d --no-show-raw-insn "$program")
        pads=$(grep -c $'\tendbr64' <<<"$code")
        returns=$(grep -c $'\tret' <<<"$code")
        echo " Control flow integrity, read from the code: $pads landing pads (endbr64) for $returns returns"
        [ $((pads * 2)) -ge "$returns" ] || missing+=$'\n Control flow integrity: too few landing pads'
    fi
fi

if [ -n "$missing" ]; then
    echo "HARDENING FAIL: $program lacks:$missing"
    exit 1
fi
echo "HARDENING PASS: $program"
