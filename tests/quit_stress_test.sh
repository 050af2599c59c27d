#!/usr/bin/env bash
# Quits while a picture download runs, many times: quit_stress_test.sh DECKHAND SOURCE_DIR ROUNDS.
# Each round runs the simulated host's native-ad scenario cut short 0 to 8 frames after its second
# ad asks for its picture (the transfer, and the host's server answering it, still under way at
# the quit), four runs at a time. Every run must end with exit 0: a crash or a sanitizer's report
# at quit fails the test, naming the run.
set -euo pipefail
deckhand=$1 src=$2 rounds=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cuts=(0 1 2 3 5 8)
for cut in "${cuts[@]}"; do
  sed '/^host hideNavite/,$d' "$src/tests/scenarios/native_ads_sim.txt" >"$work/cut$cut.txt"
  echo "frames $cut" >>"$work/cut$cut.txt"
done
run() {  # run ROUND CUT
  local out="$work/out.$1.$2"
  if "$deckhand" --headless --script "$work/cut$2.txt" >"$out" 2>&1; then rm -f "$out"; else
    echo "quit_stress_test: round $1, cut $2 frames after the request: exit $?" >&2
    tail -n 20 "$out" >&2
    return 1
  fi
}
failed=0
for round in $(seq "$rounds"); do
  pids=()
  for cut in "${cuts[@]}"; do
    run "$round" "$cut" &
    pids+=($!)
    if [ ${#pids[@]} -ge 4 ]; then wait "${pids[0]}" || failed=1; pids=("${pids[@]:1}"); fi
  done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  [ "$failed" = 0 ] || exit 1
done
echo "quit_stress_test: $((rounds * ${#cuts[@]})) quits during a picture download, every one clean"
