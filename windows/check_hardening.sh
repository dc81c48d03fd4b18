#!/usr/bin/env bash
# Reads the Windows program's hardening from the linked, unstripped build: the PE header's
# DLL characteristics (address-space layout randomisation, 64-bit, non-executable data) and
# the symbols of the stack protector and of _FORTIFY_SOURCE: MinGW-w64's fortified headers check
# sizes inline and call __chk_fail (libssp's) when one is exceeded, so the program holds it
# only if some call was fortified. Prints what it found; fails naming what is missing. Usage: windows/check_hardening.sh PROGRAM.exe
set -uo pipefail
program=${1:?usage: windows/check_hardening.sh PROGRAM.exe}

flags=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n '/^DllCharacteristics/,/^[^[:space:]]/p' |
    awk 'NR > 1 && /^[[:space:]]/ {print $1}' | paste -sd ' ')
symbols=$(x86_64-w64-mingw32-nm "$program" | awk '{print $NF}')

missing=()
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    [[ " $flags " == *" $flag "* ]] || missing+=("the PE flag $flag")
done
for symbol in __stack_chk_fail __stack_chk_guard __chk_fail; do
    grep -qx "$symbol" <<<"$symbols" || missing+=("the symbol $symbol")
done

echo "$program: PE flags: ${flags:-none}; hardening symbols:" \
    "$(grep -x -e '__stack_chk_[a-z_]*' -e '__chk_fail' <<<"$symbols" | paste -sd ' ')"
if [ ${#missing[@]} -gt 0 ]; then
    printf 'HARDENING FAIL: %s lacks %s\n' "$program" "${missing[@]}"
    exit 1
fi
echo "HARDENING PASS: $program"
