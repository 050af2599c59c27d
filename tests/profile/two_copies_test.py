#!/usr/bin/env python3
"""Two copies of the game at once on one profile lose nothing of each other.

Copy A earns a reward and is then held still (SIGSTOP) with the profile open (perhaps a little
after its second); copy B runs the
same launch to its end meanwhile; then A goes on and earns another. The profile must hold every
coin A saved, B must have said once that it played on a copy (its coins are not saved), and a
copy started after both sees A's coins and saves its own on top of them.

    two_copies_test.py DECKHAND
"""
import json
import os
import pathlib
import signal
import sqlite3
import subprocess
import sys
import tempfile

REWARD = """tap MainPanel.coinsBtn
until 1 panel GetCoinsPanel shown
wait 0.8
tap GetCoinsPanel.freeBtn
expect sent TestADShowVideo Coins
host callMsg ok
dump
until 1 panel GetCoinsPanel absent
"""
LAUNCH = """#! --lang en --seed 1
pref "Agree to the privacy policy" Agreed
pref FirstTestValue 1
until 6 scene MainScene
until 1 panel MainPanel shown
wait 1
dump
""" + REWARD + REWARD
WARNING = "another copy of the game has it open"


def coins_of(line):
    return int(json.loads(line)["prefs"].get("FishCoins", 0))


def dumps(stdout):
    return [coins_of(line) for line in stdout.splitlines() if line.startswith("{")]


def stored_coins(profile):
    db = sqlite3.connect(f"file:{profile / 'profile.sqlite'}?mode=ro", uri=True)
    row = db.execute("SELECT value FROM prefs WHERE key = 'FishCoins'").fetchone()
    db.close()
    return int(row[0]) if row else 0


def main():
    deckhand = sys.argv[1]
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory(prefix="deckhand-two-copies-") as tmp:
        tmp = pathlib.Path(tmp)
        script = tmp / "launch.txt"
        script.write_text(LAUNCH)
        profile = tmp / "profile"
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        command = [deckhand, "--headless", "--script", str(script), "--profile-dir", str(profile)]

        a = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             errors="replace")
        a_lines = []
        while sum(line.startswith("{") for line in a_lines) < 2:
            line = a.stdout.readline()
            if not line:
                break
            a_lines.append(line)
        a.send_signal(signal.SIGSTOP)
        check(dumps("".join(a_lines)) == [0, 500], f"copy A's first dumps: {dumps(''.join(a_lines))}")
        # A may have run on a little past the dump it printed before it stopped.
        held = stored_coins(profile)
        check(held in (500, 1000), f"copy A had saved {held} coins when it stopped")

        b = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                           errors="replace", timeout=120)
        b_output = b.stdout + b.stderr
        check(b.returncode == 0, f"copy B ended with {b.returncode}: {b.stderr[-400:]}")
        check(b_output.count(WARNING) == 1, f"copy B warned {b_output.count(WARNING)} times that it plays on a copy")
        check(dumps(b.stdout) == [held, held + 500, held + 1000],
              f"copy B started from A's saved {held} coins: {dumps(b.stdout)}")

        a.send_signal(signal.SIGCONT)
        rest, a_err = a.communicate(timeout=120)
        a_coins = dumps("".join(a_lines) + rest)
        check(a.returncode == 0, f"copy A ended with {a.returncode}: {a_err[-400:]}")
        check(WARNING not in a_err, "copy A, which held the profile, warned")
        check(a_coins[-1:] == [1000], f"copy A's coins: {a_coins}")
        check(stored_coins(profile) == 1000, f"the profile holds {stored_coins(profile)} coins, copy A saved 1000")
        check(b_output.count(WARNING) == 1 or stored_coins(profile) >= dumps(b.stdout)[-1],
              "copy B's coins were neither saved nor said to be unsaved")

        c = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                           errors="replace", timeout=120)
        check(c.returncode == 0 and WARNING not in c.stdout + c.stderr, "a later copy plays on the profile itself")
        check(dumps(c.stdout) == [1000, 1500, 2000], f"a later copy's coins: {dumps(c.stdout)}")
        check(stored_coins(profile) == 2000, f"the profile holds {stored_coins(profile)} coins after the later copy")

    for f in failures:
        print("FAIL:", f)
    print("two copies on one profile:", "nothing lost" if not failures else f"{len(failures)} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
