#!/usr/bin/env bash
# Builds the benchmarks and prints the Speed table of docs/speed.md: each row the game's figure, its bare
# baseline from the same run and their ratio (bench/speed_table.py). The build folder is
# build-bench/ unless DECKHAND_BENCH_BUILD names another one configured with -DDECKHAND_BENCH=ON;
# DECKHAND_JOBS sets the build's parallel jobs. Arguments go to bench/speed_table.py (--runs N,
# --cpu N). Without a display the window rows run under Xvfb when xvfb-run is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${DECKHAND_BENCH_BUILD:-build-bench}
if [ -f "$dir/CMakeCache.txt" ]; then
  cmake --build "$dir" -j"${DECKHAND_JOBS:-$(nproc 2>/dev/null || echo 2)}" >&2
else
  bash scripts/install-deps.sh >&2
  bash scripts/build.sh "$dir" -DDECKHAND_WERROR=OFF -DDECKHAND_SANITIZE=OFF -DDECKHAND_BENCH=ON -DBUILD_TESTING=OFF >&2
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" python3 bench/speed_table.py "$dir" "$@"
fi
exec python3 bench/speed_table.py "$dir" "$@"
