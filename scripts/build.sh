#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh [folder] [cmake options...]
# The build tool shows its progress ([12/219] and the file it is on). DECKHAND_JOBS sets the
# number of parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
jobs=${DECKHAND_JOBS:-$(nproc 2>/dev/null || echo 2)}
generator=()
# A folder keeps the generator it was first configured with.
[ -f "$dir/CMakeCache.txt" ] || { command -v ninja >/dev/null 2>&1 && generator=(-G Ninja); }
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$dir" -j"$jobs"
