#!/usr/bin/env bash
# The scenario language as a script writer meets it: script_language_test.sh DECKHAND. Each case
# is a small script with the exit code and the message it must give (a failure names the value
# found, in quotes; a check of an object that is not there fails whatever it asks).
set -euo pipefail
deckhand=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# case NAME EXIT MESSAGE LINES...: MESSAGE must be in the output (empty: no check).
case_() {
  local name=$1 want=$2 message=$3
  shift 3
  printf '%s\n' "$@" >"$dir/$name.txt"
  set +e
  out=$("$deckhand" --headless --script "$dir/$name.txt" 2>&1)
  rc=$?
  set -e
  if [ "$rc" != "$want" ] || { [ -n "$message" ] && ! grep -qF -- "$message" <<<"$out"; }; then
    echo "script_language_test: $name: exit $rc (wanted $want), output lacks: $message" >&2
    tail -n 5 <<<"$out" | sed 's/^/  /' >&2
    failures=$((failures + 1))
  fi
}

start='until 1 active AgreeButton true'
case_ holds 0 '' 'pref Coins 3' 'pref Note "two words"' "$start" \
  'expect pref Coins >= 3' 'expect pref Coins <= 3' 'expect pref Coins != 4' 'expect pref Coins > 2.5' \
  'expect pref Coins < 4' 'expect pref Coins == 3' 'expect pref Note two words' 'expect pref Note "two words"' \
  'expect pref Missing 0' 'expect pref Missing <= 0' 'expect exists AgreeButton true' 'expect exists Nowhere false' \
  'expect scene QPrivacyPolicy' 'tap AgreeButton' 'until 1 exists AgreeButton true' 'until 8 scene MainScene' \
  'until 1 panel MainPanel shown' 'expect MainPanel.OpenButtnAnime != maybe'
case_ ordering_fails 1 'the stored value of "Coins" is "3", not > 3' 'pref Coins 3' "$start" 'expect pref Coins > 3'
case_ inequality_fails 1 'the stored value of "Note" is "two words"' 'pref Note "two words"' "$start" \
  'expect pref Note != two words'
case_ equality_quotes_the_value 1 'the scene is "QPrivacyPolicy"' "$start" 'expect scene MainScene'
case_ missing_inactive_fails 1 "no object named 'Nowhere'" "$start" 'expect active Nowhere false'
case_ missing_text_fails 1 "no object named 'Nowhere'" "$start" 'expect text Nowhere hello'
case_ missing_position_fails 1 "no object named 'Nowhere'" "$start" 'expect position Nowhere 0 0 1000'
case_ missing_velocity_fails 1 "no object named 'Nowhere'" "$start" 'expect velocity Nowhere 0 0 1000'
case_ present_is_not_gone 1 '"AgreeButton" exists' "$start" 'expect exists AgreeButton false'
case_ position_out_of_tolerance 1 'more than 0.5 off' "$start" 'expect position AgreeButton 99999 99999 0.5'
case_ velocity_needs_a_body 1 'has no Rigidbody2D' "$start" 'expect velocity AgreeButton 0 0'
case_ ordering_needs_a_number 1 "'>=' compares numbers" 'expect count scaled >= many'
case_ unknown_command_lists_them 1 "unknown command 'jump' (commands: wait, frames, pref," 'jump 3'
case_ unknown_condition_lists_them 1 "unknown condition 'weather' (conditions: scene, panel, pref," 'expect weather sunny'
set +e
"$deckhand" --headless --script "$dir/no-such-script.txt" >/dev/null 2>&1
rc=$?
set -e
[ "$rc" = 105 ] || { echo "script_language_test: a missing script exits $rc, not 105" >&2; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "script_language_test: every case gave its exit code and message"
