#!/usr/bin/env bash
# The monkey, briefly: monkey_test.sh DECKHAND. Seed 1 for 400 game seconds must end well, report
# along the way, and get to the boat, the fish table and the feeding station; and the same seed
# must play the same game twice (its lines but the wall-clock and heap figures agree). With the
# pipe host and random bytes from it, the monkey plays on, its lines on standard error and only
# the protocol's on standard output.
set -euo pipefail
deckhand=$1
fail() { echo "monkey_test: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$deckhand" --monkey 1 --monkey-seconds 400 >"$out/long.txt" 2>"$out/log.txt" || fail "the monkey ended with exit $?"
done_line=$(grep -a '(done)$' "$out/long.txt") || fail "no final report"
echo "$done_line"
reports=$(grep -ac '^monkey: [0-9.]* s of game time' "$out/long.txt")
[ "$reports" -ge 10 ] || fail "only $reports report lines in 400 game seconds"
for want in "scenes .*GameScene" "scenes .*FishScene" "scenes .*NightSea" "stations .*feeding [1-9]" "stations .*fish table [1-9]" \
            "stations .*fishing [1-9]"; do
  [[ $done_line =~ $want ]] || fail "the monkey did not get there: '$want'"
done

same() { "$deckhand" --monkey 1 --monkey-seconds 150 2>/dev/null | sed 's/, [0-9.]* s real)/)/; s/; heap in use [0-9.]* MB//'; }
diff <(same) <(same) >"$out/diff.txt" || { head -5 "$out/diff.txt" >&2; fail "seed 1 played two different games"; }
echo "monkey_test: seed 1 plays the same game twice"

head -c 2000000 /dev/urandom >"$out/noise.bin"
"$deckhand" --monkey 3 --monkey-seconds 120 --host pipe <"$out/noise.bin" >"$out/pipe-out.txt" 2>"$out/pipe-err.txt" ||
  fail "the monkey on the pipe host ended with exit $?"
grep -aq '(done)$' "$out/pipe-err.txt" || fail "no final report on standard error with the pipe host"
! grep -aq '^monkey:' "$out/pipe-out.txt" || fail "report lines on the pipe's standard output"
grep -aq '^onReady' "$out/pipe-out.txt" || fail "no command on the pipe"
lines=$(wc -l <"$out/pipe-err.txt")
echo "monkey_test: the pipe host's 2 MB of noise gave $lines lines on standard error"
