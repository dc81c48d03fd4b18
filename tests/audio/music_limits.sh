#!/usr/bin/env bash
# Holds every shipped track, the desktop's MP3 and the browser's OGG made from it as
# web/build.sh makes it, to what a player should hear: stereo; a stage track long enough that
# its stage never hears it start again (125 s), the others at least 90 s; a loop of whole bars,
# so the encoder's delay and padding cannot open a gap at the loop point; one loudness
# (-21 LUFS, within 1 LU); true peaks at or under -1 dBTP, where lossy decoding cannot clip.
# And the totals: at most 20 MB of MP3 for the desktop, 12 MB of OGG for the page.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tracks=("$root"/assets/audio/*.mp3)
[ ${#tracks[@]} -eq 10 ] || { echo "MUSIC FAIL: ${#tracks[@]} MP3 tracks, expected 10"; exit 1; }
for mp3 in "${tracks[@]}"; do "$root/tools/music_ogg.sh" "$mp3" "$work/$(basename "$mp3" .mp3).ogg"; done

"$root/tools/measure/measure_music.sh" "${tracks[@]}" "$work"/*.ogg | tee "$work/table.txt"

# A bar of four beats at 140 per minute.
awk -F'\t' -v bar="$(awk 'BEGIN { print 4 * 60 / 140 }')" '
    NR == 1 { next }
    function fail(what) { printf "MUSIC FAIL: %s: %s\n", $1, what; failed = 1 }
    {
        ++measured
        shortest = $1 ~ /^stage/ ? 125 : 90
        if ($2 < shortest) fail(sprintf("%.2f s, shorter than %d s", $2, shortest))
        bars = $2 / bar
        if (bar * (bars - int(bars + 0.5)) > 0.006 || bar * (bars - int(bars + 0.5)) < -0.006)
            fail(sprintf("%.2f s is not a whole number of bars", $2))
        if ($3 != 2) fail($3 " channel(s)")
        if ($4 < -22 || $4 > -20) fail($4 " LUFS, outside -21 +/- 1")
        if ($6 > -1.0) fail($6 " dBTP, above -1.0")
    }
    END {
        if (measured != 20) { print "MUSIC FAIL: measured " measured " files, expected 20"; failed = 1 }
        exit failed
    }' "$work/table.txt"

total() { du -cb "$@" | tail -1 | cut -f1; }
mp3_bytes=$(total "${tracks[@]}")
ogg_bytes=$(total "$work"/*.ogg)
echo "desktop tracks: $mp3_bytes bytes; page tracks: $ogg_bytes bytes"
[ "$mp3_bytes" -le 20000000 ] || { echo "MUSIC FAIL: the MP3s take $mp3_bytes bytes, over 20 MB"; exit 1; }
[ "$ogg_bytes" -le 12000000 ] || { echo "MUSIC FAIL: the OGGs take $ogg_bytes bytes, over 12 MB"; exit 1; }
echo "music: all tracks within the limits"
