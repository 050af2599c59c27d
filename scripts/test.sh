#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors and runs every test; then builds
# again with AddressSanitizer and UndefinedBehaviorSanitizer and runs the same tests there
# (DECKHAND_SANITIZE=0 skips that second pass).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

bash scripts/build.sh build -DDECKHAND_WERROR=ON
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${DECKHAND_SANITIZE:-1}" != "0" ]; then
  bash scripts/build.sh build-sanitize -DDECKHAND_WERROR=ON -DDECKHAND_SANITIZE=ON -DDECKHAND_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
fi
