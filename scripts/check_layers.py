#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

    check_layers.py [ROOT]     (default: the repository this script lives in)

The layers, lowest first. A folder may include its own headers and those of any folder listed
before it; the engine includes nothing of the game. Tests, benchmarks and fuzzers sit on top.
"""
import pathlib
import re
import sys

LAYERS = [
    "engine",
    "core",
    "host",
    "animation",
    "fishing",
    "scaling",
    "feeding",
    "hub",
    "ui",
    "flow",
    "app",
    "tests",
    "bench",
    "fuzz",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path: str):
    top = path.split("/", 1)[0]
    return top if top in LAYERS else None


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    rank = {name: i for i, name in enumerate(LAYERS)}
    faults = []
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        own = layer_of(relative)
        if own is None:
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is not None and rank[target] > rank[own]:
                faults.append(f"{relative}:{number}: {own}/ includes {match.group(1)} from {target}/, a layer above")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} upward include{'s' if len(faults) != 1 else ''}; "
              f"allowed order (lowest first): {' < '.join(LAYERS)}")
        return 1
    print("check_layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
