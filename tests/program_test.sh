#!/usr/bin/env bash
# The program as a newcomer runs it by hand, following the README, on a home that already holds a
# played profile: program_test.sh DECKHAND SOURCE_DIR. Each command runs twice and must pass both
# times; none may read or change the played profile, or write anything else into the home.
set -euo pipefail
deckhand=$1 src=$2
cd "$src"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME DISPLAY WAYLAND_DISPLAY
fail() { echo "program_test: $*" >&2; exit 1; }

# A played profile where the game keeps it by default: coins, stamina and the first run done.
played=$home/.local/share/deckhand
printf 'pref FishCoins 1234\npref FishBrawns 3\npref FirstTestValue 1\nframes 1\n' >"$home/play.txt"
"$deckhand" --headless --script "$home/play.txt" --profile-dir "$played" >/dev/null 2>&1 || fail "could not make the played profile"
rm "$home/play.txt"
before=$(cd "$home" && find . -type f -print0 | sort -z | xargs -0 sha256sum)

for round in 1 2; do
  # The headless demo, as run.sh starts it without a display.
  out=$("$deckhand" 2>/dev/null) || fail "round $round: the demo failed"
  grep -q '^Deckhand: no display, running the headless demo' <<<"$out" || fail "the demo banner is missing: $out"
  [ "$(grep -c '^demo finished: every expectation held$' <<<"$out")" = 1 ] || fail "no single 'demo finished' line"
  # --trace prints each line once: the demo's first message appears exactly once.
  [ "$(grep -c 'Deckhand headless demo: splash screen' <<<"$out")" = 1 ] || fail "a traced log line is doubled"

  # --headless with a display is not "no display".
  out=$(DISPLAY=:99 "$deckhand" --headless 2>/dev/null) || fail "round $round: --headless failed"
  grep -q 'no display' <<<"$out" && fail "--headless with a display said 'no display'"

  # A scenario run by hand, with its trace: a fresh profile each time.
  out=$("$deckhand" --headless --script tests/scenarios/first_launch.txt --trace 2>/dev/null) ||
    fail "round $round: first_launch.txt failed on a played profile"
  grep -q 'demo finished' <<<"$out" && fail "'demo finished' after a script that is not the demo"

  # A script with relaunches and a script with "#!" options, run directly.
  "$deckhand" --headless --script tests/scenarios/relaunch_keeps_stamina_relaunch.txt >/dev/null 2>&1 ||
    fail "round $round: a relaunch script failed when run directly"
  LANG=zh_CN.UTF-8 LC_ALL= "$deckhand" --headless --script tests/scenarios/shell_flow.txt >/dev/null 2>&1 ||
    fail "round $round: the script's '#! --lang en' was not taken"
  LANG=C "$deckhand" --headless --script tests/scenarios/shell_flow.txt --lang zh >/dev/null 2>&1 &&
    fail "round $round: --lang on the command line did not win over the script's '#!'"

  # A script that opens a content package, with its host settings named beside the script: the
  # package cache it fills is its own, not the player's (~/.cache/deckhand stays unmade).
  "$deckhand" --headless --script tests/scenarios/content_package_night_sea.txt >/dev/null 2>&1 ||
    fail "round $round: the content package script failed when run directly"

  # The README's content-package example without a display: the scene plays headless for its
  # frames and says where it ended, and no demo (nor its expectations) runs on it.
  out=$("$deckhand" --host-config assets/host/night_sea.json --scene LoadPackageScene --frames 300 2>/dev/null) ||
    fail "round $round: --scene without a display failed"
  grep -q 'now on scene NightSea$' <<<"$out" || fail "the package scene did not end on NightSea: $out"
  grep -q 'expectation' <<<"$out" && fail "--scene ran the demo's expectations: $out"
  out=$("$deckhand" --scene AnimationTest 2>/dev/null) || fail "round $round: --scene AnimationTest failed"
  grep -q '^Deckhand: no display, playing scene AnimationTest headless for 600 frames' <<<"$out" ||
    fail "no word of how the scene plays: $out"
  # --frames is refused where it would be ignored.
  "$deckhand" --frames 5 >/dev/null 2>&1 && fail "--frames was taken by the headless demo"

  # A script in a window (SDL's dummy video driver stands in for the display): it runs there and
  # its screenshot is drawn; without a display --window is refused, saying why.
  shots=$(mktemp -d)
  printf 'frames 20\nexpect scene QPrivacyPolicy\nscreenshot %s/first.png\n' "$shots" >"$shots/window.txt"
  DISPLAY=:99 SDL_VIDEODRIVER=dummy "$deckhand" --window --script "$shots/window.txt" >/dev/null 2>&1 ||
    fail "round $round: a script in a window failed"
  [ -s "$shots/first.png" ] || fail "the script in a window drew no screenshot"
  out=$("$deckhand" --window --script "$shots/window.txt" 2>&1) && fail "--window ran without a display"
  grep -q 'needs a display' <<<"$out" || fail "--window without a display did not say why: $out"
  rm -rf "$shots"

  # The console shows what a player needs; the zone's line of every step is in the log file.
  errors=$("$deckhand" --log-file "$home/game.log" 2>&1 >/dev/null)
  shown=$(grep -c 'Enter Collision: CameraBounds' <<<"$errors" || true)
  kept=$(grep -c 'Enter Collision: CameraBounds' "$home/game.log" || true)
  rm "$home/game.log"
  [ "$shown" -lt "$kept" ] || fail "the repeated zone line is on the default console ($shown of $kept)"
  [ "$("$deckhand" --log-level debug 2>&1 >/dev/null | grep -c 'Enter Collision: CameraBounds')" = "$kept" ] ||
    fail "--log-level debug does not show every line"

  # The data check reads data only.
  "$deckhand" --check-data >/dev/null 2>&1 || fail "round $round: --check-data failed"

  # With --host pipe standard output carries only the protocol.
  out=$("$deckhand" --headless --host pipe </dev/null 2>/dev/null || true)
  grep -Eq 'Deckhand:|demo finished|^\[' <<<"$out" && fail "--host pipe printed people's lines on stdout: $out"
done

after=$(cd "$home" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
[ "$before" = "$after" ] || fail "the home changed: $(diff <(echo "$before") <(echo "$after"))"
echo "program_test: every command passed twice; the played profile and the home are untouched"
