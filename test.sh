#!/usr/bin/env bash
# Sets up the machine, builds the game and every test, and runs them all through CTest:
# the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer with warnings as
# errors, and the end-to-end test against the release game in a real window under Xvfb.
# Then the browser build's test (web/test.sh), which on a machine that never built the
# browser's SDL libraries builds them first (about ten minutes on two idle cores), and the
# Windows build's (windows/test.sh), under Wine, which likewise builds the Windows libraries
# once (a few minutes). Last, a second copy of the tree built elsewhere must give the same
# Linux program, Debian package and Windows packages byte for byte. Every part runs even if
# one fails, so a red run tells everything that is wrong.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup --test

jobs=$(nproc 2>/dev/null || echo 2)

# The builds are CMakePresets.json's, as an IDE finds them: "release" in build/ (the game and
# the benchmark), "test" in build-test/ (sanitized, its end-to-end test playing build/astravex).
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"

failed=()
ctest --preset test -j "$jobs" || failed+=("the CTest suite")
web/test.sh || failed+=("the browser build's test (web/test.sh)")
windows/test.sh || failed+=("the Windows build's test (windows/test.sh)")
tests/install/check_reproducible.sh || failed+=("the reproducible build (tests/install/check_reproducible.sh)")

if [ ${#failed[@]} -gt 0 ]; then
  printf 'test.sh: FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "test.sh: all passed"
