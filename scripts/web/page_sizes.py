#!/usr/bin/env python3
"""Sizes of the web page, compressed as a server or a platform's package would (gzip -9):
the first package (everything the page fetches before the game's first frame) and the whole.

    python3 scripts/web/page_sizes.py [build-web/web]

Prints one JSON line: {"firstPackage": {"bytes": .., "gzip": ..}, "whole": {...}, "files": {...}}."""
import gzip
import json
import pathlib
import sys

# Fetched before the first frame: the page, the program, its preloaded data and the simulated
# host's settings. Everything else (the typeface for host texts, content packages) comes later.
FIRST = ("index.html", "page.css", "page.js", "sim_host.js", "deckhand.js", "deckhand.wasm", "deckhand.data",
         "host/sim.json", "host/channel.json", "host/privacy.txt")


def main():
    web = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web/web")
    files = {}
    for path in sorted(p for p in web.rglob("*") if p.is_file()):
        data = path.read_bytes()
        files[path.relative_to(web).as_posix()] = {"bytes": len(data), "gzip": len(gzip.compress(data, 9))}
    missing = [f for f in FIRST if f not in files]
    if missing:
        sys.exit(f"page_sizes: {web} lacks {', '.join(missing)}: run scripts/build-web.sh")

    def total(names):
        return {k: sum(files[n][k] for n in names) for k in ("bytes", "gzip")}

    print(json.dumps({"firstPackage": total(FIRST), "whole": total(files), "files": files}))


if __name__ == "__main__":
    main()
