#!/usr/bin/env python3
"""Runs the speed benchmarks of a bench build and prints the Speed table of docs/speed.md: for each row
the game's figure, the bare baseline's figure from the same run, and their ratio.

    python3 bench/speed_table.py [BUILD_FOLDER] [--runs 3] [--cpu N]

Every program is pinned to one processor (the last one this process may use, or --cpu), so the
game and its bare baseline share the same core; Google Benchmark interleaves the repetitions of
the two sides at random and the table takes medians of --runs repetitions. The window rows need a
display (scripts/bench.sh starts Xvfb when there is none) and show "no display" without one.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

GOALS = {
    "dive20": "≤ 0.1 ms, ≤ 3× bare",
    "firstLaunch": "≤ 1.5× a later launch",
    "still": "≤ 2 presented/s, CPU ≤ 1.5× bare",
    "moving": "CPU ≤ 1.2× bare",
    "flowRss": "≤ 1.2× bare",
    "dive2000": "≤ 1.5× bare",
    "startHeadless": "≤ 50 ms",
    "startWindow": "≤ 1.5× bare",
    "fps": "≥ 0.9× bare",
    "rss": "≤ 1.2× bare",
    "allocs": "0",
}


def run_benchmark(build, program, runs, filt=None):
    """Medians per benchmark name: real time in the program's unit and the counters."""
    exe = os.path.join(build, "bench", program)
    cmd = [exe, "--benchmark_format=json", f"--benchmark_repetitions={runs}",
           "--benchmark_enable_random_interleaving=true"]
    if filt:
        cmd.append(f"--benchmark_filter={filt}")
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    data = json.loads(out)
    samples = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            continue
        # A benchmark that reports its aggregates only gives its median as one sample.
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        # "BM_StartHeadless/iterations:10/real_time" is "BM_StartHeadless".
        name = re.sub(r"/(iterations|repeats|real_time|min_time|manual_time)[^/]*", "", b["run_name"])
        s = samples.setdefault(name, {"time": [], "unit": b["time_unit"], "counters": {}})
        s["time"].append(b["real_time"])
        for k, v in b.items():
            if k.endswith("/frame") or k in ("fish", "diving"):
                s["counters"].setdefault(k, []).append(v)
    return {name: {"time": statistics.median(s["time"]), "unit": s["unit"],
                   "counters": {k: statistics.median(v) for k, v in s["counters"].items()}}
            for name, s in samples.items()}


def ms(entry):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["unit"]]
    return entry["time"] * scale


def fmt_ms(v):
    return f"{v:.3f} ms" if v < 10 else f"{v:.1f} ms"


def window_figures(build, runs, frames=600):
    if not os.environ.get("DISPLAY"):
        return None
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    game, bare = [], []
    with tempfile.TemporaryDirectory() as tmp:
        replay = os.path.join(tmp, "frame.txt")
        for _ in range(runs):
            for side in ("game", "bare"):
                if side == "game":
                    cmd = [os.path.join(build, "bench", "window_bench"), "game", str(frames), replay]
                else:
                    cmd = [os.path.join(build, "bench", "bare_sdl"), "replay", replay, str(frames)]
                out = subprocess.run(cmd, check=True, capture_output=True, text=True, env=env).stdout.split()
                fields = dict(zip(out[::2], out[1::2]))
                (game if side == "game" else bare).append((float(fields["fps"]), int(fields["rss_kb"])))
    med = lambda xs, i: statistics.median(x[i] for x in xs)
    return {"fps": (med(game, 0), med(bare, 0)), "rss": (med(game, 1) / 1024, med(bare, 1) / 1024)}


FLOW = [("menu", "the menu, untouched", "still"), ("deck", "the boat, the deckhand idle on deck", "still"),
        ("dive", "a dive, steered left and right", "moving"), ("table", "the fish table, waiting", "still")]


def flow_figures(build, seconds=5):
    """The real flow in a window (window_bench flow), then each screen's last frame in the bare
    loop paced the same way (bare_sdl paced) at the game's presented rate."""
    if not os.environ.get("DISPLAY"):
        return None
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run([os.path.join(build, "bench", "window_bench"), "flow", str(seconds), tmp], check=True,
                             capture_output=True, text=True, env=env).stdout
        game, peak = {}, 0
        for line in out.splitlines():
            w = line.split()
            if w and w[0] == "phase":
                fields = dict(zip(w[2::2], w[3::2]))
                game[w[1]] = (float(fields["cpu_pct"]), float(fields["presented_fps"]))
            elif w and w[0] == "rss_kb":
                peak = int(w[1])
        bare, bare_peak = {}, 0
        for name, _, _ in FLOW:
            if name not in game:
                continue
            rate = max(game[name][1], 0.01)
            w = subprocess.run([os.path.join(build, "bench", "bare_sdl"), "paced", os.path.join(tmp, name + ".txt"),
                                str(seconds), f"{rate:.3f}"], check=True, capture_output=True, text=True,
                               env=env).stdout.split()
            fields = dict(zip(w[::2], w[1::2]))
            bare[name] = (float(fields["cpu_pct"]), float(fields["presented_fps"]))
            bare_peak = max(bare_peak, int(fields["rss_kb"]))
    return game, bare, peak / 1024, bare_peak / 1024


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default="build-bench")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--cpu", type=int)
    args = ap.parse_args()
    cpu = args.cpu if args.cpu is not None else max(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {cpu})

    rows = []

    def pair(label, goal, game, bare, unit_fmt=fmt_ms, lower_is_better=True):
        ratio = game / bare if bare > 0 else float("inf")
        rows.append((label, goal, unit_fmt(game), unit_fmt(bare), f"{ratio:.2f}×"))

    hub = run_benchmark(args.build, "hub_bench", args.runs)
    for n in (20, 200, 2000, 5000):
        g, b = hub.get(f"BM_HubDive/{n}"), hub.get(f"BM_BareHubDive/{n}")
        if g and b:
            goal = GOALS.get(f"dive{n}", "")
            pair(f"hub during a dive, {n:,} fish, headless frame (`hub_bench`)", goal, ms(g), ms(b))
    deck = hub.get("BM_HubFrameOnDeck")
    g20 = hub.get("BM_HubDive/20")

    start = run_benchmark(args.build, "start_bench", args.runs)
    if "BM_StartHeadless" in start and "BM_BareStartHeadless" in start:
        pair("start to the end of the first headless frame (`start_bench`)", GOALS["startHeadless"],
             ms(start["BM_StartHeadless"]), ms(start["BM_BareStartHeadless"]))
    if "BM_StartHeadless" in start and "BM_StartHeadlessAgain" in start:
        g, b = ms(start["BM_StartHeadless"]), ms(start["BM_StartHeadlessAgain"])
        rows.append(("a first launch's headless start, beside a later launch's (`start_bench`)", GOALS["firstLaunch"],
                     fmt_ms(g), fmt_ms(b) + " (a later launch)", f"{g / b:.2f}×"))
    if "BM_StartWindow" in start and "BM_BareStartWindow" in start:
        pair("start to the first presented frame, window (`start_bench`)", GOALS["startWindow"],
             ms(start["BM_StartWindow"]), ms(start["BM_BareStartWindow"]))
    else:
        rows.append(("start to the first presented frame, window (`start_bench`)", GOALS["startWindow"],
                     "no display", "", ""))

    win = window_figures(args.build, args.runs)
    if win:
        g, b = win["fps"]
        rows.append(("window, hub dive at 1280×720, default renderer, vsync off (`window_bench`)", GOALS["fps"],
                     f"{g:.1f} fps", f"{b:.1f} fps (bare replay of the same frame)", f"{g / b:.2f}×"))
        g, b = win["rss"]
        rows.append(("peak resident memory, window, hub (`window_bench`)", GOALS["rss"], f"{g:.0f} MB",
                     f"{b:.0f} MB (bare replay, same textures)", f"{g / b:.2f}×"))
    else:
        rows.append(("window frame rate and peak memory (`window_bench`)", "", "no display", "", ""))

    flow = flow_figures(args.build)
    if flow:
        game, bare, peak, bare_peak = flow
        for name, what, kind in FLOW:
            if name not in game or name not in bare:
                continue
            (gc, gp), (bc, bp) = game[name], bare[name]
            rows.append((f"window at 60 Hz, {what} (`window_bench flow`)", GOALS[kind],
                         f"{gc:.1f} % CPU, {gp:.1f} presented/s",
                         f"{bc:.1f} % CPU, {bp:.1f} presented/s (bare loop, same frame, same rate)",
                         f"{gc / bc:.2f}×" if bc > 0 else ""))
        rows.append(("peak resident memory, window, the flow start → menu → boat → dive → fish table (`window_bench flow`)",
                     GOALS["flowRss"], f"{peak:.0f} MB", f"{bare_peak:.0f} MB (bare loop, the largest screen's textures)",
                     f"{peak / bare_peak:.2f}×"))

    scaling = run_benchmark(args.build, "scaling_bench", args.runs)
    allocs = []
    # Steady play as tests/alloc holds it (its school is not restocked); hub_bench's spawner
    # replaces each fish caught, and a fish built from its template allocates by nature.
    test = os.path.join(args.build, "tests", "frame_allocation_tests")
    if os.path.exists(test):
        ok = subprocess.run([test, "--gtest_filter=*HubDive*"], capture_output=True).returncode == 0
        allocs.append("hub dive 20, 200 and 2,000 fish " + ("0 (`tests/alloc`)" if ok else "over 0 (`tests/alloc` fails)"))
    for n in (20, 2000):
        g = hub.get(f"BM_HubDive/{n}")
        if g:
            allocs.append(f"`hub_bench` {n:,} fish, caught fish replaced, {g['counters'].get('allocs/frame', float('nan')):.3g}")
    if deck:
        allocs.append(f"on deck {deck['counters'].get('allocs/frame', float('nan')):g}")
    table = scaling.get("BM_FishTableFrame")
    if table:
        allocs.append(f"fish table {table['counters'].get('allocs/frame', float('nan')):g}")
    bare20 = hub.get("BM_BareHubDive/20")
    rows.append(("heap allocations per frame, steady state (counting operator new)", GOALS["allocs"],
                 ", ".join(allocs), f"{bare20['counters'].get('allocs/frame', 0):g}" if bare20 else "", ""))

    if deck:
        rows.append(("hub on deck, 20 fish, headless frame (`hub_bench`)", "", fmt_ms(ms(deck)), "", ""))
    # Their bare sides are an empty frame, not the same work in plain code: no ratio is shown.
    if table:
        rows.append(("fish table: a tuna's 40 scales, the knife moving (`scaling_bench`)", "≤ 0.1 ms",
                     fmt_ms(ms(table)), "", ""))
    feeding = run_benchmark(args.build, "feeding_bench", args.runs)
    if "BM_HubFrameFeeding" in feeding:
        rows.append(("hub feeding: a customer eating, a chunk and a bag in flight (`feeding_bench`)", "≤ 0.1 ms",
                     fmt_ms(ms(feeding["BM_HubFrameFeeding"])), "", ""))
    anim = run_benchmark(args.build, "anim_bench", args.runs)
    if "BM_ThousandAnimatedCharacters" in anim and "BM_BareSamplingLoop" in anim:
        pair("1,000 animated characters, headless frame (`anim_bench`)", "≤ 1 ms",
             ms(anim["BM_ThousandAnimatedCharacters"]), ms(anim["BM_BareSamplingLoop"]))

    print(f"Pinned to processor {cpu}; medians of {args.runs} interleaved runs.\n")
    print("| what | goal | game | bare baseline, same run | ratio |")
    print("|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    sys.exit(main())
