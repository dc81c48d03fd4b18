#!/bin/sh
# Renders the soundtrack with our own composer and encodes it for the game into assets/audio/.
# Usage: tools/make_music.sh [TRACK...]; with no names it renders all ten, otherwise only the
# tracks named (stage1 ... stage6, finalboss_1, finalboss_2, shop, final), so a change to one
# track costs one render.
# Needs cmake, a C++20 compiler and lame, all installed by scripts/setup --web; nothing else.
# Each track is rendered twice and the two renders must match bit for bit, so the music stays a
# function of the code and its seeds alone. The WAVs are kept in build-music/wav for a closer look
# (tools/measure/measure_music.sh measures them and the MP3s alike).
set -eu
cd "$(dirname "$0")/.."
build=build-music
cmake -S tools/composer -B "$build" >/dev/null
cmake --build "$build" -j2 --target composer >/dev/null
rm -rf "$build/wav-again"
mkdir -p "$build/wav" "$build/wav-again" assets/audio
"$build/composer" "$build/wav" "$@"
"$build/composer" "$build/wav-again" "$@" >/dev/null
(cd "$build/wav-again" && sha256sum -- *.wav) >"$build/wav.sha256"
if ! (cd "$build/wav" && sha256sum --quiet -c ../wav.sha256); then
    echo "make_music: two renders differ, the composer is not deterministic" >&2
    exit 1
fi
# Joint stereo at 112 kbit/s keeps the ten tracks near 16 MB. LAME writes the encoder's delay
# and padding into its header, and the game's decoder drops both, so the loop joins sample for
# sample: the composer already made the last sample lead into the first.
for wav in "$build"/wav-again/*.wav; do
    lame --quiet -m j -b 112 "$build/wav/$(basename "$wav")" "assets/audio/$(basename "$wav" .wav).mp3"
done
