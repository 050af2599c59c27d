#!/usr/bin/env bash
# The kill harness: scripts/kill_test.sh N kills the game N times with SIGKILL at random moments
# while a headless launch keeps writing the profile (rewards, purchases, the starter pack; see
# scripts/kill/writes.txt), checks each profile it leaves (SQLite's integrity check, the stored
# state against what the launch printed, a relaunch) and prints kills, damaged files, lost writes
# and torn operations (scripts/kill/kill_test.py says how). Exits 1 when any is found.
# Builds the game in build/ first; DECKHAND_KILL_BUILD names another build folder,
# DECKHAND_JOBS the kills run at a time (default 4), DECKHAND_KILL_SEED fixes the random moments.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:?usage: scripts/kill_test.sh N}
build=${DECKHAND_KILL_BUILD:-build}
if [ -f "$build/CMakeCache.txt" ]; then
  bash scripts/build_step.sh "kill_test.sh: bringing the game in $build/ up to date" "$build/kill-build.log" \
    cmake --build "$build" -j"${DECKHAND_JOBS:-4}" --target deckhand
else
  bash scripts/build_step.sh "kill_test.sh: building the game in $build/; the first build takes a few minutes" "$build/kill-build.log" bash scripts/build.sh "$build"
fi
echo "kill_test.sh: $kills kills, ${DECKHAND_JOBS:-4} at a time" >&2
args=("$build/deckhand" "$kills" --jobs "${DECKHAND_JOBS:-4}")
[ -n "${DECKHAND_KILL_SEED:-}" ] && args+=(--seed "$DECKHAND_KILL_SEED")
[ -n "${DECKHAND_KILL_KEEP:-}" ] && args+=(--keep "$DECKHAND_KILL_KEEP")
exec python3 scripts/kill/kill_test.py "${args[@]}"
