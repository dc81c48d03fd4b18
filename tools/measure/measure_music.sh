#!/usr/bin/env bash
# Prints, for each track given (by default the game's, assets/audio/*.mp3), what a player hears
# of it: its length, channels, integrated loudness, loudness range and true peak (ffmpeg's
# ebur128 meter), how far the side (L-R) sits under the mid (L+R), and how much loudness the
# track loses folded to mono (both speakers playing (L+R)/2): a part that cancels shows there.
# A mono file is measured as it is, and has no side or fold to show ("-"). One line a track,
# tab-separated after the header, so tests can read it.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -gt 0 ] || set -- assets/audio/*.mp3

# The loudness summary of the ebur128 meter named $2 in ffmpeg's log $1: "I LRA peak".
summary() {
    awk -v meter="[ebur128@$2 " '
        index($0, meter) == 1 { inside = 1; next }
        /^\[/ { inside = 0 }
        inside && $1 == "I:" { i = $2 }
        inside && $1 == "LRA:" { lra = $2 }
        inside && $1 == "Peak:" { peak = $2 }
        END { print i, lra, peak }' <<<"$1"
}

# The RMS level of channel $2 that the astats filter wrote into ffmpeg's log $1.
rms() {
    awk -v channel="$2" '/Channel:/ { c = $NF } /RMS level dB:/ && c == channel { print $NF }' <<<"$1"
}

printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' track seconds channels LUFS LRA dBTP side-mid mono-stereo
for track in "$@"; do
    channels=$(ffprobe -v error -select_streams a:0 -show_entries stream=channels -of default=nw=1:nk=1 "$track")
    rate=$(ffprobe -v error -select_streams a:0 -show_entries stream=sample_rate -of default=nw=1:nk=1 "$track")
    meter="ebur128@track=peak=true,astats@length=measure_perchannel=none:measure_overall=Number_of_samples"
    if [ "$channels" = 2 ]; then
        fold="0.5*c0+0.5*c1"
        log=$(ffmpeg -hide_banner -nostats -i "$track" -filter_complex "
            [0:a]asplit=3[a][b][c];
            [a]$meter[ao];
            [b]pan=stereo|c0=$fold|c1=$fold,ebur128@mono[bo];
            [c]pan=stereo|c0=$fold|c1=0.5*c0-0.5*c1,astats@mid_side=measure_perchannel=RMS_level:measure_overall=none[co]" \
            -map '[ao]' -f null - -map '[bo]' -f null - -map '[co]' -f null - 2>&1)
    else
        log=$(ffmpeg -hide_banner -nostats -i "$track" -af "$meter" -f null - 2>&1)
    fi
    samples=$(awk '/Number of samples:/ { n = $NF } END { print n }' <<<"$log")
    read -r lufs lra peak <<<"$(summary "$log" track)"
    read -r mono _ <<<"$(summary "$log" mono)"
    awk -v t="$(basename "$track")" -v n="$samples" -v r="$rate" -v ch="$channels" -v i="$lufs" \
        -v lra="$lra" -v tp="$peak" -v mid="$(rms "$log" 1)" -v side="$(rms "$log" 2)" -v mono="$mono" '
        function db(x) { return x == "" ? "-" : sprintf("%.1f", x) }
        BEGIN {
            printf "%s\t%.2f\t%d\t%.1f\t%.1f\t%.1f\t%s\t%s\n", t, n / r, ch, i, lra, tp,
                   side == "" ? "-" : side == "-inf" ? "-inf" : db(side - mid), mono == "" ? "-" : db(mono - i)
        }'
done
