#!/bin/sh
# Renders the soundtrack with our own composer and encodes it for the game into assets/audio/.
# Needs cmake, a C++20 compiler and lame, all installed by scripts/setup --web; nothing else.
# Each track is rendered twice and the two renders must match bit for bit, so the music stays a
# function of the code and its seeds alone. The WAVs are kept in build-music/wav for a closer look.
set -eu
cd "$(dirname "$0")/.."
build=build-music
cmake -S tools/composer -B "$build" >/dev/null
cmake --build "$build" -j2 --target composer >/dev/null
rm -rf "$build/wav" "$build/wav-again"
mkdir -p "$build/wav" "$build/wav-again" assets/audio
"$build/composer" "$build/wav"
"$build/composer" "$build/wav-again" >/dev/null
(cd "$build/wav" && sha256sum -- *.wav) >"$build/wav.sha256"
if ! (cd "$build/wav-again" && sha256sum --quiet -c ../wav.sha256); then
    echo "make_music: two renders differ, the composer is not deterministic" >&2
    exit 1
fi
# Mono at 96 kbit/s keeps each loop near a megabyte; the loops end on silence-safe edges, so the
# encoder's padding cannot make a click at the loop point.
for wav in "$build"/wav/*.wav; do
    lame --quiet -m m -b 96 "$wav" "assets/audio/$(basename "$wav" .wav).mp3"
done
