#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ and runs each one, five repetitions, printing the
# medians: the figures of the README's Speed table. Arguments go to every benchmark (for
# example --benchmark_filter=Frame).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2
bash scripts/build.sh build-bench -DDECKHAND_WERROR=OFF -DDECKHAND_SANITIZE=OFF -DDECKHAND_BENCH=ON -DBUILD_TESTING=OFF >&2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for bench in build-bench/bench/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
