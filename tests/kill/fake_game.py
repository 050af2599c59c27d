#!/usr/bin/env python3
"""A stand-in for the game that the kill harness's own test runs in its place:

    fake_game.py --headless --script writes.txt|relaunch.txt --profile-dir DIR

It stores its state in a profile file like the game's and prints it as the game's `dump` does.
writes.txt: ten rewards of 500 coins, then ten purchases (200 coins and a level each), each
followed by a dump. relaunch.txt: prints the stored state. FAKE_GAME_FAULT picks a fault:
  none  every change is committed in one transaction before its dump;
  torn  a purchase commits the coins and the level separately, with a pause between;
  lost  the dump is printed before its change is committed.
"""
import json
import os
import sqlite3
import sys
import time

KEYS = ["FishCoins", "FishHookUpgradeIndex"]


def main():
    script = sys.argv[sys.argv.index("--script") + 1]
    profile = sys.argv[sys.argv.index("--profile-dir") + 1]
    fault = os.environ.get("FAKE_GAME_FAULT", "none")
    con = sqlite3.connect(os.path.join(profile, "profile.sqlite"), isolation_level=None)
    con.execute("PRAGMA journal_mode=WAL")
    con.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
    state = {k: 0 for k in KEYS}
    state.update({k: v for k, v in con.execute("SELECT key, value FROM prefs")})

    def dump():
        print(json.dumps({"scene": "Fake", "prefs": state}), flush=True)

    def commit(changes):
        con.execute("BEGIN")
        for k, v in changes.items():
            con.execute("INSERT INTO prefs(key, kind, value) VALUES(?, 0, ?) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value", (k, v))
        con.execute("COMMIT")
        state.update(changes)

    if os.path.basename(script) == "relaunch.txt":
        dump()
        return 0
    dump()
    for _ in range(10):
        time.sleep(0.01)
        change = {"FishCoins": state["FishCoins"] + 500}
        if fault == "lost":
            print(json.dumps({"prefs": dict(state, **change)}), flush=True)
            time.sleep(0.04)
            commit(change)
        else:
            commit(change)
            dump()
    for _ in range(10):
        time.sleep(0.01)
        coins, level = state["FishCoins"] - 200, state["FishHookUpgradeIndex"] + 1
        if fault == "torn":
            commit({"FishCoins": coins})
            time.sleep(0.04)
            commit({"FishHookUpgradeIndex": level})
        else:
            commit({"FishCoins": coins, "FishHookUpgradeIndex": level})
        dump()
    return 0


if __name__ == "__main__":
    sys.exit(main())
