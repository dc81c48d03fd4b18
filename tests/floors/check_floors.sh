#!/bin/bash
# The floors' walls that the compiler alone does not hold: an include that climbs out of its
# folder ("../") reaches any floor, and SDL belongs to the floors that wrap it.
set -u
cd "$(dirname "$0")/../.."
status=0
if climbing=$(grep -rn --include='*.cpp' --include='*.hpp' '#include "\.\./' src); then
  printf 'includes that climb out of their folder:\n%s\n' "$climbing" >&2
  status=1
fi
if sdl=$(grep -rnE --include='*.cpp' --include='*.hpp' '#include [<"]SDL' src |
         grep -vE '^src/(platform|audio|shell)/'); then
  printf 'SDL included outside platform/, audio/ and shell/:\n%s\n' "$sdl" >&2
  status=1
fi
[ $status -eq 0 ] && echo "no include climbs a floor; SDL stays in platform/, audio/ and shell/"
exit $status
