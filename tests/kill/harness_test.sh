#!/usr/bin/env bash
# The kill harness finds the faults it is there for: harness_test.sh SOURCE_DIR runs it on a
# stand-in for the game (fake_game.py) that commits each change whole, one that tears its
# purchases in two commits, and one that prints a write before it is made; only the first may
# pass, and the others must be reported as torn operations and lost writes.
set -euo pipefail
src=$1
harness=$src/scripts/kill/kill_test.py
fake=$src/tests/kill/fake_game.py
fail() { echo "harness_test: $*" >&2; exit 1; }
run() { FAKE_GAME_FAULT=$1 python3 "$harness" "$fake" 30 --jobs 4 --seed 7 2>&1 | tail -1; }

line=$(run none) || fail "a sound game was faulted: $line"
echo "sound: $line"
[[ $line == *" 0 damaged files, 0 lost writes, 0 torn operations, 0 failed relaunches" ]] || fail "sound: $line"

line=$(run torn) && fail "torn purchases passed: $line"
echo "torn: $line"
[[ $line =~ ", "([1-9][0-9]*)" torn operations" ]] || fail "torn purchases were not reported: $line"

line=$(run lost) && fail "lost writes passed: $line"
echo "lost: $line"
[[ $line =~ ", "([1-9][0-9]*)" lost writes" ]] || fail "lost writes were not reported: $line"
echo "harness_test: the harness tells the three apart"
