#!/usr/bin/env python3
"""Builds the sample content package assets/packages/NightSea.zip.

The package's data is kept unpacked in assets/packages/NightSea/ (its manifest, the scene
scenes/NightSea.json); this script draws the package's own pictures there (a night sky, a moon,
a dark sea) as SVG under scripts/art/packages/ and PNG under the package's sprites/, then zips
the folder. The archive is the same bytes on every run: entries sorted, fixed times.

Needs: librsvg2-bin (rsvg-convert), like scripts/make_art.py.
Usage: python3 scripts/make_sample_package.py [--zip-only]
"""

import os
import random
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art as art  # noqa: E402  (the shared SVG helpers and palette)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACKAGE_DIR = os.path.join(ROOT, "assets", "packages", "NightSea")
ARCHIVE = os.path.join(ROOT, "assets", "packages", "NightSea.zip")
SVG_DIR = os.path.join(ROOT, "scripts", "art", "packages")
FIXED_TIME = (2026, 1, 1, 0, 0, 0)


def night_sky(doc):
    W, H = 1024, 512
    doc.add(art.rect(0, 0, W, H, doc.linear([(0, "#050b1e"), (0.6, "#0d1f45"), (1, "#1c3563")])))
    rng = random.Random(7)
    for _ in range(120):
        x, y = rng.uniform(0, W), rng.uniform(0, H * 0.85)
        r = rng.choice((1.2, 1.6, 2.2, 3.0))
        doc.add(art.circle(x, y, r, "#fdf6d8", opacity=round(rng.uniform(0.45, 1.0), 2)))


def moon(doc):
    doc.add(art.circle(128, 128, 120, doc.radial([(0, "#fff6d5", 0.35), (1, "#fff6d5", 0)])))
    doc.add(art.circle(128, 128, 72, "#fdf0c4", **art.ol(4, "#c9b77e")))
    for (x, y, r) in ((104, 110, 14), (150, 150, 10), (140, 96, 7)):
        doc.add(art.circle(x, y, r, "#e9d9a4"))


def night_water(doc):
    W, H = 512, 512
    doc.add(art.rect(0, 0, W, H, doc.linear([(0, "#1d3b66"), (0.3, "#112a4d"), (1, "#040c1c")])))
    for (y, amp, per, op, sw) in ((30, 4, 256, 0.3, 3), (80, 5, 512, 0.2, 3), (150, 4, 128, 0.12, 2.5),
                                  (260, 6, 256, 0.08, 2)):
        pts = art.wave_points(-64, W + 64, y, amp, per, step=8)
        doc.add(art.path(art.smooth(pts, closed=False), "none", stroke="#fdf0c4", stroke_width=sw, opacity=op))


PICTURES = [
    ("world/NightSky", 1024, 512, night_sky),
    ("world/Moon", 256, 256, moon),
    ("world/NightWater", 512, 512, night_water),
]


def draw():
    os.makedirs(SVG_DIR, exist_ok=True)
    for rel, w, h, fn in PICTURES:
        doc = art.Doc(w, h)
        fn(doc)
        svg_path = os.path.join(SVG_DIR, rel.replace("/", "_") + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(doc.text())
        art.render(svg_path, os.path.join(PACKAGE_DIR, "sprites", rel + ".png"), w, h)


def pack():
    names = []
    for folder, _, files in os.walk(PACKAGE_DIR):
        for name in files:
            names.append(os.path.relpath(os.path.join(folder, name), PACKAGE_DIR).replace(os.sep, "/"))
    with zipfile.ZipFile(ARCHIVE, "w", zipfile.ZIP_DEFLATED) as z:
        for name in sorted(names):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o100644 << 16  # a plain file
            with open(os.path.join(PACKAGE_DIR, name), "rb") as f:
                z.writestr(info, f.read())
    print(f"make_sample_package: wrote {len(names)} files to {os.path.relpath(ARCHIVE, ROOT)}")


def main(argv):
    if "--zip-only" not in argv:
        draw()
    pack()


if __name__ == "__main__":
    main(sys.argv)
