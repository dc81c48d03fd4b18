#!/usr/bin/env bash
# The Windows build's test, run by ./test.sh after the browser's. Builds the zip, the installer,
# the unit tests, the robot player and the frame benchmark for Windows (windows/build.sh), reads
# the program's hardening (windows/check_hardening.sh), then, under Wine in Xvfb: runs the
# unit-labelled tests, each program whole, and a short session of the robot; plays the zip's
# program (windows/play_test.sh); installs, starts and uninstalls the installer's
# (windows/install_test.sh); and prints the frame cost under Wine beside the desktop's on the
# same scenes, reported, not judged. Every part runs; the failures are listed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
. windows/wine.sh
. tests/lib/xvfb.sh
. tests/lib/desktop_frames.sh

scripts/setup-windows
windows/build.sh unit_tests astravex_robot astravex_bench

out=build-windows
prefix="$PWD/$out/wine"  # kept between runs: the unit tests', the play test's and the benchmark's
shots=$out/screenshots
jobs=$(nproc 2>/dev/null || echo 2)
rm -rf "$shots"
size() { echo "$(($(stat -c %s "$1") / 1024)) KiB"; }
echo "Windows packages: $(basename $out/*.zip) $(size $out/*.zip), $(basename $out/*.exe) $(size $out/*.exe)," \
     "the program $(size $out/game/astravex.exe) before stripping"

failed=()
windows/check_hardening.sh $out/game/astravex.exe || failed+=("the program's hardening (windows/check_hardening.sh)")
if [ ! -f "$prefix/system.reg" ] && ! make_wine_prefix "$prefix"; then
  echo "windows/test.sh: Wine could not make a prefix in $prefix:" >&2
  tail -20 "$prefix.log" >&2
  exit 1
fi

(cd $out/game && WINEPREFIX="$prefix" in_xvfb \
  ctest -L 'unit|soak' -j "$jobs" --output-on-failure) || failed+=("the unit tests and the robot under Wine")
stop_wine "$prefix"
windows/play_test.sh $out/ASTRAVEX-*-win64.zip "$prefix" "$shots" || failed+=("the zip's game (windows/play_test.sh)")
windows/install_test.sh $out/ASTRAVEX-*-win64.exe "$out/wine-install" "$shots" ||
  failed+=("the installer (windows/install_test.sh)")

# The same whole-frame benchmarks as the desktop's, cross-built, with the software renderer the
# play test uses (Wine would run SDL's Direct3D renderer through OpenGL on the processor).
if WINEPREFIX="$prefix" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    in_xvfb wine $out/game/astravex_bench.exe \
    --benchmark_filter='BM_WholeFrame(Intro|Stage1Start)' \
    --benchmark_out="$(windows_path "$PWD/$out/wine_frames.json")" --benchmark_out_format=json \
    >$out/wine_bench.log 2>&1 &&
  desktop_frames $out/desktop_frames.json $out/desktop_bench.log windows/test.sh; then
  python3 tests/lib/frame_costs.py Wine $out/wine_frames.json $out/desktop_frames.json \
    "(mean wall time of the game's frame function over 300 frames under Xvfb: Wine, the benchmark built for Windows with SDL's software renderer; desktop, the release build's)"
else
  tail -20 $out/wine_bench.log
  failed+=("the frame cost under Wine")
fi
stop_wine "$prefix"

echo "Windows test step: $(($(date +%s) - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'windows/test.sh: FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "windows/test.sh: all passed"
