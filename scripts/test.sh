#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests twice (optimised, and with
# AddressSanitizer + UndefinedBehaviorSanitizer), runs every test of both builds, then fuzzes
# every reader that takes outside text (scripts/fuzz.sh, 20 s per target), and last builds the
# browser build and plays it in chromium (scripts/web.sh --test).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for preset in release asan; do
  echo "== $preset build"
  # Warnings fail the test build, so the tree stays free of them.
  cmake --preset "$preset" -DRWD_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs" || status=1
done
echo "== fuzz (5 readers, 20 s each, two at a time)"
scripts/fuzz.sh 20 || status=1
echo "== browser build and test"
scripts/web.sh --test || status=1
exit $status
