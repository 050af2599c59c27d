#!/usr/bin/env python3
"""What a player who does not steer (or steers at random) catches in a new profile's first dive.

    python3 scripts/first_dive_blind.py build-test/deckhand [SEEDS] [--no-guide]

For each seed (default 20) it plays one first dive on a fresh profile twice through the real
game: once without touching the arrows, once holding left, right or nothing at random for random
spells. It prints the fish each dive caught and the mean of each way of playing. --no-guide plays
the same dives with the guided start already finished (no fish is sent at the hook), to compare.
"""
import json
import random
import subprocess
import sys
import tempfile
from pathlib import Path

HEAD = """pref "Agree to the privacy policy" Agreed
until 6 scene MainScene
until 1 panel MainPanel shown
wait 0.6
tap MainPanel.playOneBtn
until 5 scene GameScene
until 1 panel MsgPanel shown
tap MsgPanel.okBtn
until 2 panel GamePanel shown
down GamePanel.rightBtn
until 2 InterationsHandler.lastInteraction Fishing Trigger
up GamePanel.rightBtn
down GamePanel.enterBtn
until 1 HookLauncher.launcherState Firing
up GamePanel.enterBtn
"""
TAIL = "until 15 HookLauncher.launcherState Idle\ndump\n"


def random_steering(seed):
    rng = random.Random(seed)
    lines, frames = [], 0
    while frames < 60 * 10:  # past any dive time of the first rod
        spell = rng.randint(6, 60)
        side = rng.choice(["leftBtn", "rightBtn", None])
        if side:
            lines += [f"down GamePanel.{side}", f"frames {spell}", f"up GamePanel.{side}"]
        else:
            lines.append(f"frames {spell}")
        frames += spell
    # The dive may end before the spells do: a hold on a retracting hook changes nothing.
    return "\n".join(lines) + "\n"


def caught(deckhand, seed, steering, guide):
    with tempfile.TemporaryDirectory() as folder:
        script = Path(folder) / "dive.txt"
        head = HEAD if guide else HEAD.replace("Agreed\n", "Agreed\npref FirstMinuteStep 5\n", 1)
        script.write_text(head + steering + TAIL)
        run = subprocess.run([deckhand, "--headless", "--lang", "en", "--seed", str(seed), "--script", str(script)],
                             capture_output=True, text=True)
    for line in run.stdout.splitlines():
        if line.startswith("{"):
            return json.loads(line)["catch"]["unscaled"]
    sys.exit(f"seed {seed}: no dump (exit {run.returncode})\n{run.stdout[-2000:]}\n{run.stderr[-2000:]}")


def main():
    args = [a for a in sys.argv[1:] if a != "--no-guide"]
    guide = "--no-guide" not in sys.argv
    deckhand = args[0]
    seeds = int(args[1]) if len(args) > 1 else 20
    still, wild = [], []
    for seed in range(1, seeds + 1):
        still.append(caught(deckhand, seed, "", guide))
        wild.append(caught(deckhand, seed, random_steering(seed), guide))
        print(f"seed {seed:2}: no steering {still[-1]} fish, random steering {wild[-1]} fish", flush=True)
    for name, counts in (("no steering", still), ("random steering", wild)):
        print(f"{name}: {sum(counts) / len(counts):.2f} fish a first dive, least {min(counts)}, "
              f"{sum(1 for c in counts if c == 0)} of {len(counts)} dives empty")


if __name__ == "__main__":
    main()
