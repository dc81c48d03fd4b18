# The desktop's whole frames of the intro and of early stage 1, the figures the browser and the
# Windows builds print theirs beside: the release build's benchmark (build/astravex_bench,
# which ./test.sh builds) presenting to a real window under Xvfb. The game's messages go to
# standard output, so the figures go to a file; the sourcing script also sources tests/lib/xvfb.sh.
# Usage: desktop_frames OUT_JSON LOG NAME
desktop_frames() {
    local out=$1 log=$2 name=$3
    if ! in_xvfb build/astravex_bench \
        --benchmark_filter='BM_WholeFrame(Intro|Stage1Start)' \
        --benchmark_out="$out" --benchmark_out_format=json >"$log" 2>&1; then
        echo "$name: the desktop's frame benchmark (build/astravex_bench, which ./test.sh builds) failed:" >&2
        tail -20 "$log" >&2
        return 1
    fi
}
