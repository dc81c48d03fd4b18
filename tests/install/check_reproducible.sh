#!/usr/bin/env bash
# Builds a second copy of the tree in another folder, later, without ccache, and compares it
# byte for byte with what ./test.sh built: the Linux program (build/astravex, the release
# preset's), the Debian package made from each build, and the Windows zip and installer
# (windows/build.sh's, in build-windows/). Any difference is shown by diffoscope. Both builds
# take their packages' time from the last commit (cmake/hardening.cmake). The copy holds the
# tree's files as they are now (committed or not), each with the time of the copy.
# Usage: check_reproducible.sh (after ./test.sh's release and Windows builds)
set -uo pipefail
cd "$(dirname "$0")/../.."
started=$(date +%s)
jobs=$(nproc 2>/dev/null || echo 2)
work=$(mktemp -d /tmp/astravex-again.XXXXXX)
copy="$work/elsewhere/astravex copy"
trap 'rm -rf "$work"' EXIT

# The copy has no history to read the time from.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) || { echo "REPRODUCIBLE FAIL: no git history"; exit 1; }
export SOURCE_DATE_EPOCH

failed=()
step() {  # label, command...: runs it quietly, its log's end shown when it fails
    local label=$1
    shift
    if ! "$@" >"$work/step.log" 2>&1; then
        tail -30 "$work/step.log"
        echo "REPRODUCIBLE FAIL: $label"
        exit 1
    fi
}

# Usage: same LABEL FIRST SECOND
same() {
    if cmp -s "$2" "$3"; then
        echo "  same: $1, $(stat -c %s "$2") bytes, sha256 $(sha256sum <"$2" | cut -c1-16)"
    else
        echo "  DIFFERENT: $1 ($2 and $3); diffoscope says:"
        diffoscope --no-progress --text - "$2" "$3" 2>&1 | head -n 200
        failed+=("$1")
    fi
}

mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - | tar -x --touch -f - -C "$copy"

step "the Windows build of this tree" windows/build.sh
export CCACHE_DISABLE=1
step "the copy's Linux build" cmake -S "$copy" -B "$copy/build" -DCMAKE_BUILD_TYPE=Release \
    -DASTRAVEX_TESTS=OFF -DASTRAVEX_BENCH=OFF
step "the copy's Linux build" cmake --build "$copy/build" -j "$jobs"
step "the Debian package of this tree" cpack --config build/CPackConfig.cmake -G DEB -B "$work/deb-here"
step "the copy's Debian package" cpack --config "$copy/build/CPackConfig.cmake" -G DEB -B "$work/deb-copy"
step "the copy's Windows build" "$copy/windows/build.sh"

echo "Two builds of the same tree, the second in $copy:"
same "the Linux program" build/astravex "$copy/build/astravex"
deb=$(basename "$work"/deb-here/astravex_*.deb)
same "the Debian package" "$work/deb-here/$deb" "$work/deb-copy/$deb"
for package in build-windows/ASTRAVEX-*-win64.{zip,exe}; do
    same "the Windows $(basename "$package")" "$package" "$copy/$package"
done

echo "Reproducibility check: $(($(date +%s) - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
    printf 'REPRODUCIBLE FAIL: %s differs\n' "${failed[@]}"
    exit 1
fi
echo "REPRODUCIBLE PASS"
