#!/bin/sh
# Makes the browser's OGG twin of one of the game's MP3 tracks: tools/music_ogg.sh MP3 OGG.
# web/build.sh and the music test both call it, so the page ships what the test measured.
# LAME's decoder drops the MP3's encoder delay and padding, and Vorbis records its exact
# length, so the OGG loops on the same sample as the MP3. Quality -0.5 (about 50 kbit/s for our
# tracks, whose sound stops at 9.5 kHz) keeps the ten tracks near 7 MB of the page.
set -eu
wav=$(mktemp --suffix=.wav)
trap 'rm -f "$wav"' EXIT
lame --quiet --decode "$1" "$wav"
oggenc --quiet -q -0.5 -o "$2" "$wav"
