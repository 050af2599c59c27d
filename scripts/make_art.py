#!/usr/bin/env python3
"""Draws Deckhand's sprites, backdrops and UI art.

Every picture is written as SVG text to scripts/art/ (kept so the art can be touched up by
hand) and rendered to PNG under assets/sprites/. Random details use fixed seeds, so a
second run gives the same files.

Needs: librsvg2-bin (rsvg-convert). Only this generator needs it, not the game build.
Usage: python3 scripts/make_art.py [sprites_dir] [svg_dir]
"""

import math
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES_DIR = os.path.join(ROOT, "assets", "sprites")
SVG_DIR = os.path.join(ROOT, "scripts", "art")

# ---------------------------------------------------------------- palette

NAVY = "#0b2a45"
NAVY2 = "#0e3a5c"
PANEL_NAVY = "#12324f"
TEAL = "#2a9d8f"
TEAL_DARK = "#1d6f65"
SEA = "#2a7fb0"
SEA2 = "#3b8fc4"
SAND = "#f6e7c1"
SAND_DARK = "#e3cb93"
ORANGE = "#f59e2b"
ORANGE_DARK = "#c9761a"
CORAL = "#e76f51"
CORAL_DARK = "#b94f36"
YELLOW = "#ffd166"
YELLOW_DARK = "#eab34a"
WHITE = "#ffffff"
WOOD = "#c98a4b"
WOOD_DARK = "#a56a36"
WOOD_LIGHT = "#e2ab6a"
SKIN = "#f7c9a0"
SKIN_DARK = "#e3a87c"
STEEL = "#dfe8ef"
STEEL_DARK = "#93a9bb"
ROCK = "#6f8799"
ROCK_DARK = "#556d7f"
ROCK_LIGHT = "#9bb2c2"

OUTLINE_W = 4


# ---------------------------------------------------------------- svg helpers

def n(v):
    """Short number text: one decimal at most, no trailing '.0'."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def pt(p):
    return f"{n(p[0])},{n(p[1])}"


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        key = k.rstrip("_").replace("_", "-")
        out.append(f'{key}="{n(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def el(tag, **a):
    return f"<{tag} {attrs(a)}/>"


def g(content, **a):
    if isinstance(content, (list, tuple)):
        content = "".join(content)
    return f"<g {attrs(a)}>{content}</g>"


def ol(w=OUTLINE_W, c=NAVY):
    """Stroke attributes for the house outline."""
    return dict(stroke=c, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def circle(cx, cy, r, fill, **a):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **a)


def ellipse(cx, cy, rx, ry, fill, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **a)


def rect(x, y, w, h, fill, rx=0, **a):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, fill=fill, **a)


def path(d, fill, **a):
    return el("path", d=d, fill=fill, **a)


def poly(points, closed=True):
    d = "M" + " L".join(pt(p) for p in points)
    return d + ("Z" if closed else "")


def smooth(points, closed=True, t=1 / 6):
    """Catmull-Rom curve through the points, as cubic Bezier path data."""
    m = len(points)
    d = "M" + pt(points[0])
    last = m if closed else m - 1
    for i in range(last):
        p0 = points[(i - 1) % m] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % m]
        p3 = points[(i + 2) % m] if (closed or i + 2 < m) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d += f" C{pt(c1)} {pt(c2)} {pt(p2)}"
    return d + ("Z" if closed else "")


def line(x1, y1, x2, y2, stroke, w, **a):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=w,
              stroke_linecap="round", **a)


def wave_points(x0, x1, y, amp, period, phase=0.0, step=8):
    pts = []
    x = x0
    while x <= x1 + 0.01:
        pts.append((x, y + amp * math.sin(2 * math.pi * x / period + phase)))
        x += step
    return pts


class Doc:
    """One SVG picture: collects shared definitions (gradients, clips, masks) and content."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.parts = []
        self.count = 0

    def uid(self, prefix):
        self.count += 1
        return f"{prefix}{self.count}"

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.parts.extend(it)
            else:
                self.parts.append(it)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self.uid("lg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" '
                         f'y2="{n(y2)}"{units}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid("rg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = f' fx="{n(fx)}" fy="{n(fy)}"'
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"'
                         f'{focus}{units}>{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(st):
        off, col = st[0], st[1]
        op = f' stop-opacity="{n(st[2])}"' if len(st) > 2 else ""
        return f'<stop offset="{n(off)}" stop-color="{col}"{op}/>'

    def clip(self, shape):
        cid = self.uid("cp")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f"url(#{cid})"

    def mask(self, content):
        """Luminance mask: white keeps, black cuts."""
        mid = self.uid("mk")
        self.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" '
                         f'width="{self.w}" height="{self.h}">{content}</mask>')
        return f"url(#{mid})"

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<defs>\n' + "\n".join(self.defs) +
                "\n</defs>\n" + "\n".join(self.parts) + "\n</svg>\n")


# ---------------------------------------------------------------- shared pieces

def eye(cx, cy, r, look=1.0):
    """Round cartoon eye; look shifts the pupil along +x (1) or -x (-1)."""
    return "".join([
        circle(cx, cy, r, WHITE, **ol(max(2, r * 0.3))),
        circle(cx + r * 0.25 * look, cy + r * 0.05, r * 0.58, NAVY),
        circle(cx + r * 0.05 * look, cy - r * 0.25, r * 0.22, WHITE),
    ])


def cloud(cx, cy, s, fill=WHITE, shade="#d6ecf7"):
    """A flat puffy cloud with a soft underside, s = scale (1 = about 260 px wide)."""
    bumps = [(-80, 8, 44), (-30, -18, 56), (32, -30, 62), (86, 0, 46), (0, 14, 50)]

    def body(col, dy):
        items = [circle(cx + bx * s, cy + (by + dy) * s, br * s, col) for bx, by, br in bumps]
        items.append(rect(cx - 110 * s, cy + (0 + dy) * s, 220 * s, 46 * s, col, rx=23 * s))
        return "".join(items)

    return body(shade, 8) + body(fill, 0)


def gull(x, y, s, col=NAVY):
    d = (f"M{n(x - 22 * s)},{n(y)} Q{n(x - 11 * s)},{n(y - 12 * s)} {n(x)},{n(y + 2 * s)} "
         f"Q{n(x + 11 * s)},{n(y - 12 * s)} {n(x + 22 * s)},{n(y)}")
    return path(d, "none", stroke=col, stroke_width=max(2.5, 4 * s), stroke_linecap="round",
                stroke_linejoin="round")


def rod(x1, y1, x2, y2, w, col, outline=OUTLINE_W - 1):
    """A stroke with a navy outline around it."""
    return (line(x1, y1, x2, y2, NAVY, w + 2 * outline) + line(x1, y1, x2, y2, col, w))


def fish_silhouette(cx, cy, length, facing=1, col=NAVY, opacity=0.35):
    L = length
    h = L * 0.32
    body = (f"M{n(cx + L * 0.5 * facing)},{n(cy)} "
            f"Q{n(cx + L * 0.1 * facing)},{n(cy - h)} {n(cx - L * 0.3 * facing)},{n(cy - h * 0.12)} "
            f"L{n(cx - L * 0.5 * facing)},{n(cy - h * 0.7)} L{n(cx - L * 0.45 * facing)},{n(cy)} "
            f"L{n(cx - L * 0.5 * facing)},{n(cy + h * 0.7)} L{n(cx - L * 0.3 * facing)},{n(cy + h * 0.12)} "
            f"Q{n(cx + L * 0.1 * facing)},{n(cy + h)} {n(cx + L * 0.5 * facing)},{n(cy)}Z")
    return path(body, col, opacity=opacity, stroke_linejoin="round")


# ---------------------------------------------------------------- boat

DECK_Y = 152  # 62% of the 400 px height, counted from the bottom

HULL_D = ("M26,152 L1128,152 C1150,152 1172,140 1190,112 C1196,150 1180,250 1130,320 "
          "C1096,366 1050,384 990,384 L210,384 C130,384 82,348 60,290 L26,152Z")


def boat(doc):
    """The fishing boat in its own 1200x400 space; the deck top is at y = DECK_Y."""
    out = []
    # Railing behind everything that stands on deck.
    top_y, mid_y = 100, 126
    posts = list(range(352, 1130, 62))
    out.append(rod(340, top_y, 1150, top_y - 6, 5, WHITE))
    out.append(rod(340, mid_y, 1150, mid_y - 4, 4, WHITE))
    for x in posts:
        yt = top_y - 6 * (x - 340) / 810
        out.append(rod(x, yt, x, DECK_Y, 5, WHITE))
    # Pennant on the bow.
    out.append(rod(1150, 150, 1150, 44, 5, WHITE))
    out.append(path("M1150,46 L1108,58 L1150,72Z", CORAL, **ol(3)))
    out.append(circle(1150, 42, 6, YELLOW, **ol(3)))
    # Life ring hanging on the railing.
    out.append(path("M742,100 L760,110 L778,100", "none", **ol(3)))
    out.append(circle(760, 128, 21, "none", stroke=NAVY, stroke_width=17))
    out.append(circle(760, 128, 21, "none", stroke=WHITE, stroke_width=10))
    out.append(circle(760, 128, 21, "none", stroke=CORAL, stroke_width=10,
                      stroke_dasharray=f"{n(2 * math.pi * 21 / 8)}", transform="rotate(22 760 128)"))

    # Wheelhouse.
    out.append(rect(132, 2, 8, 26, NAVY))
    out.append(circle(136, 6, 7, YELLOW, **ol(3)))
    out.append(rect(282, 4, 22, 26, NAVY2, rx=3, **ol(3)))
    out.append(rect(278, 2, 30, 7, NAVY2, rx=3, **ol(3)))
    out.append(rect(74, 36, 256, 120, SAND, rx=10, **ol()))
    out.append(rect(74, 120, 256, 14, SAND_DARK))
    out.append(rect(74, 36, 256, 120, "none", rx=10, **ol()))
    out.append(rect(58, 24, 288, 22, CORAL, rx=10, **ol()))
    out.append(rect(66, 28, 272, 5, WHITE, rx=2.5, opacity=0.35))
    # Windows and door.
    for wx in (96, 172):
        out.append(rect(wx, 60, 62, 46, "#bfe5f5", rx=9, **ol(3.5)))
        out.append(path(f"M{wx + 12},100 L{wx + 40},64 L{wx + 52},64 L{wx + 24},100Z", WHITE,
                        opacity=0.7))
    out.append(rect(256, 58, 54, 96, TEAL, rx=8, **ol(3.5)))
    out.append(circle(283, 84, 13, "#bfe5f5", **ol(3)))
    out.append(circle(299, 116, 4, YELLOW, **ol(2)))

    # Hull with stripes clipped to its shape.
    hull_clip = doc.clip(path(HULL_D, "#000"))
    out.append(path(HULL_D, WOOD))
    stripes = []
    for y in (206, 246, 286):
        stripes.append(line(0, y, 1200, y, WOOD_DARK, 3))
    stripes.append(rect(0, 152, 1200, 14, WOOD_LIGHT))
    stripes.append(rect(0, 166, 1200, 22, TEAL))
    stripes.append(rect(0, 188, 1200, 5, TEAL_DARK))
    stripes.append(rect(0, 318, 1200, 10, WHITE))
    stripes.append(rect(0, 328, 1200, 80, CORAL))
    stripes.append(rect(0, 350, 1200, 60, CORAL_DARK, opacity=0.35))
    for px in range(150, 1100, 140):  # plank butt joints
        stripes.append(line(px, 210, px, 242, WOOD_DARK, 3))
        stripes.append(line(px + 70, 250, px + 70, 282, WOOD_DARK, 3))
    out.append(g(stripes, clip_path=hull_clip))
    out.append(line(30, 166, 1160, 166, NAVY, 3))
    out.append(path(HULL_D, "none", **ol()))
    # Portholes.
    for px in (470, 640, 810, 980):
        out.append(circle(px, 226, 15, SAND, **ol(3.5)))
        out.append(circle(px, 226, 9, "#bfe5f5", **ol(2.5)))
        out.append(path(f"M{px - 5},{226 + 2} L{px + 2},{226 - 5}", "none",
                        stroke=WHITE, stroke_width=3, stroke_linecap="round"))
    # Anchor mark on the bow.
    ax, ay = 1085, 250
    out.append(g([
        circle(ax, ay - 26, 6, "none", stroke=SAND, stroke_width=4),
        line(ax, ay - 20, ax, ay + 16, SAND, 5),
        line(ax - 10, ay - 10, ax + 10, ay - 10, SAND, 5),
        path(f"M{ax - 18},{ay + 2} Q{ax - 16},{ay + 22} {ax},{ay + 22} Q{ax + 16},{ay + 22} "
             f"{ax + 18},{ay + 2}", "none", stroke=SAND, stroke_width=5, stroke_linecap="round"),
    ]))
    return "".join(out)


def boat_silhouette(col):
    out = [path(HULL_D, col), rect(74, 36, 256, 120, col, rx=10), rect(58, 24, 288, 22, col, rx=10),
           rect(282, 2, 24, 30, col), rect(132, 0, 8, 28, col)]
    out.append(line(340, 100, 1150, 94, col, 8))
    out.append(line(340, 126, 1150, 122, col, 6))
    for x in range(352, 1130, 62):
        out.append(line(x, 100, x, 152, col, 7))
    out.append(line(1150, 150, 1150, 44, col, 7))
    out.append(path("M1150,46 L1108,58 L1150,72Z", col))
    out.append(line(620, 152, 620, -220, col, 14))
    out.append(line(620, -150, 940, 60, col, 10))
    out.append(line(620, -210, 1150, 44, col, 4))
    out.append(line(620, -210, 300, 20, col, 4))
    out.append(rect(600, -120, 40, 30, col, rx=6))
    return "".join(out)


# ---------------------------------------------------------------- deckhand

# The deckhand's looks (the skin shop's skins, by id): coat, its shade, trousers, boots and hat.
# Hat styles: "souwester" (the fisherman's rain hat), "cap" (a captain's peaked cap) and
# "bandana" (a knotted scarf).
DECKHAND_LOOKS = [
    dict(coat=YELLOW, coat_dark=YELLOW_DARK, cuff_far="#d29b34", pants=SEA, pants_far="#22679a",
         boot=CORAL, boot_far=CORAL_DARK, hat="souwester", hat_col=YELLOW, hat_dark=YELLOW_DARK),
    dict(coat=CORAL, coat_dark=CORAL_DARK, cuff_far="#9c4330", pants=NAVY2, pants_far="#0a2740",
         boot="#3d3d3d", boot_far="#262626", hat="souwester", hat_col=CORAL, hat_dark=CORAL_DARK),
    dict(coat="#5fae5a", coat_dark="#3f8a3d", cuff_far="#357535", pants="#6b5a3e", pants_far="#51432d",
         boot=YELLOW, boot_far=YELLOW_DARK, hat="souwester", hat_col="#5fae5a", hat_dark="#3f8a3d"),
    dict(coat=NAVY2, coat_dark="#082238", cuff_far="#071d30", pants="#dfe8ef", pants_far="#b9c7d3",
         boot="#5b3a22", boot_far="#432a18", hat="cap", hat_col=WHITE, hat_dark="#d6dde3",
         buttons=YELLOW),
    dict(coat="#3a3f4a", coat_dark="#262a32", cuff_far="#1f232a", pants="#8c2f2a", pants_far="#6c2420",
         boot="#2b2b2b", boot_far="#1a1a1a", hat="bandana", hat_col="#d9443a", hat_dark="#a52d25",
         buttons=YELLOW),
]


def deckhand(leg_near, leg_far, arm_near, arm_far, bob=0.0, lift_near=0.0, lift_far=0.0, look=None):
    """Deckhand in a 160x260 box facing right. Angles in degrees, negative swings forward."""
    look = look or DECKHAND_LOOKS[0]
    hip = (80, 176 + bob)
    shoulder = (84, 116 + bob)

    def leg(angle, lift, near):
        pants = look["pants"] if near else look["pants_far"]
        boot = look["boot"] if near else look["boot_far"]
        sole = NAVY2
        parts = [
            rect(-12, -8, 24, 64, pants, rx=11, **ol(3.5)),
            path("M-14,50 L12,50 Q14,50 14,54 L14,60 L24,62 Q32,64 32,72 L32,74 L-14,74Z", boot,
                 **ol(3.5)),
            rect(-14, 72, 46, 6, sole, rx=3, **ol(2.5)),
            line(-10, 56, 10, 56, WHITE, 3, opacity=0.5),
        ]
        return g(parts, transform=f"translate({n(hip[0])},{n(hip[1] - lift)}) rotate({n(angle)})")

    def arm(angle, near):
        coat = look["coat"] if near else look["coat_dark"]
        parts = [
            rect(-11, -8, 22, 56, coat, rx=11, **ol(3.5)),
            rect(-11, 38, 22, 9, look["coat_dark"] if near else look["cuff_far"], rx=4, **ol(3)),
            circle(0, 56, 10, SKIN, **ol(3.5)),
        ]
        return g(parts, transform=f"translate({n(shoulder[0])},{n(shoulder[1])}) rotate({n(angle)})")

    body = []
    body.append(arm(arm_far, False))
    body.append(leg(leg_far, lift_far, False))
    body.append(leg(leg_near, lift_near, True))
    up = []
    # Raincoat.
    coat_d = ("M60,112 Q62,98 78,97 L104,97 Q118,99 120,112 L126,190 Q127,202 115,202 "
              "L57,202 Q45,202 47,190Z")
    up.append(path(coat_d, look["coat"]))
    up.append(path("M60,112 Q62,98 78,97 L80,97 Q70,140 66,202 L57,202 Q45,202 47,190Z",
                   look["coat_dark"], opacity=0.8))
    up.append(path(coat_d, "none", **ol()))
    up.append(line(114, 108, 119, 198, NAVY, 3))
    for by in (126, 152, 178):
        up.append(circle(110 + (by - 108) * 0.04, by, 4, look.get("buttons", NAVY2)))
    up.append(rect(72, 158, 28, 20, "none", rx=5, **ol(3)))
    up.append(line(72, 166, 100, 166, NAVY, 3))
    up.append(path("M70,101 Q92,116 116,101 L112,93 Q92,104 74,93Z", look["coat_dark"], **ol(3)))
    # Head.
    up.append(path("M60,64 Q58,88 74,96 L78,74Z", "#7a4a2a", **ol(3)))
    up.append(circle(92, 66, 32, SKIN, **ol()))
    up.append(ellipse(84, 72, 7, 9, SKIN, **ol(3)))
    up.append(path("M84,67 Q88,72 84,77", "none", **ol(2.5)))
    up.append(circle(104, 78, 6.5, CORAL, opacity=0.45))
    up.append(ellipse(109, 63, 4.2, 5.8, NAVY))
    up.append(circle(110.5, 60.5, 1.6, WHITE))
    up.append(path("M103,53 Q109,49 115,53", "none", **ol(3)))
    nose = "M121,62 Q131,63 131,71 Q131,78 121,78"
    up.append(path(nose, SKIN))
    up.append(path(nose, "none", **ol(3.5)))
    up.append(path("M105,84 Q113,90 121,83", "none", **ol(3)))
    up += hat_parts(look)
    body.append(g(up, transform=f"translate(0,{n(bob)})"))
    body.append(arm(arm_near, True))
    return "".join(body)


def hat_parts(look):
    col, dark = look["hat_col"], look["hat_dark"]
    out = []
    if look["hat"] == "cap":
        # Captain's cap: a white crown, a black band with a gold badge and a peak to the front.
        out.append(path("M58,48 Q56,26 92,24 Q128,24 126,44 L124,52 L62,54Z", col, **ol()))
        out.append(path("M62,46 Q94,42 124,44 L124,54 L62,56Z", NAVY, **ol(3)))
        out.append(circle(104, 46, 5, YELLOW, **ol(2)))
        out.append(path("M96,54 L136,54 Q144,56 140,62 L104,62 Q96,60 96,54Z", NAVY, **ol(3)))
        out.append(path("M74,32 Q86,27 98,28", "none", stroke=WHITE, stroke_width=4,
                        stroke_linecap="round", opacity=0.8))
    elif look["hat"] == "bandana":
        # A scarf tied over the head, the knot and its two ends at the back.
        out.append(path("M60,58 Q58,30 92,30 Q124,30 124,56 Q92,48 60,58Z", col, **ol()))
        out.append(path("M62,56 Q92,46 123,54 L124,58 Q92,50 61,60Z", dark, **ol(2.5)))
        for cx, cy in ((78, 40), (96, 36), (110, 44), (88, 48)):
            out.append(circle(cx, cy, 3, WHITE, opacity=0.85))
        out.append(circle(60, 58, 7, dark, **ol(3)))
        out.append(path("M58,60 Q46,70 40,86 L50,84 Q54,72 62,64Z", col, **ol(3)))
        out.append(path("M56,58 Q42,60 34,70 L44,72 Q50,64 60,62Z", dark, **ol(3)))
    else:
        # Sou'wester hat, brim longer at the back.
        out.append(path("M62,54 Q60,23 94,21 Q126,23 124,54Z", col, **ol()))
        out.append(path("M64,46 Q94,40 123,46 L124,54 L62,54Z", dark, **ol(3)))
        out.append(path("M38,70 Q40,52 64,50 L126,49 Q138,49 138,55 Q138,61 128,61 L72,61 "
                        "Q56,62 46,74 Q38,78 38,70Z", col, **ol()))
        out.append(path("M78,30 Q86,25 96,25", "none", stroke=WHITE, stroke_width=4,
                        stroke_linecap="round", opacity=0.7))
    return out


# ---------------------------------------------------------------- fish

def fish_body_d(xt, xn, cy, ht, hb, xp, tw, nose_dy=0):
    """Fish body outline: tail base at xt, nose at xn, widest at xp."""
    L = xn - xt
    ny = cy + nose_dy
    return (f"M{n(xn)},{n(ny)} "
            f"C{n(xn - L * 0.02)},{n(cy - ht * 0.75)} {n(xp + L * 0.18)},{n(cy - ht)} {n(xp)},{n(cy - ht)} "
            f"C{n(xp - L * 0.3)},{n(cy - ht)} {n(xt + L * 0.12)},{n(cy - tw)} {n(xt)},{n(cy - tw)} "
            f"L{n(xt)},{n(cy + tw)} "
            f"C{n(xt + L * 0.12)},{n(cy + tw)} {n(xp - L * 0.3)},{n(cy + hb)} {n(xp)},{n(cy + hb)} "
            f"C{n(xp + L * 0.18)},{n(cy + hb)} {n(xn - L * 0.02)},{n(cy + hb * 0.75)} {n(xn)},{n(ny)}Z")


def forked_tail_d(xt, cy, length, spread, notch=0.55, tw=8):
    x1 = xt - length
    return (f"M{n(xt + 6)},{n(cy - tw)} Q{n(xt - length * 0.5)},{n(cy - spread * 0.45)} "
            f"{n(x1)},{n(cy - spread)} Q{n(x1 + length * 0.25)},{n(cy - spread * 0.3)} "
            f"{n(xt - length * notch)},{n(cy)} Q{n(x1 + length * 0.25)},{n(cy + spread * 0.3)} "
            f"{n(x1)},{n(cy + spread)} Q{n(xt - length * 0.5)},{n(cy + spread * 0.45)} "
            f"{n(xt + 6)},{n(cy + tw)}Z")


def sardine(doc):
    xt, xn, cy = 46, 194, 46
    body_d = fish_body_d(xt, xn, cy, 21, 19, 118, 7, nose_dy=2)
    clip = doc.clip(path(body_d, "#000"))
    out = [
        path("M100,28 L118,8 Q126,14 132,27Z", "#6f9cc4", **ol(3.5)),
        path("M96,64 L106,80 L118,64Z", "#a9c5dc", **ol(3)),
        path(forked_tail_d(xt, cy, 40, 30, tw=7), "#5f8fbd", **ol(3.5)),
        path(body_d, doc.linear([(0, "#2f5f8f"), (0.42, "#5b93c4"), (0.55, "#c9dcea"),
                                 (1, "#f1f6fa")])),
        g([rect(40, 43, 160, 4, "#9fd0e6", opacity=0.8),
           path(smooth([(60, 40), (120, 36), (180, 41)], closed=False), "none",
                stroke=WHITE, stroke_width=3, opacity=0.6)], clip_path=clip),
    ]
    for i, x in enumerate(range(80, 150, 14)):
        out.append(circle(x, 38 + (i % 2), 3, NAVY2, opacity=0.75))
    out += [
        path(body_d, "none", **ol(3.5)),
        path("M158,32 Q166,46 158,60", "none", **ol(3)),
        path("M140,52 Q152,56 150,64 Q140,62 140,52Z", "#8fb3d1", **ol(2.5)),
        eye(173, 42, 8.5),
        path("M188,54 L194,50", "none", **ol(3)),
    ]
    doc.add(out)


def clownfish(doc):
    xt, xn, cy = 42, 172, 62
    body_d = fish_body_d(xt, xn, cy, 38, 34, 108, 13, nose_dy=4)
    clip = doc.clip(path(body_d, "#000"))
    edge = "#1a1a2e"
    out = [
        # Dorsal and belly fins with dark tips.
        path("M64,34 Q80,4 108,10 Q136,12 142,32Z", ORANGE, **ol(3.5)),
        path("M76,24 Q92,10 110,14 Q128,16 134,26", "none", stroke=edge, stroke_width=6,
             stroke_linecap="round", opacity=0.85),
        path("M70,88 Q80,114 100,110 Q112,106 108,90Z", ORANGE, **ol(3.5)),
        path("M80,104 Q92,112 104,104", "none", stroke=edge, stroke_width=5, stroke_linecap="round",
             opacity=0.85),
        # Rounded fan tail.
        path("M48,50 Q22,24 10,40 Q2,62 10,84 Q22,100 48,74Z", ORANGE, **ol(3.5)),
        path("M14,42 Q6,62 14,82", "none", stroke=edge, stroke_width=6, stroke_linecap="round",
             opacity=0.85),
        path(body_d, doc.linear([(0, "#f47a14"), (0.6, ORANGE), (1, "#fbb65a")])),
    ]
    bands = []
    for (x, w, bend) in ((150, 16, 10), (104, 20, 8), (58, 14, 5)):
        d = (f"M{x - w / 2},-10 Q{x - w / 2 - bend},62 {x - w / 2},140 L{x + w / 2},140 "
             f"Q{x + w / 2 - bend},62 {x + w / 2},-10Z")
        bands.append(path(d, WHITE, stroke=edge, stroke_width=3.5))
    bands.append(ellipse(118, 84, 44, 12, WHITE, opacity=0.18))
    out.append(g(bands, clip_path=clip))
    out += [
        path(body_d, "none", **ol(3.5)),
        path("M116,66 Q136,62 136,76 Q126,86 116,66Z", ORANGE, **ol(3)),
        eye(156, 52, 9),
        path("M166,72 Q172,74 174,68", "none", **ol(3)),
    ]
    doc.add(out)


def tuna(doc):
    xt, xn, cy = 72, 312, 78
    body_d = fish_body_d(xt, xn, cy, 46, 42, 184, 8, nose_dy=6)
    clip = doc.clip(path(body_d, "#000"))
    fin = YELLOW
    out = [
        path("M150,38 Q140,6 124,2 Q146,4 178,36Z", fin, **ol(3.5)),
        path("M176,36 Q196,14 236,30 L232,38Z", NAVY2, **ol(3.5)),
        path("M150,116 Q140,144 124,148 Q148,146 178,118Z", fin, **ol(3.5)),
        path(forked_tail_d(xt, cy, 64, 62, notch=0.35, tw=8), "#1c4a7a", **ol(3.5)),
        path(body_d, doc.linear([(0, "#143c66"), (0.45, "#2a5f94"), (0.56, "#b9cfdf"),
                                 (1, "#eef4f8")])),
        g([path(smooth([(80, 80), (150, 70), (240, 66), (300, 72)], closed=False), "none",
                stroke=YELLOW, stroke_width=5, opacity=0.5),
           path(smooth([(90, 60), (170, 48), (250, 52)], closed=False), "none",
                stroke=WHITE, stroke_width=4, opacity=0.25)], clip_path=clip),
    ]
    # Finlets along the back and belly towards the tail.
    for i in range(5):
        x = 84 + i * 13
        yt = cy - 9 - i * 5.5
        yb = cy + 9 + i * 5.2
        out.append(path(f"M{x},{n(yt)} L{x + 4},{n(yt - 11)} L{x + 10},{n(yt - 1)}Z", fin, **ol(2.5)))
        out.append(path(f"M{x},{n(yb)} L{x + 4},{n(yb + 11)} L{x + 10},{n(yb + 1)}Z", fin, **ol(2.5)))
    out += [
        path(body_d, "none", **ol()),
        path("M262,48 Q276,78 262,108", "none", **ol(3.5)),
        path("M236,84 Q200,92 176,112 Q214,106 244,96Z", "#1c4a7a", **ol(3)),
        eye(284, 68, 10),
        path("M300,92 Q306,94 310,88", "none", **ol(3)),
    ]
    doc.add(out)


def puffer(doc, rng):
    cx, cy, r = 96, 90, 60
    out = []
    # Spikes first so the body covers their bases.
    for i in range(22):
        a = 2 * math.pi * i / 22 + 0.1
        if math.cos(a) > 0.55 and abs(math.sin(a)) < 0.5:
            continue  # keep the face clear
        if math.cos(a) < -0.8:
            continue  # tail goes here
        bx, by = cx + math.cos(a) * (r - 4), cy + math.sin(a) * (r - 4)
        tx, ty = cx + math.cos(a) * (r + 11), cy + math.sin(a) * (r + 11)
        px, py = -math.sin(a) * 6, math.cos(a) * 6
        out.append(path(poly([(bx + px, by + py), (tx, ty), (bx - px, by - py)]), YELLOW_DARK,
                        **ol(3)))
    out.append(path("M40,80 Q18,60 10,72 Q6,90 10,108 Q18,120 40,100Z", YELLOW, **ol(3.5)))
    out.append(path("M14,76 L30,90 M14,104 L30,92", "none", **ol(2.5)))
    out.append(path("M80,34 Q88,16 106,20 Q110,30 104,36Z", YELLOW, **ol(3.5)))
    body_d = f"M{cx - r},{cy} A{r},{r} 0 1 1 {cx + r},{cy} A{r},{r} 0 1 1 {cx - r},{cy}Z"
    clip = doc.clip(path(body_d, "#000"))
    spots = [ellipse(cx, cy + r * 0.95, r * 1.05, r * 0.62, "#fff3cf")]
    placed = 0
    while placed < 17:
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.random()) * 0.88 * r
        sx, sy = cx + math.cos(a) * d, cy + math.sin(a) * d
        if sy > cy + 0.3 * r or math.hypot(sx - 128, sy - 72) < 24 or sx > cx + 0.7 * r:
            continue  # keep the belly, eye and mouth clean
        spots.append(circle(sx, sy, rng.uniform(3.5, 6.5), "#c9782c", opacity=0.8))
        placed += 1
    spots.append(path(f"M{cx - 40},{cy - 30} Q{cx - 20},{cy - 54} {cx + 10},{cy - 54}", "none",
                      stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.6))
    out.append(path(body_d, doc.radial([(0, "#ffe08f"), (0.7, YELLOW), (1, "#f6b845")],
                                       cx=0.42, cy=0.35, r=0.7)))
    out.append(g(spots, clip_path=clip))
    out.append(path(body_d, "none", **ol()))
    out.append(path("M112,104 Q90,92 80,104 Q84,120 112,112Z", YELLOW_DARK, **ol(3)))
    out.append(path("M106,106 L88,102 M106,109 L88,112", "none", **ol(2)))
    out.append(eye(128, 72, 15))
    out.append(path("M110,52 Q124,46 138,52", "none", **ol(3)))
    out.append(ellipse(152, 100, 7, 6, CORAL, **ol(3)))
    out.append(circle(132, 96, 5, CORAL, opacity=0.45))
    doc.add(out)


def salmon(doc, rng):
    xt, xn, cy = 58, 250, 56
    body_d = fish_body_d(xt, xn, cy, 30, 27, 150, 9, nose_dy=4)
    clip = doc.clip(path(body_d, "#000"))
    out = [
        path("M132,30 Q140,6 160,8 Q170,14 170,28Z", "#e98a6b", **ol(3.5)),
        path("M88,36 Q92,26 100,30 L100,38Z", "#e98a6b", **ol(3)),
        path("M96,76 Q98,96 114,96 L120,78Z", "#e98a6b", **ol(3)),
        path(forked_tail_d(xt, cy, 46, 34, notch=0.7, tw=9), "#e07a5c", **ol(3.5)),
        path(body_d, doc.linear([(0, "#cf5f48"), (0.35, "#f08a68"), (0.62, "#f8b08e"),
                                 (1, "#fde4d3")])),
    ]
    spots = [path(smooth([(70, 54), (150, 48), (230, 52)], closed=False), "none",
                  stroke="#ffd2bd", stroke_width=4, opacity=0.7)]
    for _ in range(18):
        x = rng.uniform(66, 210)
        y = rng.uniform(cy - 26, cy - 8) + (x - 150) ** 2 / 1500
        spots.append(circle(x, y, rng.uniform(2, 3.4), NAVY2, opacity=0.8))
    out.append(g(spots, clip_path=clip))
    for _ in range(6):
        x = rng.uniform(22, 50)
        y = rng.uniform(cy - 18, cy + 18)
        out.append(circle(x, y, 2.2, NAVY2, opacity=0.7))
    out += [
        path(body_d, "none", **ol(3.5)),
        path("M212,36 Q224,56 212,76", "none", **ol(3)),
        path("M192,64 Q176,68 166,82 Q186,82 198,72Z", "#e98a6b", **ol(3)),
        eye(230, 48, 7.5),
        path("M236,64 Q244,66 248,60", "none", **ol(3)),
    ]
    doc.add(out)


def anglerfish(doc):
    """The anglerfish of the deep floor, 220x150: a round dark body with a wide toothy mouth and
    the glowing lure on its stalk that gives it away in the dark."""
    cx, cy = 112, 88
    body_d = (f"M{cx + 78},{cy - 6} Q{cx + 70},{cy - 52} {cx + 6},{cy - 52} Q{cx - 52},{cy - 50} {cx - 66},{cy - 6} "
              f"L{cx - 96},{cy - 34} L{cx - 92},{cy + 34} L{cx - 64},{cy + 10} Q{cx - 48},{cy + 54} {cx + 6},{cy + 54} "
              f"Q{cx + 64},{cy + 52} {cx + 78},{cy + 14} Q{cx + 88},{cy + 4} {cx + 78},{cy - 6}Z")
    clip = doc.clip(path(body_d, "#000"))
    out = [
        # The lure: a stalk from the forehead arching forward to a glowing bulb.
        path(f"M{cx + 20},{cy - 50} Q{cx + 34},{cy - 92} {cx + 74},{cy - 72}", "none", stroke=NAVY, stroke_width=5,
             stroke_linecap="round"),
        circle(cx + 76, cy - 70, 17, YELLOW, opacity=0.35),
        circle(cx + 76, cy - 70, 10, YELLOW, **ol(3)),
        circle(cx + 73, cy - 73, 3.5, WHITE),
        path(body_d, doc.linear([(0, "#3a2a5c"), (0.55, "#5b4687"), (1, "#8a78b4")])),
        g([ellipse(cx, cy + 40, 70, 22, "#2a1d45", opacity=0.55)], clip_path=clip),
        path(body_d, "none", **ol()),
        # The wide mouth with its teeth.
        path(f"M{cx + 78},{cy + 4} Q{cx + 40},{cy + 22} {cx + 22},{cy + 8}", "none", **ol(4)),
    ]
    for i in range(6):
        x = cx + 28 + i * 8
        y = cy + 12 + (i - 2.5) ** 2 * -0.6 + 4
        out.append(path(f"M{x - 3},{y - 4} L{x},{y + 5} L{x + 3},{y - 4}Z", WHITE, stroke=NAVY, stroke_width=1.5))
    out += [
        eye(cx + 46, cy - 20, 9),
        path(f"M{cx - 20},{cy - 40} Q{cx - 4},{cy - 62} {cx + 10},{cy - 46}", "#5b4687", **ol(3)),
        path(f"M{cx - 4},{cy + 44} Q{cx + 12},{cy + 66} {cx + 28},{cy + 46}", "#5b4687", **ol(3)),
    ]
    doc.add(out)


def scale_sprite(doc):
    d = "M24,4 C38,4 44,16 44,26 C44,38 34,45 24,45 C14,45 4,38 4,26 C4,16 10,4 24,4Z"
    clip = doc.clip(path(d, "#000"))
    fill = doc.radial([(0, "#f4fbff"), (0.55, "#a9d3ea"), (1, "#4f98c6")], cx=0.4, cy=0.35, r=0.7)
    doc.add(path(d, fill))
    ridges = [path(f"M{24 - r},{42} A{r},{r * 0.9} 0 0 1 {24 + r},{42}", "none", stroke=WHITE,
                   stroke_width=1.6, opacity=0.55) for r in (10, 16, 22)]
    ridges.append(path("M11,22 Q13,11 24,9", "none", stroke=WHITE, stroke_width=4.5,
                       stroke_linecap="round", opacity=0.95))
    ridges.append(circle(33, 14, 2.5, WHITE, opacity=0.9))
    doc.add(g(ridges, clip_path=clip))
    doc.add(path(d, "none", **ol(3)))


# ---------------------------------------------------------------- world objects

def launcher(doc):
    out = []
    # Rod: dark blank with line guides, running up-right from the reel seat.
    out.append(path("M92,104 L188,14 L192,20 L104,112Z", NAVY2, **ol(3)))
    for t in (0.35, 0.6, 0.82):
        x, y = 98 + 92 * t, 108 - 91 * t
        out.append(circle(x + 3, y + 3, 3.5, "none", stroke=STEEL_DARK, stroke_width=2.5))
    out.append(path("M102,106 L150,62", "none", stroke=WHITE, stroke_width=1.6, opacity=0.8))
    # Cork grip behind the pivot.
    out.append(path("M62,140 L92,104 L104,112 L74,150Z", "#d9a066", **ol(3)))
    out.append(line(72, 130, 84, 138, WOOD_DARK, 2.5))
    out.append(line(80, 120, 92, 128, WOOD_DARK, 2.5))
    # Post and deck plate.
    out.append(path("M56,196 L60,182 Q62,176 70,176 L130,176 Q138,176 140,182 L144,196Z",
                    "#41617c", **ol()))
    for bx in (72, 128):
        out.append(circle(bx, 186, 4, STEEL, **ol(2)))
    out.append(rect(88, 110, 24, 70, SEA, rx=6, **ol()))
    out.append(rect(93, 114, 5, 60, WHITE, rx=2.5, opacity=0.4))
    out.append(rect(84, 150, 32, 10, TEAL, rx=4, **ol(3)))
    # Reel on the swivel head.
    out.append(circle(100, 108, 26, ORANGE, **ol()))
    out.append(circle(100, 108, 17, SAND, **ol(3)))
    for i in range(3):
        a = i * 2 * math.pi / 3 + 0.4
        out.append(line(100, 108, 100 + math.cos(a) * 15, 108 + math.sin(a) * 15, NAVY, 3))
    out.append(circle(100, 108, 5, NAVY))
    out.append(path("M82,92 Q90,84 102,83", "none", stroke=WHITE, stroke_width=4,
                    stroke_linecap="round", opacity=0.7))
    out.append(rod(100, 108, 128, 128, 6, STEEL))
    out.append(circle(130, 130, 7, CORAL, **ol(3)))
    doc.add(out)


# The gun shop's harpoon guns, by id: each is drawn on the launcher's post and swivel, its
# barrel along the rod's line (up and out over the water), with the harpoon loaded at the muzzle.
HARPOON_GUNS = [
    dict(barrel=STEEL_DARK, barrel_light=STEEL, stock=WOOD, stock_dark=WOOD_DARK, band=NAVY2,
         width=16, length=1.0, tip="spear", swivel=SEA),
    dict(barrel="#c9a227", barrel_light="#f2d16b", stock="#7a4a2a", stock_dark="#5a341c", band=NAVY2,
         width=20, length=1.05, tip="spear", swivel=TEAL),
    dict(barrel=STEEL_DARK, barrel_light=STEEL, stock=NAVY2, stock_dark="#082238", band=CORAL,
         width=12, length=0.95, tip="twin", swivel=CORAL),
    dict(barrel="#41617c", barrel_light="#7f9db5", stock=NAVY, stock_dark="#061a2c", band=CORAL,
         width=26, length=0.9, tip="spear", swivel=ORANGE),
    dict(barrel=YELLOW_DARK, barrel_light=YELLOW, stock=WHITE, stock_dark="#d6dde3", band=TEAL,
         width=18, length=1.05, tip="trident", swivel=YELLOW),
]


def harpoon_gun(doc, look):
    out = []
    pivot = (100, 108)
    angle = -43  # degrees: the rod's line from the swivel to the top right corner
    length = 96 * look["length"]
    w = look["width"]

    def barrel(dy, width):
        parts = [rect(-6, dy - width / 2, length, width, look["barrel"], rx=width / 2.5, **ol(3)),
                 rect(4, dy - width / 2 + 3, length - 20, max(2.5, width / 5), look["barrel_light"],
                      rx=2, opacity=0.8)]
        for bx in (length * 0.35, length * 0.7):
            parts.append(rect(bx, dy - width / 2 - 2, 8, width + 4, look["band"], rx=2, **ol(2)))
        return parts

    def spear(dy):
        x = length - 4
        return [line(x - 14, dy, x + 18, dy, NAVY, 4),
                path(f"M{n(x + 12)},{n(dy - 9)} L{n(x + 32)},{n(dy)} L{n(x + 12)},{n(dy + 9)} "
                     f"L{n(x + 16)},{n(dy)}Z", STEEL, **ol(2.5))]

    gun = []
    # Stock and grip behind the swivel.
    gun.append(path("M-58,-10 L-4,-12 L-4,12 L-40,14 Q-58,16 -62,4Z", look["stock"], **ol(3)))
    gun.append(path("M-58,-10 L-4,-12 L-4,-4 L-56,-2Z", look["stock_dark"], opacity=0.7))
    gun.append(path("M-30,12 L-20,12 L-26,34 L-38,32Z", look["stock_dark"], **ol(3)))
    if look["tip"] == "twin":
        for dy in (-9, 9):
            gun += barrel(dy, w)
            gun += spear(dy)
    else:
        gun += barrel(0, w)
        if look["tip"] == "trident":
            x = length - 4
            gun.append(line(x - 10, 0, x + 22, 0, NAVY, 4))
            gun.append(path(f"M{n(x + 14)},-14 L{n(x + 14)},14", "none", stroke=look["barrel"],
                            stroke_width=5, stroke_linecap="round"))
            for dy in (-14, 0, 14):
                gun.append(path(f"M{n(x + 14)},{n(dy - 6)} L{n(x + 34)},{n(dy)} "
                                f"L{n(x + 14)},{n(dy + 6)}Z", look["barrel_light"], **ol(2.5)))
        else:
            gun += spear(0)
    # Post and deck plate, as on the launcher.
    out.append(path("M56,196 L60,182 Q62,176 70,176 L130,176 Q138,176 140,182 L144,196Z",
                    "#41617c", **ol()))
    for bx in (72, 128):
        out.append(circle(bx, 186, 4, STEEL, **ol(2)))
    out.append(rect(88, 110, 24, 70, look["swivel"], rx=6, **ol()))
    out.append(rect(93, 114, 5, 60, WHITE, rx=2.5, opacity=0.4))
    out.append(g(gun, transform=f"translate({n(pivot[0])},{n(pivot[1])}) rotate({n(angle)})"))
    out.append(circle(pivot[0], pivot[1], 14, look["swivel"], **ol(3)))
    out.append(circle(pivot[0], pivot[1], 5, NAVY))
    doc.add(out)


def hook(doc):
    out = []
    out.append(line(30, 0, 30, 8, NAVY, 2))
    out.append(line(30, 38, 30, 52, NAVY, 2))
    # Bobber: red top, white bottom, little stick.
    out.append(rect(27, 1, 6, 12, YELLOW, rx=3, **ol(2.5)))
    bob = "M12,26 A18,16 0 0 1 48,26 A18,16 0 0 1 12,26Z"
    clip = doc.clip(path(bob, "#000"))
    out.append(path(bob, WHITE))
    out.append(g([rect(0, 0, 60, 26, CORAL),
                  path("M18,20 Q22,13 30,12", "none", stroke=WHITE, stroke_width=4,
                       stroke_linecap="round", opacity=0.8)], clip_path=clip))
    out.append(line(12, 26, 48, 26, NAVY, 2.5))
    out.append(path(bob, "none", **ol(3)))
    # Hook: eye, shank, bend and barbed point.
    shape = "M30,60 L30,80 A13,13 0 0 1 4,80 L4,70"
    out.append(path(shape, "none", stroke=NAVY, stroke_width=11, stroke_linecap="round",
                    stroke_linejoin="round"))
    out.append(path("M-1,74 L4,58 L11,74Z", NAVY, **ol(3)))
    out.append(circle(30, 56, 6, "none", stroke=NAVY, stroke_width=9))
    out.append(path(shape, "none", stroke=STEEL_DARK, stroke_width=5, stroke_linecap="round"))
    out.append(path("M1,72 L4,62 L8,72Z", STEEL_DARK))
    out.append(circle(30, 56, 6, "none", stroke=STEEL_DARK, stroke_width=3.5))
    out.append(path("M30,62 L30,80 A13,13 0 0 1 24,91", "none", stroke=WHITE, stroke_width=2,
                    stroke_linecap="round", opacity=0.9))
    out.append(circle(27, 53, 1.6, WHITE))
    doc.add(out)


def rock_shape(doc, cx, base, w, h, rng, seed_pts=9):
    """A rounded rock sitting on a flat base; returns SVG text."""
    pts = [(cx - w / 2, base)]
    for i in range(1, seed_pts):
        t = i / seed_pts
        a = math.pi * (1 - t)
        rx = w / 2 * (0.92 + rng.uniform(-0.06, 0.06))
        ry = h * (0.9 + rng.uniform(-0.1, 0.1))
        pts.append((cx + math.cos(a) * rx, base - math.sin(a) ** 0.8 * ry))
    pts.append((cx + w / 2, base))
    d = smooth(pts, closed=False) + f" L{n(cx + w / 2)},{n(base)} L{n(cx - w / 2)},{n(base)}Z"
    clip = doc.clip(path(d, "#000"))
    inner = [
        ellipse(cx - w * 0.28, base + h * 0.05, w * 0.5, h * 0.55, ROCK_DARK),
        ellipse(cx + w * 0.12, base - h * 0.78, w * 0.28, h * 0.16, ROCK_LIGHT),
        path(f"M{n(cx + w * 0.05)},{n(base - h * 0.55)} l{n(w * 0.06)},{n(h * 0.16)} "
             f"l{n(-w * 0.04)},{n(h * 0.14)}", "none", **ol(3)),
    ]
    return path(d, ROCK) + g(inner, clip_path=clip) + path(d, "none", **ol())


def rock(doc, rng):
    out = [rock_shape(doc, 168, 194, 240, 170, rng, 10)]
    out.append(rock_shape(doc, 56, 196, 96, 70, rng, 7))
    out.append(rock_shape(doc, 262, 196, 64, 40, rng, 6))
    for i, x in enumerate((96, 112, 238)):
        h = 46 + 12 * (i % 2)
        out.append(path(f"M{x},196 Q{x - 12},{196 - h * 0.5} {x + 2},{196 - h}", "none",
                        stroke=NAVY, stroke_width=10, stroke_linecap="round"))
        out.append(path(f"M{x},196 Q{x - 12},{196 - h * 0.5} {x + 2},{196 - h}", "none",
                        stroke=TEAL, stroke_width=5, stroke_linecap="round"))
    doc.add(out)


def badge(doc, fill, icon):
    doc.add(circle(80, 84, 74, NAVY))
    doc.add(circle(80, 78, 74, SAND, **ol()))
    doc.add(circle(80, 78, 61, fill, **ol(3.5)))
    doc.add(path("M34,62 A50,50 0 0 1 104,32", "none", stroke=WHITE, stroke_width=6,
                 stroke_linecap="round", opacity=0.35))
    doc.add(icon)


def hook_icon(x, y, s, col=WHITE, under=NAVY):
    """Fishing hook glyph centred near (x, y)."""
    px = x - 30 * s
    d = (f"M{n(x + 14 * s)},{n(y - 30 * s)} L{n(x + 14 * s)},{n(y + 12 * s)} "
         f"A{n(22 * s)},{n(22 * s)} 0 0 1 {n(px)},{n(y + 12 * s)} L{n(px)},{n(y - 2 * s)}")
    barb = (f"M{n(px - 5.5 * s)},{n(y)} L{n(px - 5.5 * s)},{n(y - 14 * s)} L{n(px - 1 * s)},{n(y - 24 * s)} "
            f"L{n(px + 11 * s)},{n(y - 4 * s)} L{n(px + 5.5 * s)},{n(y - 6 * s)} L{n(px + 5.5 * s)},{n(y)}Z")
    items = []
    if under:
        items.append(path(d, "none", stroke=under, stroke_width=18 * s, stroke_linecap="round",
                          stroke_linejoin="round", opacity=0.25, transform="translate(3,4)"))
    items += [
        path(d, "none", stroke=col, stroke_width=11 * s, stroke_linecap="round",
             stroke_linejoin="round"),
        path(barb, col, stroke=col, stroke_width=2 * s, stroke_linejoin="round"),
        circle(x + 14 * s, y - 38 * s, 9 * s, "none", stroke=col, stroke_width=7 * s),
    ]
    return "".join(items)


def knife_shape(blade_col=STEEL, shade=STEEL_DARK, handle=NAVY2, stripe=SEA2, rivet=SAND, tip=238):
    """Knife pointing right in a 240x80 box; the colours and the blade's reach tell the levels apart."""
    blade = f"M102,22 L{tip - 34},22 Q{tip - 8},24 {tip},40 Q{tip - 34},60 102,58Z"
    items = [
        path(blade, blade_col, **ol(3.5)),
        path(f"M106,48 L{tip - 24},46 Q{tip - 14},44 {tip - 6},40 Q{tip - 34},58 106,56Z", WHITE, opacity=0.85),
        path(f"M112,30 L{tip - 42},30", "none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round",
             opacity=0.9),
        line(112, 40, tip - 38, 39, shade, 2, opacity=0.7),
        rect(88, 18, 16, 44, shade, rx=4, **ol(3.5)),
        path("M10,32 Q10,24 20,24 L90,26 L90,54 L20,56 Q10,56 10,48Z", handle, **ol(3.5)),
        path("M18,30 L84,31", "none", stroke=stripe, stroke_width=3, stroke_linecap="round",
             opacity=0.8),
        circle(34, 40, 4, rivet, **ol(2)),
        circle(64, 40, 4, rivet, **ol(2)),
    ]
    return "".join(items)


# One look per knife level: kitchen steel, a teal fillet knife, a long coral blade, brass and a
# gold master's knife.
KNIFE_LEVELS = [
    dict(),
    dict(handle=TEAL_DARK, stripe=TEAL, tip=232),
    dict(handle=CORAL_DARK, stripe=CORAL, blade_col="#eef4f8", tip=236),
    dict(handle=WOOD_DARK, stripe=WOOD_LIGHT, shade="#c9a25a", rivet=YELLOW, tip=238),
    dict(handle=NAVY, stripe=YELLOW, blade_col="#ffe9a8", shade=YELLOW_DARK, rivet=YELLOW, tip=238),
]


def table_top(doc, rng):
    """The fish table seen from above: planks of a wet wooden board with a rim of dark wood."""
    w, h = doc.w, doc.h
    doc.add(rect(0, 0, w, h, WOOD_DARK))
    plank_h = 120
    y = 40
    i = 0
    while y < h - 40:
        ph = min(plank_h, h - 40 - y)
        col = [WOOD, "#c4844a", "#cf9052"][i % 3]
        doc.add(rect(40, y, w - 80, ph - 6, col, rx=10))
        for _ in range(6):
            gx = rng.uniform(60, w - 200)
            gy = y + rng.uniform(14, ph - 20)
            doc.add(path(f"M{n(gx)},{n(gy)} Q{n(gx + 80)},{n(gy - 6)} {n(gx + rng.uniform(120, 220))},{n(gy + 2)}",
                         "none", stroke=WOOD_DARK, stroke_width=2.5, stroke_linecap="round", opacity=0.55))
        doc.add(rect(52, y + 6, w - 104, 10, WOOD_LIGHT, rx=5, opacity=0.55))
        y += ph
        i += 1
    for _ in range(18):
        cx, cy = rng.uniform(80, w - 80), rng.uniform(70, h - 70)
        doc.add(ellipse(cx, cy, rng.uniform(6, 18), rng.uniform(4, 10), "#dff3ff", opacity=0.35))
    doc.add(rect(20, 20, w - 40, h - 40, "none", rx=24, stroke=NAVY, stroke_width=8))


def plate_icon(cx, cy):
    fish = fish_body_d(cx - 20, cx + 22, cy, 11, 10, cx + 4, 4)
    return "".join([
        ellipse(cx + 3, cy + 7, 44, 40, NAVY, opacity=0.25),
        circle(cx, cy, 42, WHITE),
        circle(cx, cy, 31, "none", stroke="#cfe3ee", stroke_width=4),
        path(f"M{cx - 18},{cy} L{cx - 32},{cy - 12} L{cx - 30},{cy + 12}Z", ORANGE, **ol(2.5)),
        path(fish, ORANGE, **ol(2.5)),
        circle(cx + 12, cy - 3, 2.5, NAVY),
    ])


def arrow(doc):
    d = "M28,6 L52,6 L52,38 L70,38 L40,72 L10,38 L28,38Z"
    doc.add(path(d, NAVY, transform="translate(0,4)", opacity=0.35))
    doc.add(path(d, YELLOW, **ol(4)))
    doc.add(path("M34,12 L34,40", "none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
                 opacity=0.7))


def meat_chunk(doc):
    d = smooth([(10, 32), (18, 12), (42, 6), (66, 12), (74, 30), (64, 50), (38, 54), (16, 48)])
    clip = doc.clip(path(d, "#000"))
    doc.add(path(d, doc.linear([(0, "#f8a583"), (1, "#ec7a5a")])))
    inner = [path(f"M{x},0 Q{x + 14},30 {x},60", "none", stroke="#fde1d2", stroke_width=3.5,
                  opacity=0.9) for x in (24, 40, 56)]
    inner.append(path("M6,44 Q38,64 76,40 L80,60 L0,60Z", "#b9c9d6"))
    inner.append(path("M20,20 Q32,12 46,13", "none", stroke=WHITE, stroke_width=4,
                      stroke_linecap="round", opacity=0.75))
    doc.add(g(inner, clip_path=clip))
    doc.add(path(d, "none", **ol(3.5)))


def money_bag(doc):
    body = "M34,34 C10,46 6,70 12,84 C18,96 72,96 78,84 C84,70 80,46 56,34Z"
    top = "M30,14 Q38,22 45,20 Q52,22 60,14 Q64,24 56,34 L34,34 Q26,24 30,14Z"
    clip = doc.clip(path(body, "#000"))
    doc.add(path(top, SAND, **ol(3.5)))
    doc.add(path(body, SAND))
    doc.add(g([ellipse(22, 80, 28, 36, SAND_DARK),
               path("M62,48 Q72,58 72,72", "none", stroke=WHITE, stroke_width=5,
                    stroke_linecap="round", opacity=0.7)], clip_path=clip))
    doc.add(path(body, "none", **ol(3.5)))
    doc.add(path("M30,32 Q45,40 60,32 L60,38 Q45,46 30,38Z", CORAL, **ol(3)))
    doc.add(circle(45, 66, 16, YELLOW, **ol(3)))
    doc.add(circle(45, 66, 11, "none", stroke=ORANGE_DARK, stroke_width=2))
    fish = fish_body_d(39, 53, 66, 5, 4.5, 47, 2)
    doc.add(path(fish + " M39,66 L34,61 L34,71Z", ORANGE_DARK))


def table(doc):
    out = []
    # Legs and crossbars first.
    for x in (64, 500):
        out.append(rect(x, 96, 36, 196, WOOD_DARK, rx=6, **ol()))
        out.append(rect(x + 6, 104, 6, 176, WOOD_LIGHT, rx=3, opacity=0.55))
        out.append(rect(x - 6, 280, 48, 16, NAVY2, rx=6, **ol(3)))
    out.append(rect(96, 216, 408, 22, WOOD_DARK, rx=6, **ol()))
    # A bucket on the lower bar.
    bx, by = 380, 216
    out.append(path(f"M{bx - 40},{by - 64} L{bx + 40},{by - 64} L{bx + 32},{by} L{bx - 32},{by}Z",
                    TEAL, **ol()))
    out.append(rect(bx - 44, by - 70, 88, 12, TEAL_DARK, rx=5, **ol(3)))
    out.append(path(f"M{bx - 24},{by - 48} L{bx - 20},{by - 10}", "none", stroke=WHITE,
                    stroke_width=5, stroke_linecap="round", opacity=0.45))
    out.append(path(f"M{bx - 38},{by - 66} Q{bx},{by - 120} {bx + 38},{by - 66}", "none",
                    **ol(3.5)))
    # Apron below the top.
    out.append(rect(40, 90, 520, 34, WOOD_DARK, rx=6, **ol()))
    # Table top: thick board with a light working surface.
    out.append(rect(8, 56, 584, 46, WOOD, rx=12, **ol()))
    out.append(rect(14, 60, 572, 12, WOOD_LIGHT, rx=6))
    for x in (150, 300, 450):
        out.append(line(x, 76, x, 100, WOOD_DARK, 3))
    out.append(path("M30,86 Q120,80 200,88", "none", stroke=WOOD_DARK, stroke_width=2.5,
                    stroke_linecap="round", opacity=0.7))
    out.append(path("M330,84 Q420,90 520,84", "none", stroke=WOOD_DARK, stroke_width=2.5,
                    stroke_linecap="round", opacity=0.7))
    out.append(rect(8, 56, 584, 46, "none", rx=12, **ol()))
    # Towel hanging from the edge.
    out.append(path("M470,96 L530,96 L526,152 L514,146 L502,154 L490,146 L476,152Z", WHITE,
                    **ol(3.5)))
    out.append(line(478, 114, 526, 114, CORAL, 5))
    out.append(line(478, 126, 526, 126, CORAL, 5))
    out.append(path("M470,96 L530,96 L526,152 L514,146 L502,154 L490,146 L476,152Z", "none",
                    **ol(3.5)))
    doc.add(out)


# ---------------------------------------------------------------- customers

def customer_cat(doc):
    out = []
    # Tail behind the body.
    tail = "M124,232 Q170,228 166,176 Q164,150 150,146"
    out.append(path(tail, "none", stroke=NAVY, stroke_width=22, stroke_linecap="round"))
    out.append(path(tail, "none", stroke=ORANGE, stroke_width=14, stroke_linecap="round"))
    out.append(path("M160,198 L170,194 M160,172 L170,172", "none", stroke=ORANGE_DARK,
                    stroke_width=4, stroke_linecap="round"))
    # Legs and shoes.
    for x in (70, 110):
        out.append(rect(x - 14, 228, 28, 36, NAVY2, rx=10, **ol(3.5)))
        out.append(ellipse(x + (-4 if x < 90 else 4), 268, 20, 10, CORAL, **ol(3.5)))
    # Striped sailor shirt.
    shirt = "M50,176 Q50,150 72,146 L108,146 Q130,150 130,176 L132,236 Q132,242 124,242 L56,242 Q48,242 48,236Z"
    clip = doc.clip(path(shirt, "#000"))
    out.append(path(shirt, WHITE))
    out.append(g([rect(0, y, 180, 8, SEA) for y in range(166, 246, 18)], clip_path=clip))
    out.append(path(shirt, "none", **ol()))
    # Arms with paws.
    for sx, ang in ((52, 18), (128, -18)):
        out.append(g([rect(-12, -6, 24, 56, WHITE, rx=12, **ol(3.5)),
                      rect(-12, 14, 24, 8, SEA), rect(-12, 32, 24, 8, SEA),
                      rect(-12, -6, 24, 56, "none", rx=12, **ol(3.5)),
                      circle(0, 54, 11, ORANGE, **ol(3.5))],
                     transform=f"translate({sx},{156}) rotate({ang})"))
    # Neckerchief.
    out.append(path("M66,146 L114,146 L90,180Z", CORAL, **ol(3.5)))
    out.append(circle(90, 152, 7, CORAL_DARK, **ol(3)))
    # Head with ears.
    out.append(path("M44,84 L40,36 L80,62Z", ORANGE, **ol()))
    out.append(path("M136,84 L140,36 L100,62Z", ORANGE, **ol()))
    out.append(path("M50,72 L48,48 L68,62Z", "#f7a8a0"))
    out.append(path("M130,72 L132,48 L112,62Z", "#f7a8a0"))
    out.append(ellipse(90, 100, 56, 48, ORANGE, **ol()))
    for dx in (-14, 0, 14):
        out.append(path(f"M{90 + dx},{54} L{90 + dx * 1.1},{70}", "none", stroke=ORANGE_DARK,
                        stroke_width=5, stroke_linecap="round"))
    out.append(path("M36,98 L50,100 M36,110 L50,108 M144,98 L130,100 M144,110 L130,108", "none",
                    stroke=ORANGE_DARK, stroke_width=4, stroke_linecap="round"))
    out.append(ellipse(90, 118, 28, 20, "#fff3e0"))
    out.append(eye(70, 96, 11, look=0.3))
    out.append(eye(110, 96, 11, look=0.3))
    out.append(path("M84,110 L96,110 L90,117Z", "#e5677a", **ol(2.5)))
    out.append(path("M80,122 Q85,128 90,122 Q95,128 100,122", "none", **ol(3)))
    for y, dy in ((114, -4), (122, 2)):
        out.append(line(58, y, 30, y + dy, NAVY, 2.5))
        out.append(line(122, y, 150, y + dy, NAVY, 2.5))
    out.append(circle(62, 116, 7, CORAL, opacity=0.4))
    out.append(circle(118, 116, 7, CORAL, opacity=0.4))
    # Sailor cap, tipped a little.
    out.append(g([path("M62,58 Q62,30 90,28 Q118,30 118,58Z", WHITE, **ol()),
                  rect(54, 52, 72, 14, WHITE, rx=7, **ol()),
                  line(70, 59, 110, 59, SEA, 4)],
                 transform="rotate(-8 90 50)"))
    doc.add(out)


def customer_pelican(doc):
    out = []
    # Webbed feet and legs.
    for x in (72, 108):
        out.append(rect(x - 5, 236, 10, 30, ORANGE, **ol(3)))
        out.append(path(f"M{x - 20},276 L{x},260 L{x + 20},276 Q{x},270 {x - 20},276Z", ORANGE,
                        **ol(3)))
    # Body.
    body = smooth([(90, 108), (132, 130), (146, 190), (128, 244), (90, 252), (52, 244),
                   (34, 190), (48, 130)])
    clip = doc.clip(path(body, "#000"))
    out.append(path(body, WHITE))
    out.append(g([ellipse(90, 252, 52, 30, "#e5eef4")], clip_path=clip))
    out.append(path(body, "none", **ol()))
    # Wings on the sides with darker tips.
    for side in (-1, 1):
        x0 = 90 + side * 46
        wing = smooth([(x0, 140), (x0 + side * 18, 170), (x0 + side * 14, 226),
                       (x0 - side * 4, 236), (x0 - side * 10, 190)])
        out.append(path(wing, "#c8d6e0", **ol(3.5)))
        out.append(path(f"M{x0 + side * 14},{214} Q{x0 + side * 6},{230} {x0 - side * 4},{236}",
                        "none", stroke=NAVY2, stroke_width=6, stroke_linecap="round"))
    # Head with a tuft.
    out.append(path("M86,46 Q84,30 94,26 Q92,36 100,40", "none", **ol(3.5)))
    out.append(circle(90, 74, 36, WHITE, **ol()))
    out.append(eye(74, 68, 8, look=0))
    out.append(eye(106, 68, 8, look=0))
    out.append(circle(64, 84, 6, CORAL, opacity=0.35))
    out.append(circle(116, 84, 6, CORAL, opacity=0.35))
    # Big pouch and beak resting on the chest.
    out.append(path("M78,88 Q52,156 74,196 Q90,214 106,196 Q128,156 102,88Z", ORANGE, **ol()))
    out.append(path("M70,160 Q72,186 84,198", "none", stroke=ORANGE_DARK, stroke_width=3,
                    stroke_linecap="round", opacity=0.7))
    out.append(path("M82,84 Q80,150 86,196 Q90,206 94,196 Q100,150 98,84Z", YELLOW, **ol(3.5)))
    out.append(path("M90,196 Q90,212 98,206", "none", stroke=CORAL, stroke_width=6,
                    stroke_linecap="round"))
    out.append(path("M86,100 L86,170", "none", stroke=WHITE, stroke_width=3, stroke_linecap="round",
                    opacity=0.7))
    # A small captain's cap.
    out.append(g([path("M66,46 Q68,30 90,28 Q112,30 114,46Z", NAVY2, **ol(3.5)),
                  rect(62, 42, 56, 10, NAVY, rx=5),
                  line(68, 44, 112, 44, YELLOW, 3),
                  circle(90, 37, 4, YELLOW)],
                 transform="rotate(10 90 40)"))
    doc.add(out)


def customer_fisherman(doc):
    out = []
    # Boots and trousers.
    for x in (70, 110):
        out.append(rect(x - 15, 216, 30, 44, "#4a5a6a", rx=8, **ol(3.5)))
        out.append(path(f"M{x - 17},250 L{x + 17},250 L{x + 17},268 Q{x + 17},276 {x + 9},276 "
                        f"L{x - 17},276Z", NAVY2, **ol(3.5)))
    # Knitted sweater with cable lines.
    body = "M44,176 Q44,146 70,140 L110,140 Q136,146 136,176 L138,226 Q138,234 130,234 L50,234 Q42,234 42,226Z"
    clip = doc.clip(path(body, "#000"))
    out.append(path(body, SEA))
    cables = []
    for x in (62, 90, 118):
        for y in range(150, 236, 14):
            cables.append(path(f"M{x - 6},{y} Q{x},{y + 8} {x + 6},{y} M{x - 6},{y + 7} "
                               f"Q{x},{y + 15} {x + 6},{y + 7}", "none", stroke="#5aa6d6",
                               stroke_width=3, stroke_linecap="round"))
    cables.append(rect(0, 222, 180, 14, "#22679a"))
    out.append(g(cables, clip_path=clip))
    out.append(path(body, "none", **ol()))
    # Arms.
    for sx, ang in ((48, 14), (132, -14)):
        out.append(g([rect(-13, -6, 26, 62, SEA, rx=13, **ol(3.5)),
                      rect(-13, 44, 26, 10, "#22679a", rx=4, **ol(3)),
                      circle(0, 62, 11, SKIN, **ol(3.5))],
                     transform=f"translate({sx},{152}) rotate({ang})"))
    # Head, ears, beard.
    out.append(circle(50, 100, 10, SKIN, **ol(3.5)))
    out.append(circle(130, 100, 10, SKIN, **ol(3.5)))
    out.append(circle(90, 96, 40, SKIN, **ol()))
    beard = smooth([(52, 104), (58, 132), (72, 156), (90, 166), (108, 156), (122, 132),
                    (128, 104), (112, 118), (90, 122), (68, 118)])
    out.append(path(beard, WHITE, **ol(3.5)))
    out.append(path("M70,116 Q80,106 90,114 Q100,106 110,116 Q100,122 90,118 Q80,122 70,116Z",
                    "#eef2f5", **ol(3)))
    out.append(path("M86,130 Q90,134 94,130", "none", **ol(3)))
    out.append(path("M68,90 Q74,84 80,90", "none", **ol(3.5)))
    out.append(path("M100,90 Q106,84 112,90", "none", **ol(3.5)))
    out.append(path("M64,78 Q72,72 82,78 M98,78 Q108,72 116,78", "none", stroke=WHITE,
                    stroke_width=7, stroke_linecap="round"))
    out.append(path("M64,78 Q72,72 82,78 M98,78 Q108,72 116,78", "none", **ol(2.5)))
    out.append(ellipse(90, 104, 11, 9, "#f0a98a", **ol(3.5)))
    out.append(circle(66, 104, 6, CORAL, opacity=0.35))
    out.append(circle(114, 104, 6, CORAL, opacity=0.35))
    # Knitted beanie with a folded cuff.
    out.append(path("M52,70 Q52,34 90,32 Q128,34 128,70Z", TEAL, **ol()))
    for x in range(62, 126, 12):
        out.append(line(x, 44 if 70 < x < 112 else 54, x, 62, TEAL_DARK, 3))
    out.append(rect(48, 60, 84, 18, TEAL_DARK, rx=8, **ol()))
    out.append(circle(90, 30, 9, SAND, **ol(3.5)))
    doc.add(out)


# ---------------------------------------------------------------- backdrops

def splash(doc, rng):
    W, H, horizon = 1920, 1080, 640
    doc.add(rect(0, 0, W, horizon + 2, doc.linear([
        (0, NAVY2), (0.35, "#3e6a9c"), (0.68, "#e7a07f"), (0.88, "#f9c87f"), (1, "#ffe3a6")])))
    sun_x = 1440
    doc.add(circle(sun_x, horizon, 420, doc.radial([(0, YELLOW, 0.55), (0.4, "#ffc46b", 0.25),
                                                     (1, "#ffc46b", 0)])))
    doc.add(circle(sun_x, horizon, 118, "#ffe29a"))
    doc.add(circle(sun_x, horizon, 100, YELLOW))
    # Thin dawn cloud streaks, kept out of the title band.
    for (x, y, sx, sy, op) in ((330, 240, 1.4, 0.32, 0.8), (1600, 210, 1.6, 0.3, 0.7),
                               (200, 540, 0.9, 0.2, 0.6), (1760, 560, 0.8, 0.2, 0.6),
                               (560, 290, 0.7, 0.2, 0.55)):
        doc.add(g(cloud(0, 0, 1, "#ffcfb8", "#d99aa0"), opacity=op,
                  transform=f"translate({x},{y}) scale({sx},{sy})"))
    # Sea.
    doc.add(rect(0, horizon, W, H - horizon, doc.linear([
        (0, "#7a9fbf"), (0.1, SEA2), (0.42, SEA), (0.75, NAVY2), (1, NAVY)])))
    # Sun glitter on the water, narrowing towards us.
    for i in range(11):
        y = horizon + 10 + i * 14
        w = 220 - i * 14 + rng.uniform(-20, 20)
        doc.add(rect(sun_x - w / 2 + rng.uniform(-15, 15), y, w, 6, "#ffe08a", rx=3,
                     opacity=0.75 - i * 0.05))
    # Gentle wave bands between the horizon and the progress-bar area.
    for k, (y, amp, per, op) in enumerate(((676, 3, 220, 0.22), (720, 4, 280, 0.18),
                                            (772, 5, 340, 0.14))):
        pts = wave_points(-20, W + 20, y, amp, per, phase=k)
        doc.add(path(smooth(pts[::3], closed=False), "none", stroke=WHITE, stroke_width=3,
                     opacity=op))
    doc.add(g(boat_silhouette("#1f3550"), transform=f"translate({sun_x - 250},{horizon - 90}) scale(0.26)"))
    doc.add(rect(sun_x - 240, horizon + 8, 300, 5, "#1f3550", rx=2.5, opacity=0.35))
    for (x, y, s) in ((360, 150, 1.0), (430, 196, 0.7), (520, 140, 0.8), (1660, 380, 0.6),
                      (1730, 350, 0.45)):
        doc.add(gull(x, y, s, "#1f3550"))


def loading(doc, rng):
    W, H = 1920, 1080
    doc.add(rect(0, 0, W, H, doc.linear([(0, "#5aa8d6"), (0.18, SEA2), (0.55, "#1d5f8e"),
                                         (1, NAVY)])))
    ray = doc.linear([(0, WHITE, 0.22), (1, WHITE, 0)])
    for x, spread, lean in ((180, 90, 160), (520, 60, 120), (860, 110, 60), (1200, 70, -40),
                            (1500, 100, -120), (1780, 60, -180)):
        doc.add(path(poly([(x - spread * 0.4, 0), (x + spread * 0.4, 0),
                           (x + lean + spread * 1.6, 900), (x + lean - spread * 1.6, 900)]), ray))
    # Surface shimmer.
    pts = wave_points(0, W, 26, 8, 240)
    doc.add(path(smooth(pts[::2], closed=False) + f" L{W},0 L0,0Z", "#9fd3ee", opacity=0.5))
    # Distant fish.
    for (x, y, L, f) in ((300, 330, 120, 1), (1560, 260, 150, -1), (1300, 560, 90, -1),
                         (520, 620, 70, 1), (580, 650, 60, 1), (470, 660, 55, 1)):
        doc.add(fish_silhouette(x, y, L, f, NAVY, 0.35))
    # Sea floor: back dunes, rocks, weeds, front sand.
    back = [(0, 800)] + [(x, 780 + 26 * math.sin(x / 170.0) + 14 * math.sin(x / 61.0))
                         for x in range(0, W + 1, 40)] + [(W, 800)]
    doc.add(path(smooth(back[1:-1], closed=False) + f" L{W},{H} L0,{H}Z", "#255f7e"))
    for x in range(60, W, 150):
        x += rng.uniform(-40, 40)
        h = rng.uniform(90, 190)
        sway = rng.uniform(-30, 30)
        d = f"M{n(x)},860 Q{n(x + sway)},{n(860 - h * 0.5)} {n(x - sway * 0.5)},{n(860 - h)}"
        doc.add(path(d, "none", stroke=TEAL_DARK, stroke_width=12, stroke_linecap="round"))
        doc.add(path(d, "none", stroke=TEAL, stroke_width=6, stroke_linecap="round", opacity=0.8))
    for (x, w, h) in ((260, 200, 110), (420, 120, 60), (1380, 240, 130), (1610, 130, 70),
                      (900, 90, 40)):
        doc.add(rock_shape(doc, x, 880, w, h, rng, 8))
    front = [(x, 860 + 16 * math.sin(x / 230.0 + 1) + 8 * math.sin(x / 77.0))
             for x in range(0, W + 1, 40)]
    doc.add(path(smooth(front, closed=False) + f" L{W},{H} L0,{H}Z", "#c9b98e"))
    doc.add(path(smooth(front, closed=False), "none", stroke="#e6d6a8", stroke_width=5,
                 opacity=0.7))
    # Bubbles.
    for _ in range(40):
        x = rng.uniform(0, W)
        y = rng.uniform(60, 800)
        r = rng.uniform(4, 16)
        doc.add(circle(x, y, r, WHITE, fill_opacity=0.08, stroke=WHITE, stroke_width=2.5,
                       stroke_opacity=0.45))
        doc.add(circle(x - r * 0.35, y - r * 0.35, r * 0.25, WHITE, opacity=0.6))
    # Darken the bottom for the loading bar.
    doc.add(rect(0, 780, W, 300, doc.linear([(0, NAVY, 0), (0.2, NAVY, 0.35), (1, NAVY, 0.85)])))


def menu(doc, rng):
    W, H, horizon = 1920, 1080, 486
    doc.add(rect(0, 0, W, horizon + 2, doc.linear([(0, "#3f9bd4"), (0.7, "#9bd6f0"),
                                                    (1, "#cdeef8")])))
    doc.add(circle(250, 150, 190, doc.radial([(0, "#fff4c2", 0.8), (1, "#fff4c2", 0)])))
    doc.add(circle(250, 150, 72, YELLOW))
    doc.add(circle(250, 150, 58, "#ffe08f"))
    for (x, y, s) in ((560, 120, 0.9), (1500, 160, 1.1), (1120, 80, 0.6), (120, 360, 0.7),
                      (1800, 380, 0.55), (860, 300, 0.45)):
        doc.add(cloud(x, y, s))
    # Distant islands with a tiny lighthouse.
    doc.add(path(smooth([(40, horizon + 2), (140, horizon - 50), (260, horizon - 84),
                         (380, horizon - 40), (460, horizon + 2)], closed=False), "#7fbfb4"))
    doc.add(path(smooth([(260, horizon + 2), (380, horizon - 46), (520, horizon - 60),
                         (640, horizon + 2)], closed=False), "#4fa597"))
    lx, ly = 520, horizon - 58
    doc.add(path(f"M{lx - 9},{ly} L{lx - 5},{ly - 56} L{lx + 5},{ly - 56} L{lx + 9},{ly}Z", WHITE))
    doc.add(rect(lx - 8, ly - 40, 16, 10, CORAL))
    doc.add(rect(lx - 7, ly - 20, 14, 10, CORAL))
    doc.add(rect(lx - 7, ly - 66, 14, 10, YELLOW))
    doc.add(path(f"M{lx - 10},{ly - 66} L{lx},{ly - 76} L{lx + 10},{ly - 66}Z", CORAL))
    doc.add(path(smooth([(1620, horizon + 2), (1720, horizon - 34), (1840, horizon - 22),
                         (1940, horizon + 2)], closed=False), "#7fbfb4"))
    # Sea.
    doc.add(rect(0, horizon, W, H - horizon, doc.linear([(0, "#5fb0dc"), (0.25, SEA2),
                                                         (0.65, SEA), (1, NAVY2)])))
    doc.add(rect(0, horizon, W, 4, WHITE, opacity=0.5))
    for _ in range(70):
        y = rng.uniform(horizon + 20, H - 20)
        t = (y - horizon) / (H - horizon)
        w = 16 + 70 * t
        x = rng.uniform(0, W)
        doc.add(path(f"M{n(x - w / 2)},{n(y)} Q{n(x)},{n(y - 5 - 6 * t)} {n(x + w / 2)},{n(y)}",
                     "none", stroke=WHITE, stroke_width=2 + 3 * t, stroke_linecap="round",
                     opacity=0.35))
    # The boat floating mid-right. The deckhand on its deck is the menu scene's own sprite, in the
    # skin the player wears (assets/scenes/MainScene.json), standing where (720, DECK_Y - 256)
    # of the boat's drawing puts him.
    bx, by, s = 1180, 560, 0.55
    waterline = 340
    above = doc.clip(rect(-100, -100, 1400, waterline + 100, "#000"))
    doc.add(g(g([boat(doc)], clip_path=above), transform=f"translate({bx},{by}) scale({s})"))
    # Foam where the hull meets the water, and its dark reflection below.
    wy = by + waterline * s
    doc.add(path(f"M{bx + 40},{wy + 4} L{bx + 620},{wy + 4} L{bx + 560},{wy + 40} "
                 f"L{bx + 110},{wy + 40}Z", NAVY2, opacity=0.25))
    pts = wave_points(bx + 10, bx + 660, wy, 3, 60, step=10)
    doc.add(path(smooth(pts, closed=False), "none", stroke=WHITE, stroke_width=6,
                 stroke_linecap="round", opacity=0.85))
    for (x, y, s2) in ((1320, 330, 0.9), (1400, 290, 0.7), (760, 230, 0.6)):
        doc.add(gull(x, y, s2))


def sky_tile(doc):
    W, H = 1024, 512
    doc.add(rect(0, 0, W, H, doc.linear([(0, "#3f9bd4"), (0.7, "#9bd6f0"), (1, "#cdeef8")])))
    for (x, y, s) in ((180, 120, 0.8), (620, 200, 1.0), (960, 90, 0.6), (420, 380, 0.5),
                      (860, 410, 0.45)):
        for dx in (-W, 0, W):  # repeat across the seam so the strip tiles
            doc.add(cloud(x + dx, y, s))


def water_tile(doc):
    W, H = 512, 512
    doc.add(rect(0, 0, W, H, doc.linear([(0, "#5fb0dc"), (0.2, SEA2), (0.55, SEA), (0.85, NAVY2),
                                         (1, NAVY)])))
    for (y, amp, per, op, sw) in ((40, 4, 256, 0.22, 3), (90, 5, 512, 0.16, 3),
                                  (150, 4, 128, 0.12, 2.5), (230, 6, 256, 0.09, 2.5),
                                  (330, 6, 512, 0.07, 2), (420, 5, 256, 0.05, 2)):
        pts = wave_points(-64, W + 64, y, amp, per, step=8)
        doc.add(path(smooth(pts, closed=False), "none", stroke=WHITE, stroke_width=sw,
                     opacity=op))
    top = wave_points(-64, W + 64, 10, 3, 128, step=8)
    doc.add(path(smooth(top, closed=False) + f" L{W + 64},0 L-64,0Z", "#9fd3ee", opacity=0.55))


def seafloor_tile(doc, rng):
    W, H = 1024, 256
    sand_top = [(x, 168 + 10 * math.sin(2 * math.pi * x / 512) + 5 * math.sin(2 * math.pi * x / 256 + 1))
                for x in range(-64, W + 65, 32)]
    sand_d = smooth(sand_top, closed=False) + f" L{W + 64},{H + 10} L-64,{H + 10}Z"
    # Rocks behind the sand line, repeated across the seam.
    rocks = [(120, 150, 110), (300, 90, 60), (560, 220, 140), (760, 110, 80), (990, 130, 96)]
    for (x, w, h) in rocks:
        seed = rng.random()
        for dx in (-W, 0, W):
            if -w < x + dx < W + w:
                doc.add(rock_shape(doc, x + dx, 196, w, h, random.Random(seed), 8))
    for x in (40, 230, 430, 660, 880):
        for dx in (-W, 0, W):
            xx = x + dx
            if -60 < xx < W + 60:
                for k in range(3):
                    d = f"M{xx + k * 10},196 Q{xx + k * 10 - 14},{150 - k * 8} {xx + k * 12 + 4},{110 - k * 14}"
                    doc.add(path(d, "none", stroke=NAVY, stroke_width=10, stroke_linecap="round"))
                    doc.add(path(d, "none", stroke=TEAL, stroke_width=5, stroke_linecap="round"))
    clip = doc.clip(path(sand_d, "#000"))
    doc.add(path(sand_d, SAND))
    details = [rect(-64, 215, W + 128, 60, SAND_DARK, opacity=0.6)]
    for _ in range(24):
        x = rng.uniform(0, W)
        y = rng.uniform(190, 246)
        for dx in (-W, 0, W):
            details.append(path(f"M{n(x + dx - 14)},{n(y)} Q{n(x + dx)},{n(y - 6)} {n(x + dx + 14)},{n(y)}",
                                "none", stroke="#d2b77a", stroke_width=3, stroke_linecap="round"))
    for _ in range(18):
        x = rng.uniform(0, W)
        y = rng.uniform(186, 250)
        for dx in (-W, 0, W):
            details.append(circle(x + dx, y, rng.uniform(2, 4), "#c6a86c"))
    doc.add(g(details, clip_path=clip))
    doc.add(path(smooth(sand_top, closed=False), "none", **ol(3.5)))
    # A starfish and a shell for charm (away from the seam).
    sx, sy = 470, 208
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 16 if i % 2 == 0 else 7
        pts.append((sx + math.cos(a) * r, sy + math.sin(a) * r))
    doc.add(path(poly(pts), CORAL, **ol(3)))
    doc.add(path("M820,222 Q820,204 836,204 Q852,204 852,222Z", "#f7b7a3", **ol(3)))
    doc.add(path("M828,220 L832,208 M836,220 L836,206 M844,220 L840,208", "none", **ol(2)))


# ---------------------------------------------------------------- UI

def button_plate(doc, face, lip, w=256, h=128):
    doc.add(rect(4, 14, w - 8, h - 18, lip, rx=40, **ol()))
    doc.add(rect(4, 4, w - 8, h - 22, face, rx=40, **ol()))
    doc.add(rect(24, 14, w - 48, 22, WHITE, rx=11, opacity=0.3))


def panel(doc):
    doc.add(rect(2, 2, 252, 252, SAND, rx=48, **ol(3)))
    doc.add(rect(8, 8, 240, 14, WHITE, rx=7, opacity=0.35))
    doc.add(rect(22, 22, 212, 212, PANEL_NAVY, rx=30, **ol(3)))
    doc.add(rect(28, 28, 200, 10, WHITE, rx=5, opacity=0.06))


def round_button(doc):
    doc.add(circle(80, 86, 70, TEAL_DARK, **ol()))
    doc.add(circle(80, 78, 70, TEAL, **ol()))
    doc.add(circle(80, 78, 56, "none", stroke=WHITE, stroke_width=6, opacity=0.85))
    doc.add(path("M40,56 A46,46 0 0 1 96,28", "none", stroke=WHITE, stroke_width=7,
                 stroke_linecap="round", opacity=0.35))


def coin(doc):
    doc.add(circle(48, 50, 44, ORANGE_DARK, **ol(3)))
    doc.add(circle(48, 46, 44, ORANGE, **ol(3)))
    doc.add(circle(48, 46, 34, doc.linear([(0, "#ffe9a3"), (0.5, YELLOW), (1, "#f5b53a")])))
    doc.add(circle(48, 46, 34, "none", stroke=ORANGE_DARK, stroke_width=2.5))
    fish = fish_body_d(34, 66, 47, 11, 10, 52, 4) + " M36,47 L24,37 L24,57Z"
    doc.add(path(fish, ORANGE_DARK, transform="translate(1.5,2)"))
    doc.add(path(fish, "#fff0c0", transform="translate(-1,-1)"))
    doc.add(path(fish, "#f3b23c"))
    doc.add(circle(58, 43, 2.5, ORANGE_DARK))
    doc.add(path("M22,36 A30,30 0 0 1 42,16", "none", stroke=WHITE, stroke_width=5,
                 stroke_linecap="round", opacity=0.75))


def progress(doc):
    doc.add(rect(2, 2, 60, 28, doc.linear([(0, "#ffe08f"), (1, ORANGE)]), rx=14, **ol(3)))
    doc.add(rect(12, 7, 40, 6, WHITE, rx=3, opacity=0.55))


def cut_mask(doc, cuts):
    return doc.mask(rect(0, 0, doc.w, doc.h, WHITE) + "".join(cuts))


def icon_settings(doc):
    teeth, ro, ri = 8, 42, 32
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        for da, r in ((-0.3, ri), (-0.18, ro), (0.18, ro), (0.3, ri)):
            pts.append((48 + math.cos(a + da) * r, 48 + math.sin(a + da) * r))
    d = poly(pts) + " M62,48 A14,14 0 1 0 34,48 A14,14 0 1 0 62,48Z"
    doc.add(path(d, WHITE, fill_rule="evenodd", stroke=WHITE, stroke_width=3, stroke_linejoin="round"))


def icon_pause(doc):
    doc.add(rect(22, 16, 18, 64, WHITE, rx=7))
    doc.add(rect(56, 16, 18, 64, WHITE, rx=7))


def icon_shop(doc):
    m = cut_mask(doc, [path("M48,46 L64,63 L55,63 L55,78 L41,78 L41,63 L32,63Z", "#000",
                            stroke="#000", stroke_width=4, stroke_linejoin="round"),
                       circle(32, 40, 3.5, "#000"), circle(64, 40, 3.5, "#000")])
    doc.add(path("M32,40 L32,26 Q32,12 48,12 Q64,12 64,26 L64,40", "none", stroke=WHITE,
                 stroke_width=5.5, stroke_linecap="round"))
    doc.add(path("M16,32 L80,32 L86,84 Q86,88 82,88 L14,88 Q10,88 10,84Z", WHITE, mask=m,
                 stroke=WHITE, stroke_width=4, stroke_linejoin="round"))


def icon_coins(doc):
    cuts = []
    shapes = []
    for k in range(4):
        yt = 70 - k * 14
        shapes.append(ellipse(48, yt + 10, 30, 10, WHITE))
        shapes.append(rect(18, yt, 60, 10, WHITE))
        shapes.append(ellipse(48, yt, 30, 10, WHITE))
        if k < 3:
            cuts.append(path(f"M16,{yt - 4} A32,11 0 0 0 80,{yt - 4}", "none", stroke="#000",
                             stroke_width=3.5))
    cuts.append(ellipse(48, 28, 20, 5.5, "none", stroke="#000", stroke_width=3))
    doc.add(g(shapes, mask=cut_mask(doc, cuts)))


def icon_privacy(doc):
    m = cut_mask(doc, [circle(48, 34, 6, "#000"), rect(42, 45, 12, 28, "#000", rx=5)])
    doc.add(path("M48,8 L82,20 L82,44 C82,66 68,80 48,90 C28,80 14,66 14,44 L14,20Z", WHITE,
                 mask=m, stroke=WHITE, stroke_width=4, stroke_linejoin="round"))


def icon_more(doc):
    for x in (14, 52):
        for y in (14, 52):
            doc.add(rect(x, y, 30, 30, WHITE, rx=8))


def scale_crack(doc):
    # The crack over a scale a too-fast knife broke: a dark jagged split with a pale edge.
    pts = [(10, 6), (22, 18), (17, 26), (30, 32), (26, 42)]
    doc.add(path(poly(pts, closed=False), "none", stroke="#fff3f0", stroke_width=7,
                 stroke_linejoin="round", stroke_linecap="round"))
    doc.add(path(poly(pts, closed=False), "none", stroke="#3a0d0d", stroke_width=4,
                 stroke_linejoin="round", stroke_linecap="round"))
    doc.add(path(poly([(22, 18), (34, 14), (40, 20)], closed=False), "none", stroke="#3a0d0d", stroke_width=3,
                 stroke_linejoin="round", stroke_linecap="round"))


def icon_sidebar(doc):
    # A screen with a bar down its side: the host's side bar, where the game can be pinned.
    doc.add(rect(10, 16, 76, 64, "none", rx=12, stroke=WHITE, stroke_width=8))
    doc.add(rect(10, 16, 28, 64, WHITE, rx=10))
    for y in (32, 46, 60):
        doc.add(rect(48, y, 28, 6, WHITE, rx=3))


def icon_arrow(doc, facing):
    pts = [(14, 38), (46, 38), (46, 16), (84, 48), (46, 80), (46, 58), (14, 58)]
    if facing < 0:
        pts = [(96 - x, y) for x, y in pts]
    doc.add(path(poly(pts), WHITE, stroke=WHITE, stroke_width=8, stroke_linejoin="round"))


def icon_close(doc):
    doc.add(line(22, 22, 74, 74, WHITE, 16))
    doc.add(line(74, 22, 22, 74, WHITE, 16))


def music_note():
    return "".join([
        ellipse(30, 72, 13, 10, WHITE, transform="rotate(-20 30 72)"),
        ellipse(70, 62, 13, 10, WHITE, transform="rotate(-20 70 62)"),
        rect(37, 22, 7, 50, WHITE),
        rect(77, 12, 7, 50, WHITE),
        path("M37,20 L84,10 L84,26 L37,36Z", WHITE, stroke=WHITE, stroke_width=3,
             stroke_linejoin="round"),
    ])


def icon_music(doc, on):
    if on:
        doc.add(music_note())
        return
    m = cut_mask(doc, [line(14, 12, 86, 88, "#000", 18)])
    doc.add(g(music_note(), mask=m))
    doc.add(line(16, 14, 82, 84, WHITE, 8))


def icon_home(doc):
    m = cut_mask(doc, [path("M40,86 L40,66 Q40,58 48,58 Q56,58 56,66 L56,86Z", "#000")])
    doc.add(rect(64, 14, 12, 24, WHITE, rx=2))
    doc.add(path("M48,10 L88,46 L78,46 L78,82 Q78,86 74,86 L22,86 Q18,86 18,82 L18,46 L8,46Z",
                 WHITE, mask=m, stroke=WHITE, stroke_width=6, stroke_linejoin="round"))


def icon_restart(doc):
    r, cx, cy = 29, 48, 52
    a0, a1 = math.radians(265), math.radians(190)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    doc.add(path(f"M{n(x0)},{n(y0)} A{r},{r} 0 1 1 {n(x1)},{n(y1)}", "none", stroke=WHITE,
                 stroke_width=12, stroke_linecap="round"))
    # Arrow head at the end, pointing along the turn.
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (x1 + tx * 16, y1 + ty * 16)
    b1 = (x1 + nx * 15 - tx * 4, y1 + ny * 15 - ty * 4)
    b2 = (x1 - nx * 15 - tx * 4, y1 - ny * 15 - ty * 4)
    doc.add(path(poly([tip, b1, b2]), WHITE, stroke=WHITE, stroke_width=5, stroke_linejoin="round"))


def icon_play(doc):
    doc.add(path("M28,16 L80,48 L28,80Z", WHITE, stroke=WHITE, stroke_width=10,
                 stroke_linejoin="round"))


def icon_stamina(doc):
    doc.add(path("M58,6 L20,54 L44,54 L36,90 L78,38 L54,38 L64,6Z", WHITE, stroke=WHITE,
                 stroke_width=5, stroke_linejoin="round"))


def icon_lock(doc):
    doc.add(path("M30,44 L30,32 Q30,12 48,12 Q66,12 66,32 L66,44", "none", stroke=WHITE,
                 stroke_width=9, stroke_linecap="round"))
    doc.add(rect(20, 42, 56, 44, WHITE, rx=9))
    doc.add(circle(48, 60, 6, NAVY))
    doc.add(rect(45, 62, 6, 14, NAVY, rx=3))


def icon_skin(doc):
    """A coat on a hanger: the skin shop."""
    doc.add(path("M48,10 Q58,10 58,18 Q58,24 48,28", "none", stroke=WHITE, stroke_width=5,
                 stroke_linecap="round"))
    doc.add(path("M48,28 L12,48 L18,58 L28,54 L28,88 L68,88 L68,54 L78,58 L84,48Z", WHITE,
                 stroke=WHITE, stroke_width=4, stroke_linejoin="round"))
    doc.add(line(48, 40, 48, 86, NAVY, 3))


def icon_gun(doc):
    """A harpoon gun: the gun shop."""
    doc.add(g([rect(-36, -8, 62, 16, WHITE, rx=6), path("M26,-11 L46,0 L26,11Z", WHITE),
               path("M-36,-8 L-50,-6 L-50,10 L-36,8Z", WHITE), rect(-22, 6, 10, 18, WHITE, rx=3)],
              transform="translate(50,52) rotate(-30)"))


def icon_levels(doc):
    """A flag on a pole: the level select."""
    doc.add(rect(24, 10, 8, 80, WHITE, rx=4))
    doc.add(path("M32,14 L80,26 L32,46Z", WHITE))
    doc.add(rect(14, 84, 30, 8, WHITE, rx=4))


def icon_gift(doc):
    m = cut_mask(doc, [rect(38, 30, 4, 62, "#000"), rect(54, 30, 4, 62, "#000")])
    doc.add(g([rect(10, 32, 76, 18, WHITE, rx=5), rect(16, 54, 64, 34, WHITE, rx=5)], mask=m))
    doc.add(path("M48,30 C36,8 16,14 26,26 C30,30 40,31 48,30Z", "none", stroke=WHITE,
                 stroke_width=6, stroke_linejoin="round"))
    doc.add(path("M48,30 C60,8 80,14 70,26 C66,30 56,31 48,30Z", "none", stroke=WHITE,
                 stroke_width=6, stroke_linejoin="round"))


def icon_hook(doc):
    doc.add(hook_icon(54, 52, 1.0, WHITE, None))


def icon_knife(doc):
    """A white knife on the diagonal, blade up and right, for the scaling station's action."""
    blade = "M40,40 L72,8 Q90,2 88,22 L54,54Z"
    doc.add(g([path(blade, WHITE, stroke=WHITE, stroke_width=4, stroke_linejoin="round"),
               rect(-6, -6, 12, 12, WHITE, rx=3, transform="translate(47,47) rotate(45)"),
               path("M44,52 L16,80", "none", stroke=WHITE, stroke_width=16, stroke_linecap="round")]))


def icon_fish(doc):
    """A white fish with an eye cut out, for the feeding station's action."""
    body = fish_body_d(24, 88, 50, 22, 20, 58, 6)
    m = cut_mask(doc, [circle(72, 44, 5.5, "#000")])
    doc.add(g([path(body, WHITE), path("M28,50 L6,30 L10,50 L6,70Z", WHITE, stroke=WHITE,
                                       stroke_width=4, stroke_linejoin="round")], mask=m))


# ---------------------------------------------------------------- bonus board icons

def star_points(cx, cy, ro, ri, k=5, turn=-90):
    pts = []
    for i in range(2 * k):
        a = math.radians(turn + 180 * i / k)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def icon_bonus(doc):
    """A medal: a star on a disc hanging from a ribbon, for the menu's bonus board."""
    doc.add(path("M30,6 L46,6 L56,40 L40,40Z", WHITE, opacity=0.75))
    doc.add(path("M66,6 L50,6 L40,40 L56,40Z", WHITE))
    m = cut_mask(doc, [path(poly(star_points(48, 60, 20, 9)), "#000", stroke="#000", stroke_width=2,
                            stroke_linejoin="round")])
    doc.add(circle(48, 60, 32, WHITE, mask=m))


def icon_sign(doc):
    """A calendar page with a tick: the daily sign-in."""
    m = cut_mask(doc, [path("M30,58 L43,71 L68,44", "none", stroke="#000", stroke_width=10,
                            stroke_linecap="round", stroke_linejoin="round"),
                       rect(10, 30, 76, 6, "#000")])
    doc.add(rect(10, 16, 76, 72, WHITE, rx=12, mask=m))
    for x in (28, 68):
        doc.add(rect(x - 5, 6, 10, 22, WHITE, rx=5, stroke=NAVY, stroke_width=3))


def icon_wheel(doc):
    """A prize wheel of eight sectors with its pointer on top."""
    cuts = []
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        cuts.append(line(50, 54, 50 + math.cos(a) * 40, 54 + math.sin(a) * 40, "#000", 4))
    cuts.append(circle(50, 54, 8, "#000"))
    doc.add(circle(50, 54, 38, WHITE, mask=cut_mask(doc, cuts)))
    doc.add(circle(50, 54, 4, WHITE))
    doc.add(path("M38,4 L62,4 L50,22Z", WHITE, stroke=NAVY, stroke_width=3, stroke_linejoin="round"))


def icon_boxes(doc):
    """Nine boxes in a grid, one of them opened to a star."""
    for r in range(3):
        for c in range(3):
            x, y = 10 + c * 27, 10 + r * 27
            if (r, c) == (1, 1):
                doc.add(rect(x, y, 22, 22, "none", rx=5, stroke=WHITE, stroke_width=3))
                doc.add(path(poly(star_points(x + 11, y + 12, 9, 4)), WHITE))
            else:
                doc.add(rect(x, y, 22, 22, WHITE, rx=5))


def icon_draw(doc):
    """A ring of eight prize boxes with the highlight on one and a star in the middle."""
    for k in range(8):
        a = math.radians(-90 + 45 * k)
        x, y = 48 + math.cos(a) * 34, 48 + math.sin(a) * 34
        if k == 1:
            doc.add(rect(x - 11, y - 11, 22, 22, "none", rx=5, stroke=WHITE, stroke_width=4))
        else:
            doc.add(rect(x - 8, y - 8, 16, 16, WHITE, rx=4))
    doc.add(path(poly(star_points(48, 50, 18, 8)), WHITE, stroke=WHITE, stroke_width=3,
                 stroke_linejoin="round"))


# ---------------------------------------------------------------- bonus screens

WHEEL_SECTORS = [  # sector k (1 to 8) clockwise from the top: fill, reward kind, amount
    (YELLOW, "coin", 100), (TEAL, "stamina", 1), (ORANGE, "coin", 200), (SEA2, "stamina", 2),
    (YELLOW, "coin", 300), (TEAL, "stamina", 3), (ORANGE, "coin", 400), (CORAL, "stamina", 4),
]


def small_coin(cx, cy, r):
    return (circle(cx, cy + r * 0.1, r, ORANGE_DARK, **ol(2)) + circle(cx, cy, r, ORANGE, **ol(2)) +
            circle(cx, cy, r * 0.72, YELLOW) +
            path(f"M{n(cx - r * 0.5)},{n(cy - r * 0.15)} A{n(r * 0.6)},{n(r * 0.6)} 0 0 1 {n(cx)},{n(cy - r * 0.62)}",
                 "none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round", opacity=0.8))


def small_bolt(cx, cy, s):
    pts = [(58, 6), (20, 54), (44, 54), (36, 90), (78, 38), (54, 38), (64, 6)]
    pts = [(cx + (x - 48) * s, cy + (y - 48) * s) for x, y in pts]
    return path(poly(pts), WHITE, stroke=NAVY, stroke_width=3, stroke_linejoin="round")


def wheel(doc):
    """The prize wheel, 600x600: sector 1 on top, the others clockwise, 45 degrees each."""
    c, r = 300, 280
    doc.add(circle(c, c + 8, r + 14, NAVY))
    doc.add(circle(c, c, r + 14, WOOD, **ol(5)))
    for k, (fill, kind, amount) in enumerate(WHEEL_SECTORS):
        a0, a1 = math.radians(-90 - 22.5 + 45 * k), math.radians(-90 + 22.5 + 45 * k)
        x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
        doc.add(path(f"M{c},{c} L{n(x0)},{n(y0)} A{r},{r} 0 0 1 {n(x1)},{n(y1)}Z", fill, **ol(4)))
        mid = math.radians(-90 + 45 * k)
        ix, iy = c + 190 * math.cos(mid), c + 190 * math.sin(mid)
        tx, ty = c + 118 * math.cos(mid), c + 118 * math.sin(mid)
        rot = 45 * k
        icon = small_coin(0, 0, 30) if kind == "coin" else small_bolt(0, 0, 0.62)
        doc.add(g(icon, transform=f"translate({n(ix)},{n(iy)}) rotate({rot})"))
        label = str(amount) if kind == "coin" else f"+{amount}"
        doc.add(f'<text x="0" y="14" fill="#ffffff" font-family="DejaVu Sans" font-weight="bold" '
                f'font-size="42" text-anchor="middle" stroke="{NAVY}" stroke-width="6" paint-order="stroke" '
                f'transform="translate({n(tx)},{n(ty)}) rotate({rot})">{label}</text>')
    for k in range(16):
        a = math.radians(-90 + 22.5 * k)
        doc.add(circle(c + (r + 7) * math.cos(a), c + (r + 7) * math.sin(a), 6, YELLOW if k % 2 else WHITE))
    doc.add(circle(c, c, 52, NAVY2, **ol(5)))
    doc.add(circle(c, c, 38, YELLOW, **ol(3)))
    doc.add(path(poly(star_points(c, c + 2, 24, 10)), ORANGE))


def wheel_pointer(doc):
    """The pointer above the wheel, 120x150, tip down."""
    doc.add(path("M60,146 L22,52 A40,40 0 1 1 98,52Z", CORAL, **ol(5)))
    doc.add(circle(60, 42, 16, WHITE, **ol(3)))


def gift_box(doc):
    """A closed box of the nine-box grid, 160x160."""
    doc.add(rect(14, 60, 132, 92, CORAL, rx=12, **ol()))
    doc.add(rect(8, 40, 144, 34, CORAL_DARK, rx=10, **ol()))
    doc.add(rect(68, 40, 24, 112, YELLOW, **ol(3)))
    doc.add(path("M80,40 C62,6 26,16 42,32 C50,40 66,41 80,40Z", YELLOW, **ol(3)))
    doc.add(path("M80,40 C98,6 134,16 118,32 C110,40 94,41 80,40Z", YELLOW, **ol(3)))
    doc.add(rect(22, 46, 40, 8, WHITE, rx=4, opacity=0.35))
    doc.add(path(poly(star_points(40, 108, 14, 6)), WHITE, opacity=0.5))


def highlight_frame(doc):
    """The lucky draw's highlight, 200x200: a glowing rounded frame."""
    doc.add(rect(6, 6, 188, 188, "none", rx=30, stroke=YELLOW, stroke_width=12))
    doc.add(rect(6, 6, 188, 188, "none", rx=30, stroke=WHITE, stroke_width=4, opacity=0.8))
    for x, y in ((20, 20), (180, 20), (20, 180), (180, 180)):
        doc.add(path(poly(star_points(x, y, 14, 6)), WHITE, **ol(2)))


def wheels(doc, xs, y, r=13):
    for x in xs:
        doc.add(circle(x, y, r, NAVY2, **ol(3)))
        doc.add(circle(x, y, r * 0.45, STEEL))


def trailer(doc, body, stripe, load):
    """A trailer seen from the side in a 200x140 box, hitch to the left; `load` draws its cargo."""
    doc.add(line(8, 104, 34, 104, NAVY, 6))
    load(doc)
    doc.add(rect(30, 84, 160, 24, body, rx=6, **ol()))
    doc.add(rect(30, 92, 160, 6, stripe))
    wheels(doc, (120, 152), 114)


def car_load(doc):
    doc.add(path("M60,84 L70,62 L120,62 L136,74 L160,76 L164,84Z", SEA2, **ol(3)))
    doc.add(path("M76,66 L84,56 L112,56 L122,66Z", "#bfe6ff", **ol(3)))
    doc.add(circle(82, 86, 8, NAVY2) + circle(146, 86, 8, NAVY2))


def crate_load(doc):
    for x, w, h, col in ((40, 54, 44, WOOD), (98, 46, 56, WOOD_LIGHT), (148, 38, 36, WOOD)):
        doc.add(rect(x, 84 - h, w, h, col, rx=4, **ol(3)))
        doc.add(line(x + 6, 84 - h + 6, x + w - 6, 78, WOOD_DARK, 3))


def food_load(doc):
    doc.add(rect(36, 32, 150, 54, SAND, rx=10, **ol()))
    doc.add(path("M36,40 Q36,22 56,22 L166,22 Q186,22 186,40Z", CORAL, **ol(3)))
    for x in range(50, 180, 22):
        doc.add(rect(x, 22, 11, 14, WHITE, opacity=0.8))
    doc.add(rect(60, 46, 60, 26, NAVY2, rx=4, **ol(3)))
    doc.add(g(fish_silhouette(90, 59, 40, 1, YELLOW, 1)))
    doc.add(circle(152, 58, 12, ORANGE, **ol(3)))


def truck(doc):
    """The orange truck, 200x140, cab to the right."""
    doc.add(rect(14, 40, 112, 64, ORANGE, rx=8, **ol()))
    doc.add(rect(14, 58, 112, 8, ORANGE_DARK))
    doc.add(path("M126,104 L126,50 L160,50 L184,76 L188,104Z", ORANGE, **ol()))
    doc.add(path("M134,58 L156,58 L174,78 L134,78Z", "#bfe6ff", **ol(3)))
    doc.add(rect(8, 100, 184, 10, NAVY2, rx=4))
    wheels(doc, (44, 88, 160), 112)
    doc.add(rect(180, 88, 10, 8, YELLOW, rx=2))


def bonus_pictures():
    """The bonus board's icons and pictures."""
    return [
        ("ui/IconBonus", 96, 96, icon_bonus),
        ("ui/IconSign", 96, 96, icon_sign),
        ("ui/IconWheel", 100, 100, icon_wheel),
        ("ui/IconBoxes", 96, 96, icon_boxes),
        ("ui/IconDraw", 96, 96, icon_draw),
        ("bonus/Wheel", 600, 600, wheel),
        ("bonus/WheelPointer", 120, 150, wheel_pointer),
        ("bonus/GiftBox", 160, 160, gift_box),
        ("bonus/Highlight", 200, 200, highlight_frame),
        ("bonus/ItemTrailer3", 200, 140, lambda d: trailer(d, SEA, NAVY2, car_load)),
        ("bonus/ItemTruck3", 200, 140, truck),
        ("bonus/ItemTrailer4", 200, 140, lambda d: trailer(d, WOOD_DARK, YELLOW, crate_load)),
        ("bonus/ItemTrailer5", 200, 140, lambda d: trailer(d, TEAL, WHITE, food_load)),
    ]


# ---------------------------------------------------------------- pictures


def water_splash(doc):
    """The crown of water thrown up where the hook goes in or comes out (pivot at the waterline,
    the bottom middle): a pale crown, two arcs of drops and a foam rim."""
    W, H = 200, 120
    base = H - 14
    crown = smooth([(22, base), (34, base - 30), (46, base - 10), (62, base - 62), (78, base - 20),
                    (100, base - 84), (122, base - 20), (138, base - 62), (154, base - 10),
                    (166, base - 30), (178, base), (100, base + 6)])
    doc.add(path(crown, doc.linear([(0, WHITE), (0.55, "#d8f0fb"), (1, SEA2, 0.9)]), **ol(3.5)))
    doc.add(path(smooth([(56, base - 4), (66, base - 40), (80, base - 12)], closed=False), "none",
                 stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.85))
    doc.add(path(smooth([(92, base - 8), (100, base - 66), (108, base - 8)], closed=False), "none",
                 stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.9))
    for (x, y, r) in ((28, 44, 6), (16, 66, 4.5), (62, 18, 5), (138, 16, 5.5), (174, 42, 6),
                      (186, 66, 4.5), (100, 8, 4)):
        doc.add(circle(x, y, r, "#e9f7fd", **ol(2.5)))
        doc.add(circle(x - r * 0.3, y - r * 0.35, r * 0.35, WHITE))
    doc.add(ellipse(100, base + 2, 92, 10, "#d8f0fb", **ol(3)))
    doc.add(ellipse(100, base, 70, 5, WHITE, opacity=0.8))


def star_points(cx, cy, r_out, r_in, spikes, turn=0.0):
    pts = []
    for i in range(spikes * 2):
        a = turn + math.pi * i / spikes - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def hit_pop(doc):
    """The pop where the hook strikes a fish: a hot starburst with a white core and sparks."""
    c = 60
    doc.add(path(poly(star_points(c, c, 56, 26, 8)), YELLOW, **ol(4)))
    doc.add(path(poly(star_points(c, c, 36, 18, 8, math.pi / 8)), WHITE))
    doc.add(circle(c, c, 12, WHITE, opacity=0.95))
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        x, y = c + 50 * math.cos(a), c + 50 * math.sin(a)
        doc.add(circle(x, y, 4, WHITE, **ol(2)))


def catch_pop(doc):
    """The burst of a catch: a gold ring with rays and four twinkling stars."""
    c = 80
    for k in range(12):
        a = k * math.pi / 6
        doc.add(line(c + 40 * math.cos(a), c + 40 * math.sin(a), c + 70 * math.cos(a),
                     c + 70 * math.sin(a), YELLOW if k % 2 else WHITE, 7))
    doc.add(circle(c, c, 36, "none", stroke=NAVY, stroke_width=14))
    doc.add(circle(c, c, 36, "none", stroke=YELLOW, stroke_width=8))
    doc.add(circle(c, c, 36, "none", stroke=WHITE, stroke_width=2.5, opacity=0.8))
    for (x, y, r) in ((c - 52, c - 50, 14), (c + 54, c - 44, 11), (c + 50, c + 52, 13),
                      (c - 48, c + 50, 10)):
        doc.add(path(poly(star_points(x, y, r, r * 0.38, 4)), WHITE, **ol(2.5)))


def pictures():
    """(relative path, width, height, draw function) for every picture."""
    R = random.Random
    walk = [
        (-24, 24, 22, -20, 5, 0, 0),
        (0, -4, 2, 0, 0, 0, 12),
        (24, -24, -20, 22, 5, 0, 0),
        (-4, 0, 0, 2, 0, 12, 0),
    ]
    # Idle: breathing, the arms swaying a little.
    idle = [
        (-6, 6, -8, 8, 0, 0, 0),
        (-6, 6, -10, 10, 1.5, 0, 0),
        (-6, 6, -11, 11, 3, 0, 0),
        (-6, 6, -9, 9, 1.5, 0, 0),
    ]
    # Feeding: the near arm swings back, then over and forward to toss the meat.
    feed = [
        (-6, 6, 30, 8, 1, 0, 0),
        (-8, 8, -45, 6, 0, 0, 0),
        (-10, 10, -105, 4, -2, 0, 0),
        (-8, 8, -80, 6, 0, 0, 0),
    ]
    pics = [
        ("backgrounds/Splash", 1920, 1080, lambda d: splash(d, R(11))),
        ("backgrounds/Loading", 1920, 1080, lambda d: loading(d, R(12))),
        ("backgrounds/Menu", 1920, 1080, lambda d: menu(d, R(13))),
        ("world/Sky", 1024, 512, sky_tile),
        ("world/Water", 512, 512, water_tile),
        ("world/SeaFloor", 1024, 256, lambda d: seafloor_tile(d, R(14))),
        ("world/Boat", 1200, 400, lambda d: d.add(boat(d))),
        ("world/Deckhand", 160, 260, lambda d: d.add(deckhand(-6, 6, -8, 8))),
    ]
    for prefix, poses in (("DeckhandWalk", walk), ("DeckhandIdle", idle), ("DeckhandFeed", feed)):
        for i, pose in enumerate(poses):
            pics.append((f"world/{prefix}{i}", 160, 260, lambda d, a=pose: d.add(deckhand(*a))))
    # The other skins: the same clips in their own colours, as world/DeckhandSkin<id><Clip><i>.
    for skin, look in enumerate(DECKHAND_LOOKS[1:], 1):
        for clip, poses in (("Walk", walk), ("Idle", idle), ("Feed", feed)):
            for i, pose in enumerate(poses):
                pics.append((f"world/DeckhandSkin{skin}{clip}{i}", 160, 260,
                             lambda d, a=pose, k=look: d.add(deckhand(*a, look=k))))
    pics += [
        ("world/Launcher", 200, 200, launcher),
        ("world/Hook", 60, 100, hook),
        ("world/Rock", 300, 200, lambda d: rock(d, R(15))),
        # White, so that a sprite colour tints it (the animation test bench).
        ("world/Circle", 160, 160, lambda d: d.add(circle(80, 80, 72, WHITE, **ol(6)) +
                                                circle(58, 56, 16, WHITE, opacity=0.6))),
        ("fish/Sardine", 200, 90, sardine),
        ("fish/Clownfish", 180, 120, clownfish),
        ("fish/Tuna", 320, 150, tuna),
        ("fish/Anglerfish", 220, 150, anglerfish),
        ("fish/Puffer", 180, 170, lambda d: puffer(d, R(16))),
        ("fish/Salmon", 260, 110, lambda d: salmon(d, R(17))),
        ("fish/Scale", 48, 48, scale_sprite),
        ("fish/ScaleCrack", 48, 48, scale_crack),
        ("world/StationFishing", 160, 160, lambda d: badge(d, TEAL, hook_icon(84, 80, 0.95))),
        ("world/StationScaling", 160, 160,
         lambda d: badge(d, SEA, g(knife_shape(), transform="translate(80,80) rotate(-35) "
                                                           "scale(0.52) translate(-122,-40)"))),
        ("world/StationFeeding", 160, 160, lambda d: badge(d, CORAL, plate_icon(80, 78))),
        ("world/Arrow", 80, 80, arrow),
        ("world/Customer0", 180, 280, customer_cat),
        ("world/Customer1", 180, 280, customer_pelican),
        ("world/Customer2", 180, 280, customer_fisherman),
        ("world/MeatChunk", 80, 60, meat_chunk),
        ("world/WaterSplash", 200, 120, water_splash),
        ("world/HitPop", 120, 120, hit_pop),
        ("world/CatchPop", 160, 160, catch_pop),
        ("world/Pier", 1200, 300, pier),
        ("world/MoneyBag", 90, 100, money_bag),
        ("world/Table", 600, 300, table),
        ("world/Knife", 240, 80, lambda d: d.add(knife_shape())),
        ("world/TableTop", 1280, 720, lambda d: table_top(d, R(18))),
        ("ui/Coin", 96, 96, coin),
        ("ui/Panel", 256, 256, panel),
        ("ui/Button", 256, 128, lambda d: button_plate(d, ORANGE, ORANGE_DARK)),
        ("ui/ButtonTeal", 256, 128, lambda d: button_plate(d, TEAL, TEAL_DARK)),
        ("ui/ButtonRed", 256, 128, lambda d: button_plate(d, CORAL, CORAL_DARK)),
        ("ui/RoundButton", 160, 160, round_button),
        ("ui/IconSettings", 96, 96, icon_settings),
        ("ui/IconPause", 96, 96, icon_pause),
        ("ui/IconShop", 96, 96, icon_shop),
        ("ui/IconCoins", 96, 96, icon_coins),
        ("ui/IconPrivacy", 96, 96, icon_privacy),
        ("ui/IconMore", 96, 96, icon_more),
        ("ui/IconSidebar", 96, 96, icon_sidebar),
        ("ui/IconLeft", 96, 96, lambda d: icon_arrow(d, -1)),
        ("ui/IconRight", 96, 96, lambda d: icon_arrow(d, 1)),
        ("ui/IconHook", 96, 96, icon_hook),
        ("ui/IconKnife", 96, 96, icon_knife),
        ("ui/IconFish", 96, 96, icon_fish),
        ("ui/IconClose", 96, 96, icon_close),
        ("ui/IconMusicOn", 96, 96, lambda d: icon_music(d, True)),
        ("ui/IconMusicOff", 96, 96, lambda d: icon_music(d, False)),
        ("ui/IconHome", 96, 96, icon_home),
        ("ui/IconRestart", 96, 96, icon_restart),
        ("ui/IconPlay", 96, 96, icon_play),
        ("ui/IconStamina", 96, 96, icon_stamina),
        ("ui/IconGift", 96, 96, icon_gift),
        ("ui/IconLock", 96, 96, icon_lock),
        ("ui/IconSkin", 96, 96, icon_skin),
        ("ui/IconGun", 96, 96, icon_gun),
        ("ui/IconLevels", 96, 96, icon_levels),
        ("ui/Star", 96, 96, win_star),
        ("ui/Confetti", 32, 20, confetti),
        ("ui/Progress", 64, 32, progress),
    ]
    for gun, look in enumerate(HARPOON_GUNS):
        pics.append((f"world/Gun{gun}", 200, 200, lambda d, k=look: harpoon_gun(d, k)))
    for level, look in enumerate(KNIFE_LEVELS, 1):
        pics.append((f"world/Knife{level}", 240, 80, lambda d, k=look: d.add(knife_shape(**k))))
    # The fish drawn large for the fish table: the same drawings at four times the size.
    for name, w, h, draw in [p for p in pics if p[0].startswith("fish/") and p[0] not in ("fish/Scale", "fish/ScaleCrack")]:
        pics.append((f"fish/table/{name[5:]}", w, h, draw, 4))
    for name, draw in (("Customer0", customer_cat), ("Customer1", customer_pelican),
                       ("Customer2", customer_fisherman)):
        pics += customer_clips(name, draw)
    for i, (label, fill, dark) in enumerate(AGE_BADGES):
        pics.append((f"ui/Age{i + 1}", 160, 200,
                     lambda d, a=(label, fill, dark): age_badge(d, *a)))
    pics += bonus_pictures()
    pics += [
        ("ui/LuckyBag", 256, 256, lucky_bag),
        ("ui/GiftBox", 256, 256, gift_box),
        ("ui/Balloon", 256, 256, balloon),
        ("ui/Shaker", 256, 256, shaker),
        ("ui/FDBtn", 150, 170, fd_button),
        ("ui/BonusFish", 280, 240, bonus_fish),
        ("ui/BonusChest", 300, 260, bonus_chest),
    ]
    return pics


# ---------------------------------------------------------------- customer clips

def customer_pose(draw, rotate=0, bob=0, squash=1.0, bite=None):
    """One frame of a customer: its picture turned about the feet, bobbed, squashed, and for the
    eating frames a chunk of meat held up to the mouth (bite 0: whole, 1: bitten)."""
    def frame(doc):
        inner = Doc(doc.w, doc.h)
        inner.count = 100  # its clips and gradients keep ids apart from the outer picture's
        draw(inner)
        doc.defs.extend(inner.defs)
        doc.count = inner.count
        tr = (f"translate(90,270) rotate({n(rotate)}) scale({n(2 - squash)},{n(squash)}) "
              f"translate(-90,{n(-270 + bob)})")
        doc.add(g(inner.parts, transform=tr))
        if bite is not None:
            chunk = Doc(80, 60)
            chunk.count = doc.count
            meat_chunk(chunk)
            doc.defs.extend(chunk.defs)
            doc.count = chunk.count
            parts = list(chunk.parts)
            if bite:
                parts = [g(parts, clip_path=doc.clip(path("M0,0 L58,0 Q50,18 64,26 Q56,40 80,44 L80,60 L0,60Z", "#000")))]
            doc.add(g(parts, transform=f"translate(62,{118 + bob}) scale(0.62)"))
    return frame


def customer_clips(name, draw):
    """Walk (four frames), eat (two) and idle (two) for one customer, as world/<name><Clip><i>."""
    pics = []
    for i, (rot, bob) in enumerate(((-4, 0), (0, -7), (4, 0), (0, -7))):
        pics.append((f"world/{name}Walk{i}", 180, 280, customer_pose(draw, rotate=rot, bob=bob)))
    for i, (sq, bite) in enumerate(((0.97, 0), (1.02, 1))):
        pics.append((f"world/{name}Eat{i}", 180, 280, customer_pose(draw, squash=sq, bite=bite)))
    for i, sq in enumerate((1.0, 0.985)):
        pics.append((f"world/{name}Idle{i}", 180, 280, customer_pose(draw, squash=sq)))
    return pics


def pier(doc):
    """A wooden gangway at deck height, where the customers walk up to the bow: planks on two
    stringers, with posts down into the water."""
    out = []
    for x in range(40, 1200, 220):
        out.append(rect(x, 40, 34, 260, WOOD_DARK, rx=6, **ol()))
        out.append(rect(x + 6, 50, 8, 240, WOOD_LIGHT, rx=3, opacity=0.5))
        out.append(rect(x - 4, 236, 42, 14, "#ffffff", rx=6, opacity=0.35))
    out.append(rect(0, 30, 1200, 26, WOOD_DARK, rx=8, **ol()))
    for x in range(0, 1200, 60):
        out.append(rect(x + 2, 4, 56, 30, WOOD if (x // 60) % 2 else WOOD_LIGHT, rx=5, **ol(3)))
    doc.add(out)


# Age-rating badges of the health-advice screen, ratings 1 to 4: 8+, 12+, 16+ and 18+ on the
# usual green, blue, yellow and red plates.
AGE_BADGES = (("8+", "#3fa34d", "#2b7a37"), ("12+", "#2f80c9", "#1f5d99"),
              ("16+", "#f2b233", "#c98a17"), ("18+", "#d9443a", "#a52d25"))


def age_badge(doc, label, fill, dark):
    doc.add(rect(8, 8, 144, 184, dark, rx=22, **ol(5)))
    doc.add(rect(8, 8, 144, 170, fill, rx=22))
    doc.add(rect(8, 8, 144, 184, "none", rx=22, **ol(5)))
    doc.add(rect(20, 18, 120, 10, WHITE, rx=5, opacity=0.35))
    size = 78 if len(label) == 2 else 62
    doc.add(f'<text x="80" y="112" fill="#ffffff" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="{size}" text-anchor="middle" stroke="{NAVY}" stroke-width="3" '
            f'paint-order="stroke">{label}</text>')
    doc.add(rect(24, 134, 112, 40, WHITE, rx=10, opacity=0.9))
    doc.add(f'<text x="80" y="163" fill="{NAVY}" font-family="WenQuanYi Micro Hei, Noto Sans CJK SC, sans-serif" '
            f'font-weight="bold" font-size="26" text-anchor="middle">适龄提示</text>')


# ---------------------------------------------------------------- bonus games

RED = "#e63946"
RED_DARK = "#a8232e"
GOLD = "#ffd166"
GOLD_DARK = "#d89b2b"


def lucky_bag_shape(doc, cx, top, w, h, label=True):
    """A red drawstring sack with a gold tie and, when label, a gold disc with 福; about w x h."""
    neck = top + h * 0.26
    body = (f"M{n(cx - w * 0.18)},{n(neck)} C{n(cx - w * 0.62)},{n(neck + h * 0.12)} "
            f"{n(cx - w * 0.56)},{n(top + h * 0.98)} {n(cx)},{n(top + h * 0.98)} "
            f"C{n(cx + w * 0.56)},{n(top + h * 0.98)} {n(cx + w * 0.62)},{n(neck + h * 0.12)} "
            f"{n(cx + w * 0.18)},{n(neck)}Z")
    frill = (f"M{n(cx - w * 0.18)},{n(neck)} C{n(cx - w * 0.4)},{n(top + h * 0.1)} "
             f"{n(cx - w * 0.3)},{n(top)} {n(cx - w * 0.12)},{n(top + h * 0.06)} "
             f"Q{n(cx)},{n(top + h * 0.12)} {n(cx + w * 0.12)},{n(top + h * 0.06)} "
             f"C{n(cx + w * 0.3)},{n(top)} {n(cx + w * 0.4)},{n(top + h * 0.1)} {n(cx + w * 0.18)},{n(neck)}Z")
    clip = doc.clip(path(body, "#000"))
    doc.add(path(frill, RED, **ol()))
    doc.add(path(body, RED))
    doc.add(g([ellipse(cx + w * 0.32, top + h * 0.75, w * 0.32, h * 0.4, RED_DARK, opacity=0.8),
               path(f"M{n(cx - w * 0.3)},{n(neck + h * 0.14)} Q{n(cx - w * 0.38)},{n(top + h * 0.6)} "
                    f"{n(cx - w * 0.26)},{n(top + h * 0.8)}", "none", stroke=WHITE, stroke_width=w * 0.04,
                    stroke_linecap="round", opacity=0.45)], clip_path=clip))
    doc.add(path(body, "none", **ol()))
    doc.add(rect(cx - w * 0.24, neck - h * 0.04, w * 0.48, h * 0.09, GOLD, rx=h * 0.04, **ol(3)))
    if label:
        r = w * 0.2
        cy = top + h * 0.62
        doc.add(circle(cx, cy, r, GOLD, **ol(3)))
        doc.add(circle(cx, cy, r * 0.8, "none", stroke=GOLD_DARK, stroke_width=2.5))
        doc.add(f'<text x="{n(cx)}" y="{n(cy + r * 0.42)}" fill="{RED_DARK}" '
                f'font-family="WenQuanYi Micro Hei, Noto Sans CJK SC, sans-serif" font-weight="bold" '
                f'font-size="{n(r * 1.2)}" text-anchor="middle">福</text>')


def lucky_bag(doc):
    lucky_bag_shape(doc, 128, 12, 220, 232)


def fd_button(doc):
    """One button of the lucky-bag rain: a lucky bag with a bright rim so it reads over any screen."""
    doc.add(ellipse(75, 160, 46, 8, NAVY, opacity=0.35))
    lucky_bag_shape(doc, 75, 8, 128, 148)
    doc.add(path("M26,18 L32,8 L38,18 L48,22 L38,26 L32,36 L26,26 L16,22Z", WHITE, opacity=0.9))


def gift_box(doc):
    doc.add(rect(36, 106, 184, 136, TEAL, rx=14, **ol()))
    doc.add(rect(36, 106, 184, 30, TEAL_DARK, rx=10, opacity=0.5))
    doc.add(rect(24, 76, 208, 44, "#38b2a3", rx=14, **ol()))
    doc.add(rect(110, 76, 36, 166, GOLD, **ol(3)))
    doc.add(path("M128,76 C96,20 44,34 66,66 C76,78 104,80 128,76Z", GOLD, **ol()))
    doc.add(path("M128,76 C160,20 212,34 190,66 C180,78 152,80 128,76Z", GOLD, **ol()))
    doc.add(circle(128, 74, 14, GOLD_DARK, **ol(3)))
    doc.add(rect(48, 128, 10, 90, WHITE, rx=5, opacity=0.3))


def balloon(doc):
    doc.add(path("M128,196 C120,212 138,222 126,240 C118,250 130,254 128,256", "none", stroke=NAVY,
                 stroke_width=4, stroke_linecap="round"))
    body = "M128,14 C186,14 216,60 208,108 C200,156 160,188 128,192 C96,188 56,156 48,108 C40,60 70,14 128,14Z"
    doc.add(path(body, SEA2, **ol()))
    clip = doc.clip(path(body, "#000"))
    doc.add(g([ellipse(168, 130, 70, 80, SEA, opacity=0.85)], clip_path=clip))
    doc.add(path(body, "none", **ol()))
    doc.add(path("M118,190 L138,190 L132,202 L124,202Z", SEA, **ol(3)))
    doc.add(ellipse(96, 64, 16, 30, WHITE, opacity=0.6, transform="rotate(-28 96 64)"))
    doc.add(f'<text x="128" y="124" fill="{GOLD}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="64" text-anchor="middle" stroke="{NAVY}" stroke-width="3" paint-order="stroke">?</text>')


def shaker(doc):
    """A fortune-stick cup: sticks with red tips in a gold-banded red cup, shaken."""
    for i, (x, a) in enumerate(((92, -14), (112, -5), (132, 4), (152, 12), (122, 0))):
        tip = RED if i % 2 == 0 else GOLD
        doc.add(g([rect(-7, -74, 14, 120, SAND, rx=5, **ol(3)), rect(-7, -74, 14, 24, tip, rx=5, **ol(3))],
                  transform=f"translate({x},110) rotate({a})"))
    cup = "M64,112 L192,112 L178,240 Q128,250 78,240Z"
    doc.add(path(cup, CORAL, **ol()))
    clip = doc.clip(path(cup, "#000"))
    doc.add(g([rect(140, 100, 70, 160, CORAL_DARK, opacity=0.6)], clip_path=clip))
    doc.add(path(cup, "none", **ol()))
    doc.add(rect(58, 104, 140, 20, GOLD, rx=8, **ol(3)))
    doc.add(path("M72,200 L184,200", "none", stroke=GOLD, stroke_width=8))
    for x, y in ((34, 70), (222, 84), (30, 150), (226, 170)):
        doc.add(path(f"M{x - 12},{y} Q{x},{y - 10} {x + 12},{y}", "none", stroke=WHITE, stroke_width=5,
                     stroke_linecap="round", opacity=0.8))


def bonus_fish(doc):
    """A golden fish on the line, for the fish reward."""
    doc.add(line(232, 0, 232, 92, NAVY, 4))
    doc.add(g(hook_icon(0, 0, 0.7, STEEL, NAVY), transform="translate(222,104)"))
    body = fish_body_d(40, 236, 150, 62, 56, 150, 12, nose_dy=-4)
    tail = forked_tail_d(42, 150, 46, 54)
    doc.add(path(tail, GOLD_DARK, **ol()))
    doc.add(path(body, GOLD, **ol()))
    clip = doc.clip(path(body, "#000"))
    doc.add(g([ellipse(150, 198, 110, 34, GOLD_DARK, opacity=0.6),
               path("M92,118 Q150,96 206,122", "none", stroke=WHITE, stroke_width=7, stroke_linecap="round",
                    opacity=0.55)], clip_path=clip))
    doc.add(path(body, "none", **ol()))
    doc.add(path("M120,96 Q140,70 170,92", ORANGE, **ol(3)))
    doc.add(eye(204, 138, 11))
    for x, y in ((20, 40), (70, 14), (262, 170)):
        doc.add(path(f"M{x},{y - 14} L{x + 4},{y - 4} L{x + 14},{y} L{x + 4},{y + 4} L{x},{y + 14} "
                     f"L{x - 4},{y + 4} L{x - 14},{y} L{x - 4},{y - 4}Z", WHITE, opacity=0.9))


def bonus_chest(doc):
    """A small treasure chest on the deck, lid open on a glow of gold."""
    doc.add(ellipse(150, 126, 110, 70, GOLD, opacity=0.35))
    doc.add(path("M46,96 Q150,20 254,96 L254,110 L46,110Z", WOOD, **ol()))
    doc.add(path("M60,92 Q150,36 240,92", "none", stroke=WOOD_LIGHT, stroke_width=8, stroke_linecap="round"))
    for x in (70, 110, 150, 190, 230):
        doc.add(circle(x, 116 - abs(x - 150) * 0.12, 16, GOLD, **ol(3)))
    doc.add(rect(40, 120, 220, 128, WOOD, rx=14, **ol()))
    doc.add(rect(40, 186, 220, 62, WOOD_DARK, rx=10, opacity=0.45))
    for x in (80, 220):
        doc.add(rect(x - 12, 120, 24, 128, GOLD, **ol(3)))
    doc.add(rect(128, 146, 44, 46, GOLD, rx=8, **ol(3)))
    doc.add(circle(150, 164, 7, NAVY))
    doc.add(rect(56, 132, 150, 10, WHITE, rx=5, opacity=0.25))


def win_star(doc):
    """A white five-pointed star with a soft shine, tinted in the data (the win panel's stars)."""
    doc.add(path(poly(star_points(48, 52, 44, 20, 5)), WHITE, stroke=NAVY, stroke_width=4, stroke_linejoin="round"))
    doc.add(path(poly(star_points(42, 44, 14, 6, 5)), WHITE, opacity=0.6))


def confetti(doc):
    """One piece of confetti, white, tinted in the data."""
    doc.add(rect(2, 3, 28, 14, WHITE, rx=4))


def render(svg_path, png_path, w, h):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png_path, svg_path],
                   check=True)


def main(argv):
    sprites_dir = argv[1] if len(argv) > 1 else SPRITES_DIR
    svg_dir = argv[2] if len(argv) > 2 else SVG_DIR
    os.makedirs(svg_dir, exist_ok=True)
    for rel, w, h, draw, *zoom in pictures():
        doc = Doc(w, h)
        draw(doc)
        svg_path = os.path.join(svg_dir, rel.replace("/", "_") + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(doc.text())
        k = zoom[0] if zoom else 1
        render(svg_path, os.path.join(sprites_dir, rel + ".png"), w * k, h * k)
    print(f"make_art: wrote {len(pictures())} pictures to {sprites_dir}")


if __name__ == "__main__":
    main(sys.argv)
