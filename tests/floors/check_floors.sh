#!/bin/bash
# The floors' walls that the compiler alone does not hold: an include that climbs out of its
# folder ("../") reaches any floor, SDL belongs to the floors that wrap it, and the stage and
# the screens hear the sound and the music through core's interfaces, never the sound manager.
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
if audio=$(grep -rnE --include='*.cpp' --include='*.hpp' '#include [<"]audio/' src/play src/screens); then
  printf 'audio/ included by play/ or screens/:\n%s\n' "$audio" >&2
  status=1
fi
[ $status -eq 0 ] && echo "no include climbs a floor; SDL stays in platform/, audio/ and shell/; play/ and screens/ do not reach audio/"
exit $status
