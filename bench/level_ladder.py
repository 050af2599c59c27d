#!/usr/bin/env python3
"""The level ladder: every level played by the level bot (`autoplay level <n>`, the session bot
playing through the level select and the real level challenge) with the gear the session bot has
when that level opens.

    python3 bench/level_ladder.py [--deckhand build/deckhand] [--seeds 20] [--every 2] [-j 6] [--markdown]

A level opens `--every` minutes of session after the one before (level 1 at the start): the gear
for level n is the gear (hook, rod, knife levels) the median session seed (bench/session_autoplay.py,
no bonus gifts) has bought by minute every x (n - 1). Each level is then played over the seeds on a
profile with that gear, all levels unlocked and stamina to spare. Prints per level: its goal, the
fish a minute it asks for, the gear, the seeds won and the median time left in a won attempt.
"""
import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session_autoplay  # noqa: E402

SCRIPT = """pref "Agree to the privacy policy" Agreed
pref FirstTestValue 1
pref FishBrawns 5
pref FishLevels 15
pref FishHookUpgradeIndex {hook}
pref FishRodUpgradeIndex {rod}
pref FishKnifeUpgradeIndex {knife}
autoplay level {level}
"""
RESULT = re.compile(r"^autoplay level: level (\d+) (won|lost|not ended), (\d+) fish, ([0-9.]+) s left$")
LEVELS = 15


def play(deckhand, level, gear, seed):
    with tempfile.TemporaryDirectory(prefix="deckhand-level-") as work:
        script = os.path.join(work, "level.txt")
        with open(script, "w") as f:
            f.write(SCRIPT.format(level=level, hook=gear[0], rod=gear[1], knife=gear[2]))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(
            [deckhand, "--headless", "--script", script, "--profile-dir", os.path.join(work, "profile"),
             "--lang", "en", "--seed", str(seed)],
            capture_output=True, text=True, env=env, timeout=1800)
        for line in done.stdout.splitlines():
            m = RESULT.match(line.strip())
            if m:
                return m.group(2), int(m.group(3)), float(m.group(4))
        raise RuntimeError(f"level {level}, seed {seed}: exit {done.returncode}, no result\n{done.stderr[-3000:]}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--deckhand", default=os.path.join(here, "..", "build", "deckhand"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--every", type=float, default=2.0, help="minutes of session between two levels' opening")
    parser.add_argument("-j", "--jobs", type=int, default=6)
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args()

    minutes = int(args.every * (LEVELS - 1)) + 1
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        sessions = list(pool.map(lambda s: session_autoplay.run_one(args.deckhand, s, minutes, False),
                                 range(1, args.seeds + 1)))
        gears = []
        for n in range(1, LEVELS + 1):
            at = args.every * (n - 1) * 60
            gear = sorted((session_autoplay.gear_at(r, at) for r in sessions), key=sum)[len(sessions) // 2]
            gears.append(gear)
        futures = {(n, seed): pool.submit(play, args.deckhand, n, gears[n - 1], seed)
                   for n in range(1, LEVELS + 1) for seed in range(1, args.seeds + 1)}
        results = {key: f.result() for key, f in futures.items()}

    goals_dir = os.path.join(here, "..", "assets", "records", "levels")
    head = ["level", "goal", "fish a minute asked", "opens at", "gear (hook, rod, knife)", "won", "time left (median of wins)",
            "deck seconds used (3rd of 4 seeds)"]
    if args.markdown:
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
    for n in range(1, LEVELS + 1):
        with open(os.path.join(goals_dir, f"Level{n}.json")) as f:
            goal = json.load(f)
        runs = [results[(n, s)] for s in range(1, args.seeds + 1)]
        won = [r for r in runs if r[0] == "won"]
        left = f"{statistics.median(r[2] for r in won):.0f} s" if won else "-"
        # The time a won attempt took on the deck; a lost one took more than the level's clock.
        used = sorted(goal["seconds"] - r[2] if r[0] == "won" else float("inf") for r in runs)
        third = used[(3 * len(used) + 3) // 4 - 1]
        cells = [str(n), f"{goal['fishCount']} fish in {goal['seconds']:g} s",
                 f"{goal['fishCount'] * 60 / goal['seconds']:.1f}", f"minute {args.every * (n - 1):g}",
                 str(tuple(gears[n - 1])), f"{len(won)}/{len(runs)}", left,
                 f"{third:.0f} s" if third != float("inf") else "over the clock"]
        if args.markdown:
            print("| " + " | ".join(cells) + " |")
        else:
            print("  ".join(cells))
    print(f"({args.seeds} seeds a level; the gear from {args.seeds} sessions of {minutes} minutes)")


if __name__ == "__main__":
    main()
