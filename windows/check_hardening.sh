#!/usr/bin/env bash
# Reads the Windows program's hardening from the linked, unstripped build: the PE header's
# DLL characteristics (address-space layout randomisation, 64-bit, non-executable data) and
# the symbols of the stack protector and of _FORTIFY_SOURCE's checked calls (libssp's). Prints
# what it found; fails naming what is missing. Usage: windows/check_hardening.sh PROGRAM.exe
set -uo pipefail
program=${1:?usage: windows/check_hardening.sh PROGRAM.exe}

flags=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n '/^DllCharacteristics/,/^[^[:space:]]/p' |
    awk 'NR > 1 && /^[[:space:]]/ {print $1}' | paste -sd ' ')
symbols=$(x86_64-w64-mingw32-nm "$program" | awk '{print $NF}')
fortified=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$symbols" | grep -v '^__stack_chk' | paste -sd ' ')

missing=()
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    [[ " $flags " == *" $flag "* ]] || missing+=("the PE flag $flag")
done
for symbol in __stack_chk_fail __stack_chk_guard; do
    grep -qx "$symbol" <<<"$symbols" || missing+=("the stack protector's $symbol")
done
[ -n "$fortified" ] || missing+=("any of _FORTIFY_SOURCE's checked calls (__*_chk)")

echo "$program: PE flags: ${flags:-none}; stack protector: $(grep -c '^__stack_chk_' <<<"$symbols") symbols;" \
    "_FORTIFY_SOURCE's checked calls: ${fortified:-none}"
if [ ${#missing[@]} -gt 0 ]; then
    printf 'HARDENING FAIL: %s lacks %s\n' "$program" "${missing[@]}"
    exit 1
fi
echo "HARDENING PASS: $program"
