#!/usr/bin/env python3
"""Writes the fish table's scaling bodies, assets/prefabs/Scaling/<Fish>.json.

Each body is the fish drawn large (Sprites/fish/table/<Fish>, made by make_art.py) with a direct
child "scales" holding the scales in overlapping rows over the fish's flank: every scale is an
instance of Prefabs/Scaling/Scale. Rows follow an ellipse fitted to the body (head and tail
left bare); the scale nearer the head lies on top, as on a real fish. The number of scales
differs by kind, so each kind has its own largest value. Run again after changing the table below.

"Fish" is the shared body a fish record names when it has no body of its own
(docs/adding-a-fish.md): it has no picture, the record's "tableSprite" is drawn on its "Body", so
that picture must be 880 x 400 pixels with the fish's flank over the ellipse below.

Usage: python3 scripts/make_scaling_bodies.py
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "prefabs", "Scaling")

ZOOM = 4      # the table pictures are the swimming pictures at four times the size
PPU = 100     # pixels per world unit
SCALE_PX = 48 # the scale picture's size

# name: picture size (px at zoom 1), body ellipse as fractions of the picture (cx, cy, rx, ry),
# rows, scales in all.
FISH = {
    "Sardine": ((200, 90), (0.50, 0.50, 0.25, 0.19), 3, 20),
    "Clownfish": ((180, 120), (0.50, 0.52, 0.23, 0.25), 4, 24),
    "Puffer": ((180, 170), (0.49, 0.55, 0.27, 0.25), 5, 28),
    "Salmon": ((260, 110), (0.52, 0.52, 0.27, 0.17), 4, 34),
    "Tuna": ((320, 150), (0.52, 0.52, 0.26, 0.19), 5, 40),
    "Anglerfish": ((220, 150), (0.50, 0.58, 0.27, 0.24), 5, 36),
    "Fish": ((220, 100), (0.54, 0.52, 0.27, 0.19), 4, 24),
}
SHARED = "Fish"  # no picture of its own


def row_widths(rows, ry):
    """Half-width of the ellipse (as a share of rx) at the centre line of each row."""
    out = []
    for r in range(rows):
        y = -ry + (r + 0.5) * (2 * ry / rows)
        out.append(math.sqrt(max(0.0, 1 - (y / ry) ** 2)))
    return out


def spread(total, weights):
    """Splits `total` scales over the rows in proportion to their width, at least 2 a row."""
    counts = [max(2, round(total * w / sum(weights))) for w in weights]
    while sum(counts) > total:
        counts[counts.index(max(counts))] -= 1
    while sum(counts) < total:
        counts[weights.index(max(weights))] += 1
    return counts


def body(name, size, ellipse, rows, total):
    w, h = size
    cx, cy, rx, ry = ellipse
    wu, hu = w * ZOOM / PPU, h * ZOOM / PPU  # the picture in world units
    ex, ey = (cx - 0.5) * wu, (0.5 - cy) * hu  # ellipse centre, y up
    erx, ery = rx * wu, ry * hu
    weights = row_widths(rows, ery)
    counts = spread(total, weights)
    row_h = 2 * ery / rows
    scales = []
    index = 0
    for r, (k, share) in enumerate(zip(counts, weights)):
        y = ey + ery - (r + 0.5) * row_h
        half = erx * share
        step = 2 * half / k
        # Every other row shifts half a scale, like tiles on a roof.
        shift = (step / 2 if r % 2 else 0) - step / 4
        size_u = max(step, row_h) * 1.45
        s = round(size_u / (SCALE_PX / PPU), 3)
        for i in range(k):
            x = ex - half + (i + 0.5) * step + shift
            index += 1
            column = int(round((x - (ex - erx)) / (2 * erx) * 40))
            scales.append({
                "template": "Prefabs/Scaling/Scale",
                "name": f"Scale{index:02d}",
                "position": [round(x, 3), round(y, 3)],
                "scale": [s, s],
                "settings": {"SpriteRenderer": {"sortingOrder": 20 + column}},
            })
    assert index == total, (name, index, total)
    picture = {"type": "SpriteRenderer", "sortingOrder": 10}
    if name != SHARED:
        picture = {"type": "SpriteRenderer", "sprite": f"Sprites/fish/table/{name}", "sortingOrder": 10}
    if name == SHARED:
        comment = (f"The shared body of the fish table for a fish record without one of its own: {total} scales "
                   "over the flank in the direct child \"scales\"; the record's tableSprite (880 x 400 px) is drawn "
                   "on \"Body\". Written by scripts/make_scaling_bodies.py.")
    else:
        comment = (f"The {name.lower()} on the fish table: the fish drawn large with {total} scales over its "
                   "flank in the direct child \"scales\". Written by scripts/make_scaling_bodies.py.")
    return {
        "comment": comment,
        "name": f"{name}Body",
        "children": [
            {"name": "Body", "components": [picture]},
            {"name": "scales", "children": scales},
        ],
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (size, ellipse, rows, total) in FISH.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(body(name, size, ellipse, rows, total), f, indent=1, ensure_ascii=False)
            f.write("\n")
    print(f"make_scaling_bodies: wrote {len(FISH)} bodies to {OUT}")


if __name__ == "__main__":
    main()
