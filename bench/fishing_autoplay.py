#!/usr/bin/env python3
"""Balance bench of the fishing station: the player-like bot (`autoplay fish`) over many seeds for
the starting gear and each upgrade step, in the order the shop's prices make a player buy them.

    python3 bench/fishing_autoplay.py [--deckhand build/deckhand] [--seeds 20] [--dives 10] [-j 6]

Prints a table: gear, fish per dive, seconds per dive (from the press to the deckhand's control
coming back), fish per minute and its gain over the step before, the share of dives with a full
catch, and the seeds without a fish in their first two dives. Each run is a fresh game on a fresh
temporary profile, with the gear levels stored in it before the first frame.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

# (label, hook level, rod level): each step buys the cheaper of the next hook and the next rod.
LADDER = [
    ("Rusty Hook + Bamboo Rod (start)", 0, 0),
    ("Iron Hook + Bamboo Rod", 1, 0),
    ("Iron Hook + Fibreglass Rod", 1, 1),
    ("Steel Hook + Fibreglass Rod", 2, 1),
    ("Steel Hook + Carbon Rod", 2, 2),
    ("Barbed Hook + Carbon Rod", 3, 2),
    ("Barbed Hook + Deep-Sea Rod", 3, 3),
    ("Golden Hook + Deep-Sea Rod", 4, 3),
    ("Golden Hook + Captain's Rod (top)", 4, 4),
]

SCRIPT = """pref "Agree to the privacy policy" Agreed
pref FishHookUpgradeIndex {hook}
pref FishRodUpgradeIndex {rod}
until 6 scene MainScene
until 1 panel MainPanel shown
wait 0.6
tap MainPanel.playOneBtn
until 5 scene GameScene
until 1 panel MsgPanel shown
tap MsgPanel.okBtn
until 2 panel GamePanel shown
autoplay fish {dives}
"""

DIVE = re.compile(r"^autoplay fish: dive (\d+): (\d+) fish in ([0-9.]+) s$")
CATCH_CAPACITY = 5


def run_one(deckhand, hook, rod, seed, dives):
    with tempfile.TemporaryDirectory(prefix="deckhand-bench-") as work:
        script = os.path.join(work, "autoplay.txt")
        with open(script, "w") as f:
            f.write(SCRIPT.format(hook=hook, rod=rod, dives=dives))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(
            [deckhand, "--headless", "--script", script, "--profile-dir", os.path.join(work, "profile"),
             "--lang", "en", "--seed", str(seed)],
            capture_output=True, text=True, env=env, timeout=600)
        if done.returncode != 0:
            raise RuntimeError(f"seed {seed}, hook {hook}, rod {rod}: exit {done.returncode}\n{done.stderr}")
        result = []
        for line in done.stdout.splitlines():
            m = DIVE.match(line.strip())
            if m:
                result.append((int(m.group(2)), float(m.group(3))))
        if len(result) != dives:
            raise RuntimeError(f"seed {seed}: {len(result)} dives reported, {dives} asked\n{done.stdout}")
        return result


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--deckhand", default=os.path.join(here, "..", "build", "deckhand"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--dives", type=int, default=10)
    parser.add_argument("-j", "--jobs", type=int, default=6)
    parser.add_argument("--markdown", action="store_true", help="print the table as Markdown")
    args = parser.parse_args()

    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for label, hook, rod in LADDER:
            futures = [pool.submit(run_one, args.deckhand, hook, rod, seed, args.dives)
                       for seed in range(1, args.seeds + 1)]
            runs = [f.result() for f in futures]
            dives = [d for run in runs for d in run]
            fish = sum(n for n, _ in dives)
            seconds = sum(s for _, s in dives)
            full = sum(1 for n, _ in dives if n >= CATCH_CAPACITY)
            dry_starts = [seed for seed, run in enumerate(runs, 1) if sum(n for n, _ in run[:2]) == 0]
            rows.append((label, fish / len(dives), seconds / len(dives), fish * 60 / seconds,
                         full / len(dives), dry_starts))
            print(f"  measured {label}", file=sys.stderr, flush=True)

    if args.markdown:
        print("| gear | fish per dive | seconds per dive | fish per minute | gain | full catch | seeds dry in dives 1-2 |")
        print("|---|---|---|---|---|---|---|")
    else:
        print(f"{'gear':36} {'fish/dive':>9} {'s/dive':>7} {'fish/min':>8} {'gain':>6} {'full':>5}  dry seeds")
    previous = None
    for label, per_dive, seconds, per_minute, full, dry in rows:
        gain = f"{(per_minute / previous - 1) * 100:+.0f}%" if previous else "-"
        previous = per_minute
        dry_text = ",".join(map(str, dry)) if dry else "none"
        if args.markdown:
            print(f"| {label} | {per_dive:.2f} | {seconds:.1f} | {per_minute:.1f} | {gain} | {full * 100:.0f}% | {dry_text} |")
        else:
            print(f"{label:36} {per_dive:9.2f} {seconds:7.1f} {per_minute:8.1f} {gain:>6} {full * 100:4.0f}%  {dry_text}")
    print(f"({args.seeds} seeds x {args.dives} dives a gear)")


if __name__ == "__main__":
    main()
