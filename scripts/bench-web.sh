#!/usr/bin/env bash
# The web rows of the README's Speed table, beside the desktop's figures of the same run:
#   bash scripts/bench-web.sh
# Builds the page when build-web/ has none (scripts/build-web.sh) and the desktop's
# hub_dive_timing in build-bench/ (DECKHAND_BENCH_BUILD), then measures: the page's sizes
# (gzip -9), page start to the first frame on loopback and frames a second on the boat during a
# dive at 1560x720 and 720x1560 CSS pixels (tests/web/play_test.js in headless chromium), and the
# hub dive's headless frame time in WebAssembly and natively (bench/hub_dive_timing.cpp, the
# desktop's pinned to processor DECKHAND_BENCH_CPU, default 3). Prints Markdown rows.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${DECKHAND_JOBS:-6}
bench=${DECKHAND_BENCH_BUILD:-build-bench}
cpu=${DECKHAND_BENCH_CPU:-3}
out=build-web/web-bench
[ -f build-web/web/index.html ] && [ -f build-web/bench/hub_dive_timing.js ] || bash scripts/build-web.sh
[ -f "$bench/CMakeCache.txt" ] || cmake -S . -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDECKHAND_BENCH=ON >/dev/null
cmake --build "$bench" --target hub_dive_timing -j"$jobs" >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
mkdir -p "$out"
python3 scripts/web/page_sizes.py build-web/web >"$out/sizes.json"
node tests/web/play_test.js build-web/web "$out" >/dev/null
taskset -c "$cpu" "$bench/bench/hub_dive_timing" >"$out/native.txt"
node tests/web/hub_dive_timing.js build-web/bench >"$out/wasm.txt"
python3 - "$out" <<'PY'
import json, re, sys
out = sys.argv[1]
sizes = json.load(open(f"{out}/sizes.json"))
play = json.load(open(f"{out}/figures.json"))
def timing(name):
    return {int(m[1]): float(m[2]) for m in re.finditer(r"hub dive, (\d+) fish: ([\d.]+) ms", open(f"{out}/{name}").read())}
native, wasm = timing("native.txt"), timing("wasm.txt")
mb = lambda n: f"{n / 1e6:.2f} MB"
f, w = sizes["firstPackage"], sizes["whole"]
print(f"| web: first package, before the first frame (gzip -9) | ≤ 4 MB | {mb(f['gzip'])} ({mb(f['bytes'])} uncompressed) |  |  |")
print(f"| web: the whole page with what comes later (gzip -9) | ≤ 20 MB | {mb(w['gzip'])} ({mb(w['bytes'])} uncompressed) |  |  |")
print(f"| web: page start to the first frame, loopback, headless chromium |  | {play['firstFrameMs']:.0f} ms |  |  |")
print(f"| web: boat during a dive, 1560×720 CSS pixels, headless chromium (SwiftShader) |  | {play['landscapeDiveFps']} fps |  |  |")
print(f"| web: boat during a dive, 720×1560 CSS pixels (the game in a 720×405 band) |  | {play['portraitDiveFps']} fps |  |  |")
for fish in sorted(wasm):
    if fish in native:
        print(f"| hub dive, {fish} fish, headless frame: WebAssembly in chromium against native (`hub_dive_timing`) |  | "
              f"{wasm[fish]:.3f} ms | {native[fish]:.3f} ms native | {wasm[fish] / native[fish]:.2f}× |")
PY
