#!/usr/bin/env python3
"""Balance bench of a whole session: the player-like session bot (`autoplay session`) over many
seeds, from a fresh profile's main menu, once without the bonus board and once taking its free
gifts first (today's sign-in and the free boxes).

    python3 bench/session_autoplay.py [--deckhand build/deckhand] [--seeds 20] [--minutes 20] [-j 6] [--markdown]
                                      [--videos]

Prints the session table: per seed the game time of the first fish, the first scaled fish, the
first coin from a customer and each purchase, the coins by source, the fish caught, scaled and
sold; then the summary the balance targets read (the latest first coin, the longest wait between
two purchases, the smallest share of the coins that fishing earned) and when each kind of fish
was first caught. `--timeline` prints, for the level ladder, the gear the median seed has at each
minute. `--videos` adds a third run that also watches each of the board's video offers once (the
simulated host ends each video rewarded after 5 s) and prints its summary.
"""
import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

SCRIPT = """pref "Agree to the privacy policy" Agreed
autoplay session {minutes}{gifts}
"""
WATCHING_HOST = '{"video": "watch", "videoSeconds": 5}\n'

EVENT = re.compile(r"^autoplay session: (\d+):([0-9.]+) (.*)$")
SUMMARY = re.compile(r"^autoplay session: ([0-9.]+) s, coins from customers (\d+), bonus board (\d+), videos (\d+), "
                     r"spent (\d+); fish caught (\d+), scaled (\d+), sold (\d+); (\d+) dives, (\d+) purchases; "
                     r"gear hook (\d+) rod (\d+) knife (\d+);.*first catch of each kind \(s\): (.*)$")
LINES = {"Hook": "hook", "Rod": "rod", "Knife": "knife", "Blade": "knife"}


def run_one(deckhand, seed, minutes, gifts):
    """`gifts`: False, True, or "videos" (the free gifts and each of the board's videos once)."""
    with tempfile.TemporaryDirectory(prefix="deckhand-session-") as work:
        script = os.path.join(work, "session.txt")
        with open(script, "w") as f:
            f.write(SCRIPT.format(minutes=minutes, gifts=" videos" if gifts == "videos" else " gifts" if gifts else ""))
        host = []
        if gifts == "videos":
            config = os.path.join(work, "host.json")
            with open(config, "w") as f:
                f.write(WATCHING_HOST)
            host = ["--host", "sim", "--host-config", config]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(
            [deckhand, "--headless", "--script", script, "--profile-dir", os.path.join(work, "profile"),
             "--lang", "en", "--seed", str(seed)] + host,
            capture_output=True, text=True, env=env, timeout=1800)
        if done.returncode != 0:
            raise RuntimeError(f"seed {seed}: exit {done.returncode}\n{done.stderr[-3000:]}")
        events, summary = [], None
        for line in done.stdout.splitlines():
            line = line.strip()
            m = SUMMARY.match(line)
            if m:
                summary = m
                continue
            m = EVENT.match(line)
            if m:
                events.append((int(m.group(1)) * 60 + float(m.group(2)), m.group(3)))
        if not summary:
            raise RuntimeError(f"seed {seed}: no summary\n{done.stdout[-3000:]}")
        first = {}
        for kind_time in summary.group(14).split(", "):
            if " " in kind_time:
                kind, t = kind_time.rsplit(" ", 1)
                first[kind] = float(t)
        return {
            "seed": seed, "events": events,
            "customers": int(summary.group(2)), "bonus": int(summary.group(3)), "videos": int(summary.group(4)),
            "spent": int(summary.group(5)), "caught": int(summary.group(6)), "scaled": int(summary.group(7)),
            "sold": int(summary.group(8)), "gear": (int(summary.group(11)), int(summary.group(12)), int(summary.group(13))),
            "firstCatch": first,
        }


def when(run, prefix):
    for t, text in run["events"]:
        if text.startswith(prefix):
            return t
    return None


def purchases(run):
    return [(t, text[len("bought the "):]) for t, text in run["events"] if text.startswith("bought the ")]


def clock(t):
    return "-" if t is None else f"{int(t // 60)}:{int(t % 60):02d}"


def gear_at(run, seconds):
    """(hook, rod, knife) levels after the purchases made by `seconds`."""
    levels = {"hook": 0, "rod": 0, "knife": 0}
    for t, item in purchases(run):
        if t > seconds:
            break
        for word, line in LINES.items():
            if item.split(" for ")[0].endswith(word):
                levels[line] += 1
    return levels["hook"], levels["rod"], levels["knife"]


def table(runs, markdown, title):
    print(f"\n{title}")
    head = ["seed", "first fish", "first scaled", "first coin", "purchases (time: item)", "customers", "bonus board",
            "videos", "fishing share", "caught", "scaled", "sold"]
    if markdown:
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
    for r in runs:
        total = r["customers"] + r["bonus"] + r["videos"]
        share = r["customers"] / total if total else 0
        bought = ", ".join(f"{clock(t)} {item.split(' for ')[0]}" for t, item in purchases(r)) or "none"
        cells = [str(r["seed"]), clock(when(r, "first fish")), clock(when(r, "first scaled")),
                 clock(when(r, "first coin")), bought, str(r["customers"]), str(r["bonus"]), str(r["videos"]),
                 f"{share * 100:.0f}%", str(r["caught"]), str(r["scaled"]), str(r["sold"])]
        if markdown:
            print("| " + " | ".join(cells) + " |")
        else:
            print("  ".join(cells))


def summary(runs, label):
    coins = [when(r, "first coin") for r in runs]
    gaps = []
    for r in runs:
        times = [0.0] + [t for t, _ in purchases(r)]
        gaps += [b - a for a, b in zip(times, times[1:])]
    shares = []
    for r in runs:
        total = r["customers"] + r["bonus"] + r["videos"]
        shares.append(r["customers"] / total if total else 0)
    latest = max((c for c in coins if c is not None), default=None)
    missing = sum(1 for c in coins if c is None)
    print(f"{label}: latest first coin {clock(latest)}" + (f" ({missing} seeds without one)" if missing else "") +
          f"; purchases per seed {statistics.mean(len(purchases(r)) for r in runs):.1f}"
          f"; wait between purchases median {clock(statistics.median(gaps)) if gaps else '-'}"
          f", 9 in 10 within {clock(sorted(gaps)[(9 * len(gaps) + 9) // 10 - 1]) if gaps else '-'}, longest {clock(max(gaps)) if gaps else '-'}"
          f"; fishing's share of the coins smallest {min(shares) * 100:.0f}%, median {statistics.median(shares) * 100:.0f}%"
          f"; coins median customers {statistics.median(r['customers'] for r in runs):.0f}, bonus board {statistics.median(r['bonus'] for r in runs):.0f}")


def kinds(runs):
    names = sorted({k for r in runs for k in r["firstCatch"]})
    print("\nfirst catch of each kind (median game time over the seeds that caught it; seeds that did):")
    for k in names:
        times = [r["firstCatch"][k] for r in runs if k in r["firstCatch"]]
        print(f"  {k}: {clock(statistics.median(times))} ({len(times)} of {len(runs)} seeds)")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--deckhand", default=os.path.join(here, "..", "build", "deckhand"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--minutes", type=int, default=20)
    parser.add_argument("-j", "--jobs", type=int, default=6)
    parser.add_argument("--markdown", action="store_true", help="print the tables as Markdown")
    parser.add_argument("--timeline", action="store_true", help="print the median seed's gear minute by minute")
    parser.add_argument("--videos", action="store_true", help="also a run watching each of the board's videos once")
    args = parser.parse_args()

    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for gifts in (False, True) + (("videos",) if args.videos else ()):
            futures = [pool.submit(run_one, args.deckhand, seed, args.minutes, gifts) for seed in range(1, args.seeds + 1)]
            results[gifts] = [f.result() for f in futures]
    table(results[False], args.markdown, f"Without the bonus board ({args.minutes} minutes of game time):")
    table(results[True], args.markdown, "Taking the bonus board's free gifts first:")
    print()
    summary(results[False], "without gifts")
    summary(results[True], "with gifts")
    if args.videos:
        summary(results["videos"], "with gifts and each board video once")
    kinds(results[False])
    if args.timeline:
        print("\ngear (hook, rod, knife levels) of each seed at each minute, without gifts:")
        for minute in range(0, args.minutes + 1):
            gear = [gear_at(r, minute * 60) for r in results[False]]
            median = sorted(gear, key=sum)[len(gear) // 2]
            print(f"  minute {minute}: median {median}")
    print(f"({args.seeds} seeds x {args.minutes} minutes, each mode)")


if __name__ == "__main__":
    main()
