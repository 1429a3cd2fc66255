#!/usr/bin/env python3
"""Writes the SVG sources of Amorifa's pictures that have many repeated or computed
elements (shared heart geometry, bokeh, stars, petals, seeds) into src/.

Deterministic: every random choice comes from random.Random with a fixed seed, and
numbers are written with fixed precision, so running it again gives identical files.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "src")


def f(v):
    """A number in SVG text: three decimals at most, no trailing zeros."""
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------- shared geometry
# The app's one heart shape, in a unit box (0..1 both ways): notch at the top middle,
# round lobes touching the top and both sides, point at the bottom middle.
HEART_UNIT = [
    ("M", (0.5, 0.205)),
    ("C", (0.455, 0.075), (0.365, 0.0), (0.25, 0.0)),
    ("C", (0.105, 0.0), (0.0, 0.115), (0.0, 0.29)),
    ("C", (0.0, 0.56), (0.285, 0.755), (0.5, 1.0)),
    ("C", (0.715, 0.755), (1.0, 0.56), (1.0, 0.29)),
    ("C", (1.0, 0.115), (0.895, 0.0), (0.75, 0.0)),
    ("C", (0.635, 0.0), (0.545, 0.075), (0.5, 0.205)),
]


def heart(x, y, w, h=None, rot=0.0):
    """Path data of the heart in the box (x, y, w, h); rot turns it (degrees) about the
    box centre."""
    if h is None:
        h = w * 0.904  # the gauge's proportions (177 x 160)
    cx, cy = x + w / 2, y + h / 2
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for op, *pts in HEART_UNIT:
        out.append(op)
        for (u, v) in pts:
            px, py = x + u * w - cx, y + v * h - cy
            out.append("%s,%s" % (f(cx + px * c - py * s), f(cy + px * s + py * c)))
    out.append("Z")
    return " ".join(out)


def heart_c(cx, cy, w, rot=0.0):
    """The heart centred on (cx, cy), width w."""
    h = w * 0.904
    return heart(cx - w / 2, cy - h / 2, w, h, rot)


def star_path(cx, cy, r_out, r_in, points=5, rot=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append("%s,%s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return "M" + " L".join(pts) + " Z"


def sparkle_path(cx, cy, r, thin=0.18):
    """A four-pointed twinkle with concave sides."""
    k = r * thin
    return ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(cx), f(cy - r),
        f(cx + k), f(cy - k), f(cx + r), f(cy),
        f(cx + k), f(cy + k), f(cx), f(cy + r),
        f(cx - k), f(cy + k), f(cx - r), f(cy),
        f(cx - k), f(cy - k), f(cx), f(cy - r)))


def svg(w_units, h_units, scale, body, defs=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %s %s">\n<defs>\n%s\n</defs>\n%s\n</svg>\n'
            % (round(w_units * scale), round(h_units * scale), f(w_units), f(h_units), defs, body))


def write(name, text):
    with open(os.path.join(SRC, name), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


# ---------------------------------------------------------------- heart gauge
def gauge():
    W, H = 177.0, 160.0
    d = heart(0, 0, W, H)
    defs = """
<clipPath id="in"><path d="%(d)s"/></clipPath>
<radialGradient id="body" gradientUnits="userSpaceOnUse" cx="62" cy="48" r="150" fx="58" fy="40">
  <stop offset="0" stop-color="#ff7b9c"/>
  <stop offset="0.28" stop-color="#f23a68"/>
  <stop offset="0.62" stop-color="#d0123f"/>
  <stop offset="1" stop-color="#8a0824"/>
</radialGradient>
<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<radialGradient id="rimlight" gradientUnits="userSpaceOnUse" cx="136" cy="112" r="62">
  <stop offset="0" stop-color="#ff8fae" stop-opacity="0.45"/>
  <stop offset="1" stop-color="#ff9ab4" stop-opacity="0"/>
</radialGradient>
<filter id="soft" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="5"/></filter>
<filter id="soft2" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="2"/></filter>
""" % {"d": d}
    body = """
<g clip-path="url(#in)">
  <path d="%(d)s" fill="url(#body)"/>
  <circle cx="136" cy="112" r="62" fill="url(#rimlight)"/>
  <path d="%(d)s" fill="none" stroke="#5e0418" stroke-opacity="0.45" stroke-width="12" filter="url(#soft)"/>
  <path d="%(d)s" fill="none" stroke="#ffb3c8" stroke-opacity="0.5" stroke-width="4" filter="url(#soft2)" transform="translate(-2.5 -3)"/>
  <path d="M18,46 C16,24 30,9 48,8 C62,7 72,15 76,26 C60,22 40,28 28,44 C24,49 19,51 18,46 Z" fill="url(#gloss)" filter="url(#soft2)"/>
  <ellipse cx="128" cy="22" rx="14" ry="7" transform="rotate(18 128 22)" fill="#ffffff" fill-opacity="0.35" filter="url(#soft2)"/>
  <circle cx="36" cy="24" r="4" fill="#ffffff" fill-opacity="0.9" filter="url(#soft2)"/>
</g>
""" % {"d": d}
    write("filled.svg", svg(W, H, 3, body, defs))

    defs = """
<clipPath id="in"><path d="%(d)s"/></clipPath>
<linearGradient id="line" x1="0" y1="0" x2="0.4" y2="1">
  <stop offset="0" stop-color="#ffffff"/>
  <stop offset="0.55" stop-color="#ffe4ee"/>
  <stop offset="1" stop-color="#ffc2d6"/>
</linearGradient>
<filter id="glow" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="2.5"/></filter>
""" % {"d": d}
    body = """
<g clip-path="url(#in)">
  <path d="%(d)s" fill="none" stroke="#ffc4d8" stroke-opacity="0.35" stroke-width="15" filter="url(#glow)"/>
  <path d="%(d)s" fill="none" stroke="url(#line)" stroke-width="10"/>
</g>
""" % {"d": d}
    write("outline.svg", svg(W, H, 3, body, defs))


# ---------------------------------------------------------------- corner buttons
SHARE_SIZE = 46.0  # the result screens' share button, smaller than the corner buttons
def round_button(name, symbol, size=60.0):
    """A round glossy button (same face as the wide buttons) with a white symbol, drawn on a
    60 x 60 grid and shown at size x size design units."""
    defs = """
<radialGradient id="face" cx="0.42" cy="0.3" r="0.8">
  <stop offset="0" stop-color="#ff7aa0"/>
  <stop offset="0.45" stop-color="#ec3367"/>
  <stop offset="1" stop-color="#a80f3a"/>
</radialGradient>
<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffd9e5" stop-opacity="0.95"/>
  <stop offset="0.5" stop-color="#ff9dbb" stop-opacity="0.3"/>
  <stop offset="1" stop-color="#ffa8c2" stop-opacity="0.75"/>
</linearGradient>
<linearGradient id="sym" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff"/>
  <stop offset="1" stop-color="#ffe1ea"/>
</linearGradient>
<filter id="shadow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="1.1"/></filter>
<filter id="symshadow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="0.7"/></filter>
"""
    body = """
<circle cx="30" cy="30.6" r="26.6" fill="#3d0320" fill-opacity="0.5" filter="url(#shadow)"/>
<circle cx="30" cy="29" r="26.5" fill="url(#face)"/>
<ellipse cx="30" cy="14.5" rx="18" ry="10.5" fill="url(#gloss)"/>
<circle cx="30" cy="29" r="25.9" fill="none" stroke="url(#rim)" stroke-width="1.1"/>
<g transform="translate(0 0.9)" opacity="0.45" filter="url(#symshadow)" fill="#5e0418" stroke="#5e0418">%(sym)s</g>
<g fill="url(#sym)" stroke="url(#sym)">%(sym)s</g>
""" % {"sym": symbol}
    write(name, svg(60, 60, 3 * size / 60.0, body, defs))


def icons():
    # house: roof line and a body with a heart-shaped door cut out of it
    door = heart_c(30, 36.4, 8.6)
    house = ('<path d="M15.5,29.5 L30,16.5 L44.5,29.5" fill="none" stroke-width="3.6" '
             'stroke-linecap="round" stroke-linejoin="round"/>'
             '<path stroke="none" fill-rule="evenodd" d="M20.5,27.6 L30,19.3 L39.5,27.6 L39.5,41.8 '
             'Q39.5,43.6 37.7,43.6 L22.3,43.6 Q20.5,43.6 20.5,41.8 Z %s"/>' % door)
    round_button("home.svg", house)

    # gear: eight teeth round a ring with a heart-shaped hole
    cx, cy, r_out, r_in, teeth = 30.0, 29.6, 15.2, 11.6, 8
    pts = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        half_top, half_root = 0.16, 0.26  # half-widths of a tooth (radians) at tip and root
        for a, r in ((a0 - half_root, r_in), (a0 - half_top, r_out),
                     (a0 + half_top, r_out), (a0 + half_root, r_in)):
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts) + " Z"
    hole = heart_c(cx, cy + 0.3, 10.5)
    gear = ('<path stroke-width="1.2" stroke-linejoin="round" fill-rule="evenodd" d="%s %s"/>'
            % (d, hole))
    round_button("settings.svg", gear)

    # share: a heart that sends two lines out to two dots, the usual sign for passing on
    share = ('<path d="M22.5,29.6 L38.4,19.8 M22.5,29.6 L38.4,39.4" fill="none" stroke-width="3.2" '
             'stroke-linecap="round"/>'
             '<circle stroke="none" cx="39" cy="19.4" r="5.2"/>'
             '<circle stroke="none" cx="39" cy="39.8" r="5.2"/>'
             '<path stroke="none" d="%s"/>' % heart_c(20.6, 29.8, 14.2))
    round_button("share.svg", share, SHARE_SIZE)


# ---------------------------------------------------------------- language flags
FLAG_W, FLAG_H, FLAG_R = 60.0, 40.0, 4.0


def flag(name, content):
    """A 60 x 40 flag with slightly rounded corners, a soft sheen and a fine edge."""
    defs = """
<clipPath id="shape"><rect x="0.4" y="0.4" width="59.2" height="39.2" rx="%(r)s"/></clipPath>
<linearGradient id="sheen" x1="0" y1="0" x2="0.25" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.38"/>
  <stop offset="0.45" stop-color="#ffffff" stop-opacity="0.06"/>
  <stop offset="0.55" stop-color="#000000" stop-opacity="0"/>
  <stop offset="1" stop-color="#000000" stop-opacity="0.16"/>
</linearGradient>
""" % {"r": f(FLAG_R)}
    body = """
<g clip-path="url(#shape)">
%s
<rect x="0" y="0" width="60" height="40" fill="url(#sheen)"/>
</g>
<rect x="0.75" y="0.75" width="58.5" height="38.5" rx="%s" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="0.7"/>
<rect x="0.4" y="0.4" width="59.2" height="39.2" rx="%s" fill="none" stroke="#2a0a1c" stroke-opacity="0.35" stroke-width="0.6"/>
""" % (content, f(FLAG_R - 0.35), f(FLAG_R))
    write(name, svg(60, 40, 3, body, defs))


def us_flag(W, H):
    out = ['<rect x="0" y="0" width="%s" height="%s" fill="#ffffff"/>' % (f(W), f(H))]
    sh = H / 13
    for i in range(0, 13, 2):
        out.append('<rect x="0" y="%s" width="%s" height="%s" fill="#b22234"/>'
                   % (f(i * sh), f(W), f(sh)))
    cw, ch = W * 0.4, 7 * sh
    out.append('<rect x="0" y="0" width="%s" height="%s" fill="#3c3b6e"/>' % (f(cw), f(ch)))
    r = 0.0616 * H / 2
    stars = []
    for j in range(9):
        y = (j + 1) * ch / 10
        for i in range(6 if j % 2 == 0 else 5):
            x = (2 * i + 1 + (j % 2)) * cw / 12
            stars.append(star_path(x, y, r, r * 0.382))
    out.append('<path fill="#ffffff" d="%s"/>' % " ".join(stars))
    return "\n".join(out)


def uk_flag(W, H):
    cxy = (W / 2, H / 2)
    L = math.hypot(W, H)
    white_d, red_d, white_c, red_c = 0.2 * H, 0.2 * H / 3, H / 3, 0.2 * H
    out = ['<rect x="0" y="0" width="%s" height="%s" fill="#012169"/>' % (f(W), f(H))]
    out.append('<path d="M0,0 L%s,%s M0,%s L%s,0" stroke="#ffffff" stroke-width="%s"/>'
               % (f(W), f(H), f(H), f(W), f(white_d)))

    def arm(corner, normal, o1, o2):
        (cx, cy), (kx, ky), (nx, ny) = cxy, corner, normal
        # run a little past the corner so the clip, not the arm, makes the edge
        ex, ey = kx + (kx - cx) * 0.1, ky + (ky - cy) * 0.1
        p = [(cx + o1 * nx, cy + o1 * ny), (ex + o1 * nx, ey + o1 * ny),
             (ex + o2 * nx, ey + o2 * ny), (cx + o2 * nx, cy + o2 * ny)]
        return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in p) + " Z"

    n = (-H / L, W / L)   # normal of the main diagonal, towards the lower left
    m = (H / L, W / L)    # normal of the other diagonal, towards the lower right
    arms = [arm((0, 0), n, 0, red_d), arm((W, H), n, 0, -red_d),
            arm((W, 0), m, 0, -red_d), arm((0, H), m, 0, red_d)]
    out.append('<path fill="#c8102e" d="%s"/>' % " ".join(arms))
    out.append('<rect x="0" y="%s" width="%s" height="%s" fill="#ffffff"/>'
               % (f((H - white_c) / 2), f(W), f(white_c)))
    out.append('<rect x="%s" y="0" width="%s" height="%s" fill="#ffffff"/>'
               % (f((W - white_c) / 2), f(white_c), f(H)))
    out.append('<rect x="0" y="%s" width="%s" height="%s" fill="#c8102e"/>'
               % (f((H - red_c) / 2), f(W), f(red_c)))
    out.append('<rect x="%s" y="0" width="%s" height="%s" fill="#c8102e"/>'
               % (f((W - red_c) / 2), f(red_c), f(H)))
    return "\n".join(out)


def flags():
    W, H = FLAG_W, FLAG_H
    content = """
<clipPath id="upper"><path d="M0,0 L%(w)s,0 L0,%(h)s Z"/></clipPath>
<clipPath id="lower"><path d="M%(w)s,0 L%(w)s,%(h)s L0,%(h)s Z"/></clipPath>
<g clip-path="url(#upper)">%(us)s</g>
<filter id="cast" x="-10%%" y="-10%%" width="120%%" height="120%%"><feGaussianBlur stdDeviation="0.7"/></filter>
<g clip-path="url(#lower)">%(uk)s
<path d="M-1,%(h1)s L%(w1)s,-1" stroke="#10051e" stroke-opacity="0.55" stroke-width="2.2" filter="url(#cast)" transform="translate(0.5 0.75)"/></g>
<path d="M-1,%(h1)s L%(w1)s,-1" stroke="#ffffff" stroke-width="0.9"/>
""" % {"w": f(W), "h": f(H), "w1": f(W + 1.5), "h1": f(H + 1), "us": us_flag(W, H), "uk": uk_flag(W, H)}
    flag("us-uk-flag.svg", content)
    pl = ('<rect x="0" y="0" width="60" height="20" fill="#ffffff"/>'
          '<rect x="0" y="20" width="60" height="20" fill="#dc143c"/>')
    flag("poland-flag.svg", pl)


# ---------------------------------------------------------------- "our other apps" badge
# Hand-drawn monoline letters (no font is used). Coordinates: baseline y = 0, x-height 1,
# y grows UPWARDS here; each glyph is (advance width, stroked path, filled dots).
GLYPHS = {
    "A": (1.24, "M0,0 L0.62,1.42 L1.24,0 M0.25,0.47 L0.99,0.47", []),
    "m": (1.44, "M0,0 L0,1 M0,0.6 C0,0.87 0.15,1 0.37,1 C0.59,1 0.72,0.87 0.72,0.6 L0.72,0 "
                "M0.72,0.6 C0.72,0.87 0.87,1 1.09,1 C1.31,1 1.44,0.87 1.44,0.6 L1.44,0", []),
    "o": (1.04, "M0,0.5 C0,0.22 0.23,0 0.52,0 C0.81,0 1.04,0.22 1.04,0.5 C1.04,0.78 0.81,1 0.52,1 "
                "C0.23,1 0,0.78 0,0.5 Z", []),
    "r": (0.62, "M0,0 L0,1 M0,0.56 C0,0.85 0.2,1 0.45,1 C0.52,1 0.58,0.99 0.62,0.97", []),
    "i": (0.0, "M0,0 L0,1", [(0.0, 1.38, 0.125)]),
    "f": (0.62, "M0.18,0 L0.18,1.1 C0.18,1.33 0.31,1.44 0.49,1.44 C0.55,1.44 0.6,1.43 0.64,1.41 "
                "M-0.06,1 L0.54,1", []),
    "a": (1.0, "M1,0.5 C1,0.78 0.79,1 0.5,1 C0.21,1 0,0.78 0,0.5 C0,0.22 0.21,0 0.5,0 "
               "C0.79,0 1,0.22 1,0.5 M1,1 L1,0", []),
    "p": (1.0, "M0,1 L0,-0.46 M0,0.5 C0,0.22 0.21,0 0.5,0 C0.79,0 1,0.22 1,0.5 C1,0.78 0.79,1 0.5,1 "
               "C0.21,1 0,0.78 0,0.5", []),
    "s": (0.84, "M0.8,0.84 C0.71,0.95 0.58,1 0.43,1 C0.2,1 0.05,0.9 0.05,0.73 C0.05,0.56 0.2,0.5 0.42,0.47 "
                "C0.68,0.43 0.84,0.37 0.84,0.22 C0.84,0.07 0.66,0 0.43,0 C0.25,0 0.1,0.06 0.02,0.18", []),
}


def word(text, x, baseline, size, gap, weight, paint):
    """Returns (svg of the word as strokes + dots, its width) in design units."""
    parts, pen = [], 0.0
    for ch in text:
        adv, d, dots = GLYPHS[ch]
        g = '<path d="%s"/>' % d
        for (dx, dy, r) in dots:
            g += '<circle cx="%s" cy="%s" r="%s" stroke="none" fill="%s"/>' % (
                f(dx), f(dy), f(r), paint)
        parts.append('<g transform="translate(%s 0)">%s</g>' % (f(pen), g))
        pen += adv + gap
    pen -= gap
    out = ('<g transform="translate(%s %s) scale(%s %s)" fill="none" stroke="%s" stroke-width="%s" '
           'stroke-linecap="round" stroke-linejoin="round">%s</g>'
           % (f(x), f(baseline), f(size), f(-size), paint, f(weight), "".join(parts)))
    return out, pen * size


def badge():
    amorifa, w1 = word("Amorifa", 0, 0, 30, 0.3, 0.18, "url(#ink)")
    apps, w2 = word("apps", 0, 0, 15, 0.55, 0.2, "url(#gold)")
    tiles = []
    colours = [("#ff7aa0", "#d81b55"), ("#b27adf", "#6c2f9e"),
               ("#ffd58a", "#e09a3c"), ("#ff9fc0", "#e0567f")]
    x0, y0, t, g = 24.0, 22.0, 33.0, 9.0
    for k, (c1, c2) in enumerate(colours):
        tx, ty = x0 + (k % 2) * (t + g), y0 + (k // 2) * (t + g)
        tiles.append('<linearGradient id="t%d" x1="0" y1="0" x2="0.3" y2="1">'
                     '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                     '</linearGradient>' % (k, c1, c2))
        tiles.append('<rect x="%s" y="%s" width="%s" height="%s" rx="8" fill="url(#t%d)"/>'
                     '<rect x="%s" y="%s" width="%s" height="%s" rx="6.5" fill="url(#tgloss)"/>'
                     % (f(tx), f(ty), f(t), f(t), k, f(tx + 1.5), f(ty + 1.5), f(t - 3), f(t * 0.48)))
    # a white heart on the first tile, a spark on the second, a tiny daisy on the third,
    # a crescent on the last
    hx, hy = x0 + t / 2, y0 + t / 2 + 0.6
    marks = ['<path d="%s" fill="#ffffff"/>' % heart_c(hx, hy, 19),
             '<path d="%s" fill="#ffffff"/>' % sparkle_path(x0 + t + g + t / 2, y0 + t / 2, 10, 0.2)]
    dx, dy = x0 + t / 2, y0 + t + g + t / 2
    petals = []
    for i in range(8):
        a = i * 45
        petals.append('<ellipse cx="%s" cy="%s" rx="2.6" ry="5.2" transform="rotate(%d %s %s)"/>'
                      % (f(dx), f(dy - 6.2), a, f(dx), f(dy)))
    marks.append('<g fill="#ffffff">%s</g><circle cx="%s" cy="%s" r="3.6" fill="#f0a43a"/>'
                 % ("".join(petals), f(dx), f(dy)))
    mx, my = x0 + t + g + t / 2, y0 + t + g + t / 2
    marks.append('<path fill="#ffffff" d="M%s,%s A9,9 0 1 0 %s,%s A7,7 0 1 1 %s,%s Z"/>'
                 % (f(mx + 3), f(my - 8.5), f(mx + 3), f(my + 8.5), f(mx + 3), f(my - 8.5)))
    tx = 124.0
    defs = """
<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#3a1430"/>
  <stop offset="1" stop-color="#1a0716"/>
</linearGradient>
<radialGradient id="bgglow" cx="0.2" cy="0.5" r="0.5" gradientTransform="translate(0.2 0.5) scale(0.6 1.8) translate(-0.2 -0.5)">
  <stop offset="0" stop-color="#c2185b" stop-opacity="0.35"/>
  <stop offset="1" stop-color="#c2185b" stop-opacity="0"/>
</radialGradient>
<linearGradient id="rim" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#f7d28e"/>
  <stop offset="0.5" stop-color="#e79ab5"/>
  <stop offset="1" stop-color="#c98a3a"/>
</linearGradient>
<linearGradient id="tgloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<linearGradient id="ink" gradientUnits="userSpaceOnUse" x1="0" y1="1.45" x2="0" y2="0">
  <stop offset="0" stop-color="#ffffff"/>
  <stop offset="1" stop-color="#ffd6e3"/>
</linearGradient>
<linearGradient id="gold" gradientUnits="userSpaceOnUse" x1="0" y1="1" x2="0" y2="-0.46">
  <stop offset="0" stop-color="#fbdca0"/>
  <stop offset="1" stop-color="#e9ac5a"/>
</linearGradient>
<linearGradient id="topsheen" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.12"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<filter id="tshadow" x="-10%%" y="-10%%" width="120%%" height="130%%"><feGaussianBlur stdDeviation="1.2"/></filter>
%s
""" % "".join(t for t in tiles if t.startswith("<linear"))
    tile_shapes = "".join(t for t in tiles if not t.startswith("<linear"))
    body = """
<rect x="2" y="2" width="396" height="115" rx="20" fill="url(#bg)"/>
<rect x="2" y="2" width="396" height="115" rx="20" fill="url(#bgglow)"/>
<rect x="4" y="4" width="392" height="50" rx="18" fill="url(#topsheen)"/>
<rect x="2.75" y="2.75" width="394.5" height="113.5" rx="19.25" fill="none" stroke="url(#rim)" stroke-width="1.5"/>
<g opacity="0.6" filter="url(#tshadow)" fill="#0a0208">%(shadows)s</g>
%(tiles)s
%(marks)s
<g transform="translate(%(tx)s 63)">%(w1)s</g>
<g transform="translate(%(tx2)s 93.5)">%(w2)s</g>
""" % {"tiles": tile_shapes, "shadows": "".join(
           '<rect x="%s" y="%s" width="%s" height="%s" rx="8"/>' % (
               f(x0 + (k % 2) * (t + g)), f(y0 + (k // 2) * (t + g) + 1.6), f(t), f(t))
           for k in range(4)), "marks": "".join(marks), "tx": f(tx), "tx2": f(tx + 1.5),
       "w1": amorifa, "w2": apps}
    write("google-play.svg", svg(400, 119, 3, body, defs))


# ---------------------------------------------------------------- daisy
# One petal in unit coordinates: u across (-0.5 .. 0.5), v along (0 at the root, 1 at the tip).
PETAL_UNIT = [
    ("M", (-0.07, 0.0)),
    ("C", (-0.17, 0.12), (-0.5, 0.34), (-0.5, 0.62)),
    ("C", (-0.5, 0.85), (-0.33, 1.0), (-0.14, 1.0)),
    ("C", (-0.07, 1.0), (-0.03, 0.995), (0.0, 0.982)),
    ("C", (0.03, 0.995), (0.07, 1.0), (0.14, 1.0)),
    ("C", (0.33, 1.0), (0.5, 0.85), (0.5, 0.62)),
    ("C", (0.5, 0.34), (0.17, 0.12), (0.07, 0.0)),
]


def petal(cx, root_y, length, width):
    """Path of an upright petal: root at (cx, root_y), tip `length` above it."""
    out = []
    for op, *pts in PETAL_UNIT:
        out.append(op)
        for (u, v) in pts:
            out.append("%s,%s" % (f(cx + u * width), f(root_y - v * length)))
    out.append("Z")
    return " ".join(out)


PETAL_DEFS = """
<linearGradient id="pside" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#ddd3e0"/>
  <stop offset="0.2" stop-color="#f6f1f6"/>
  <stop offset="0.5" stop-color="#ffffff"/>
  <stop offset="0.8" stop-color="#fbf7fa"/>
  <stop offset="1" stop-color="#e4d9e4"/>
</linearGradient>
<linearGradient id="palong" x1="0" y1="1" x2="0" y2="0">
  <stop offset="0" stop-color="#e8d79a" stop-opacity="0.85"/>
  <stop offset="0.16" stop-color="#f3ead0" stop-opacity="0.35"/>
  <stop offset="0.3" stop-color="#ffffff" stop-opacity="0"/>
  <stop offset="0.8" stop-color="#ffffff" stop-opacity="0"/>
  <stop offset="1" stop-color="#f4b6ca" stop-opacity="0.55"/>
</linearGradient>
"""


def petal_group(d, cx, root_y, length, width, ident):
    """A shaded petal: side shading, cream root, a blush at the tip, a soft middle groove,
    fine veins and an edge line."""
    vein = ("M%s,%s C%s,%s %s,%s %s,%s" % (
        f(cx), f(root_y - 0.04 * length), f(cx - 0.01 * width), f(root_y - 0.4 * length),
        f(cx + 0.01 * width), f(root_y - 0.7 * length), f(cx), f(root_y - 0.93 * length)))
    side = []
    for sgn in (-1, 1):
        side.append("M%s,%s C%s,%s %s,%s %s,%s" % (
            f(cx + sgn * 0.05 * width), f(root_y - 0.1 * length),
            f(cx + sgn * 0.22 * width), f(root_y - 0.4 * length),
            f(cx + sgn * 0.27 * width), f(root_y - 0.66 * length),
            f(cx + sgn * 0.2 * width), f(root_y - 0.9 * length)))
    return """
<clipPath id="pc%(id)s"><path d="%(d)s"/></clipPath>
<path d="%(d)s" fill="url(#pside)"/>
<g clip-path="url(#pc%(id)s)">
  <path d="%(d)s" fill="url(#palong)"/>
  <path d="%(vein)s" fill="none" stroke="#b7a3bc" stroke-opacity="0.32" stroke-width="%(vw)s" filter="url(#pblur)"/>
  <path d="%(vein)s" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="%(hw)s" filter="url(#pblur)" transform="translate(%(off)s 0)"/>
  <path d="%(side)s" fill="none" stroke="#c9b8cc" stroke-opacity="0.26" stroke-width="%(sw)s" filter="url(#pblur)"/>
  <path d="%(d)s" fill="none" stroke="#b9a5be" stroke-opacity="0.5" stroke-width="%(ew)s"/>
</g>
""" % {"id": ident, "d": d, "vein": vein, "side": " ".join(side),
       "vw": f(width * 0.07), "hw": f(width * 0.05), "off": f(width * 0.07),
       "sw": f(width * 0.03), "ew": f(width * 0.035)}


def platek():
    W, H = 90.0, 175.0
    d = petal(W / 2, H, H, W)
    defs = PETAL_DEFS + '<filter id="pblur" x="-20%" y="-5%" width="140%" height="110%"><feGaussianBlur stdDeviation="1.6"/></filter>'
    write("platek1.svg", svg(W, H, 3, petal_group(d, W / 2, H, H, W, "0"), defs))


def disc(cx, cy, r, rng, ident="d"):
    """The golden centre: a domed disc covered in tiny florets set on the golden angle."""
    n = int(r * r * 0.16)
    golden = math.pi * (3 - math.sqrt(5))
    florets = []
    for i in range(n):
        t = (i + 0.5) / n
        rr = r * 0.95 * math.sqrt(t)
        a = i * golden
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        size = r * (0.042 + 0.03 * t) * (0.92 + 0.16 * rng.random())
        florets.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(size)))
    # the outer ring of florets is open: little five-pointed stars
    ring = []
    for i in range(int(r * 1.1)):
        a = 2 * math.pi * i / int(r * 1.1) + 0.1 * rng.random()
        rr = r * (0.91 + 0.035 * rng.random())
        ring.append(star_path(cx + rr * math.cos(a), cy + rr * math.sin(a), r * 0.045, r * 0.022,
                              5, rng.random() * 72))
    defs = """
<radialGradient id="%(i)sbase" cx="0.42" cy="0.38" r="0.62">
  <stop offset="0" stop-color="#ffd54a"/>
  <stop offset="0.55" stop-color="#f5a81c"/>
  <stop offset="0.9" stop-color="#d97f0c"/>
  <stop offset="1" stop-color="#a85a06"/>
</radialGradient>
<radialGradient id="%(i)sflo" cx="0.38" cy="0.35" r="0.7">
  <stop offset="0" stop-color="#fff3a6"/>
  <stop offset="0.5" stop-color="#f7bb2a"/>
  <stop offset="1" stop-color="#b8660a"/>
</radialGradient>
<radialGradient id="%(i)sdome" cx="0.4" cy="0.36" r="0.66">
  <stop offset="0" stop-color="#fffbe0" stop-opacity="0.45"/>
  <stop offset="0.45" stop-color="#fff2b0" stop-opacity="0"/>
  <stop offset="0.8" stop-color="#6b3000" stop-opacity="0.05"/>
  <stop offset="1" stop-color="#5a2400" stop-opacity="0.45"/>
</radialGradient>
<filter id="%(i)sshadow" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="%(sd)s"/></filter>
""" % {"i": ident, "sd": f(r * 0.04)}
    body = """
<circle cx="%(cx)s" cy="%(cy2)s" r="%(r)s" fill="#4a2a00" fill-opacity="0.45" filter="url(#%(i)sshadow)"/>
<circle cx="%(cx)s" cy="%(cy)s" r="%(r)s" fill="url(#%(i)sbase)"/>
<g fill="#8a4a05" fill-opacity="0.55" transform="translate(%(o)s %(o)s)">%(flo)s</g>
<g fill="url(#%(i)sflo)">%(flo)s</g>
<path fill="#ffd95a" stroke="#c77a0a" stroke-width="%(sw)s" stroke-opacity="0.6" d="%(ring)s"/>
<circle cx="%(cx)s" cy="%(cy)s" r="%(r)s" fill="url(#%(i)sdome)"/>
""" % {"cx": f(cx), "cy": f(cy), "cy2": f(cy + r * 0.04), "r": f(r), "i": ident,
       "o": f(r * 0.012), "flo": "".join(florets), "ring": " ".join(ring), "sw": f(r * 0.006)}
    return defs, body


def srodek():
    rng = random.Random(7)
    defs, body = disc(50, 49, 46, rng)
    write("srodek.svg", svg(100, 100, 3, body, defs))


def stokrotka():
    W, H = 264.0, 260.0
    cx, cy = 132.0, 130.0
    rng = random.Random(11)
    defs = PETAL_DEFS + """
<filter id="pblur" x="-20%" y="-5%" width="140%" height="110%"><feGaussianBlur stdDeviation="0.9"/></filter>
<filter id="pshadow" x="-30%" y="-10%" width="160%" height="120%"><feGaussianBlur stdDeviation="2.2"/></filter>
"""
    parts = []
    k = 0
    for layer, count, length, width, tone in ((0, 21, 118, 25, 0.86), (1, 21, 112, 25, 1.0)):
        offset = 0 if layer == 0 else 180.0 / count
        for i in range(count):
            ang = offset + 360.0 * i / count + rng.uniform(-3.5, 3.5)
            ln = length * rng.uniform(0.93, 1.03)
            wd = width * rng.uniform(0.92, 1.06)
            d = petal(cx, cy - 20, ln - 20, wd)
            g = petal_group(d, cx, cy - 20, ln - 20, wd, str(k))
            k += 1
            shadow = ('<path d="%s" fill="#4a2040" fill-opacity="0.28" filter="url(#pshadow)" '
                      'transform="translate(0 2)"/>' % d) if layer == 1 else ""
            dim = ('<path d="%s" fill="#6b5478" fill-opacity="%s"/>' % (d, f(1 - tone))) if tone < 1 else ""
            parts.append('<g transform="rotate(%s %s %s)">%s%s%s</g>'
                         % (f(ang), f(cx), f(cy), shadow, g, dim))
    ddefs, dbody = disc(cx, cy, 34, random.Random(5), "c")
    write("stokrotka.svg", svg(W, H, 3, "\n".join(parts) + dbody, defs + ddefs))


# ---------------------------------------------------------------- heart clusters
HEART_TONES = {
    # light, middle, deep, darkest
    "red": ("#ff6f8e", "#e8173f", "#b30c2e", "#6e0519"),
    "rose": ("#ff9ab8", "#f2467a", "#c71a52", "#7c0a31"),
    "pink": ("#ffd0df", "#ff8fb1", "#e8557f", "#a32552"),
    "plum": ("#e59ad6", "#b03c8f", "#7d1f68", "#470c3b"),
}


def glossy_heart(ident, cx, cy, w, rot, tone, shadow=True):
    """Defs and body of one glossy heart centred on (cx, cy)."""
    c1, c2, c3, c4 = HEART_TONES[tone]
    h = w * 0.904
    d = heart_c(cx, cy, w, rot)
    x0, y0 = cx - w / 2, cy - h / 2
    defs = """
<radialGradient id="%(i)sb" gradientUnits="userSpaceOnUse" cx="%(gx)s" cy="%(gy)s" r="%(gr)s">
  <stop offset="0" stop-color="%(c1)s"/><stop offset="0.3" stop-color="%(c2)s"/>
  <stop offset="0.7" stop-color="%(c3)s"/><stop offset="1" stop-color="%(c4)s"/>
</radialGradient>
<clipPath id="%(i)sc"><path d="%(d)s"/></clipPath>
""" % {"i": ident, "d": d, "gx": f(x0 + 0.34 * w), "gy": f(y0 + 0.3 * h), "gr": f(0.95 * w),
       "c1": c1, "c2": c2, "c3": c3, "c4": c4}
    # gloss shapes are drawn upright in the heart's box, then turned with it
    gl = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(x0 + 0.1 * w), f(y0 + 0.3 * h),
        f(x0 + 0.09 * w), f(y0 + 0.14 * h), f(x0 + 0.17 * w), f(y0 + 0.05 * h), f(x0 + 0.27 * w), f(y0 + 0.05 * h),
        f(x0 + 0.35 * w), f(y0 + 0.05 * h), f(x0 + 0.41 * w), f(y0 + 0.1 * h), f(x0 + 0.43 * w), f(y0 + 0.17 * h),
        f(x0 + 0.33 * w), f(y0 + 0.13 * h), f(x0 + 0.2 * w), f(y0 + 0.19 * h), f(x0 + 0.1 * w), f(y0 + 0.3 * h)))
    body = ""
    if shadow:
        body += ('<path d="%s" fill="#2a0010" fill-opacity="0.45" filter="url(#hshadow)" '
                 'transform="translate(%s %s)"/>' % (d, f(w * 0.02), f(w * 0.04)))
    body += """
<path d="%(d)s" fill="url(#%(i)sb)"/>
<g clip-path="url(#%(i)sc)">
  <path d="%(d)s" fill="none" stroke="%(c4)s" stroke-opacity="0.5" stroke-width="%(sw)s" filter="url(#hsoft)"/>
  <g transform="rotate(%(rot)s %(cx)s %(cy)s)">
    <path d="%(gl)s" fill="url(#hgloss)" filter="url(#hsoft2)"/>
    <ellipse cx="%(ex)s" cy="%(ey)s" rx="%(erx)s" ry="%(ery)s" transform="rotate(20 %(ex)s %(ey)s)" fill="#ffffff" fill-opacity="0.3" filter="url(#hsoft2)"/>
    <circle cx="%(dx)s" cy="%(dy)s" r="%(dr)s" fill="#ffffff" fill-opacity="0.9"/>
  </g>
</g>
""" % {"d": d, "i": ident, "c4": c4, "sw": f(w * 0.09), "rot": f(rot), "cx": f(cx), "cy": f(cy),
       "gl": gl, "ex": f(x0 + 0.73 * w), "ey": f(y0 + 0.14 * h), "erx": f(0.08 * w), "ery": f(0.04 * w),
       "dx": f(x0 + 0.2 * w), "dy": f(y0 + 0.16 * h), "dr": f(0.022 * w)}
    return defs, body


CLUSTER_FILTERS = """
<linearGradient id="hgloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0.05"/>
</linearGradient>
<filter id="hshadow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
<filter id="hsoft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.4"/></filter>
<filter id="hsoft2" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="0.9"/></filter>
"""


def hearts2():
    W, H = 236.0, 200.0
    # back to front
    spec = [
        ("a", 185, 58, 46, 18, "pink"),
        ("b", 58, 108, 84, -17, "rose"),
        ("c", 176, 122, 78, 15, "plum"),
        ("d", 118, 104, 122, -3, "red"),
        ("e", 40, 40, 30, -22, "pink"),
        ("f", 204, 170, 26, 20, "rose"),
        ("g", 84, 170, 22, -10, "pink"),
    ]
    defs, body = [CLUSTER_FILTERS], []
    for ident, cx, cy, w, rot, tone in spec:
        d_, b_ = glossy_heart(ident, cx, cy, w, rot, tone)
        defs.append(d_)
        body.append(b_)
    # a few sparkles round the cluster
    sp = [(150, 22, 6), (22, 82, 4.5), (222, 100, 5), (140, 188, 4), (100, 30, 3)]
    body.append('<g fill="#ffe9f0">%s</g>' % "".join(
        '<path d="%s"/>' % sparkle_path(x, y, r) for x, y, r in sp))
    write("hearts2.svg", svg(W, H, 3, "\n".join(body), "\n".join(defs)))


def heartsw3():
    W, H = 300.0, 272.0
    rng = random.Random(3)
    defs = """
<linearGradient id="wline" x1="0" y1="0" x2="0.3" y2="1">
  <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffc9da"/>
</linearGradient>
<linearGradient id="pline" x1="0" y1="0" x2="0.3" y2="1">
  <stop offset="0" stop-color="#ffd6e3"/><stop offset="1" stop-color="#ff8db0"/>
</linearGradient>
<radialGradient id="pfill" cx="0.35" cy="0.3" r="0.8">
  <stop offset="0" stop-color="#ffe3ec"/><stop offset="0.5" stop-color="#ff9dbc"/><stop offset="1" stop-color="#f0648f"/>
</radialGradient>
<radialGradient id="haze" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#ff9dbc" stop-opacity="0.22"/><stop offset="1" stop-color="#ff9dbc" stop-opacity="0"/>
</radialGradient>
<filter id="glow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3.2"/></filter>
<filter id="glow2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1.5"/></filter>
"""
    body = ['<ellipse cx="150" cy="128" rx="140" ry="112" fill="url(#haze)"/>']
    # two linked hearts: the big one white, the smaller one pink and tilted
    big = heart_c(132, 120, 150, -8)
    small = heart_c(192, 146, 104, 14)
    for d, paint, width in ((big, "url(#wline)", 5.5), (small, "url(#pline)", 4.5)):
        body.append('<path d="%s" fill="none" stroke="#ffb3cb" stroke-opacity="0.7" stroke-width="%s" filter="url(#glow)"/>'
                    % (d, f(width * 2.2)))
    # the small heart passes behind the big one at its upper crossing: draw it, the big
    # heart, then the small heart again only where it should come in front
    body.append('<path d="%s" fill="none" stroke="url(#pline)" stroke-width="4.5"/>' % small)
    body.append('<path d="%s" fill="none" stroke="url(#wline)" stroke-width="5.5"/>' % big)
    body.append('<clipPath id="front"><rect x="120" y="140" width="180" height="132"/></clipPath>')
    body.append('<g clip-path="url(#front)"><path d="%s" fill="none" stroke="url(#pline)" stroke-width="4.5"/></g>' % small)
    # small hearts floating up round them
    floaters = [(40, 60, 26, -20, "o"), (62, 22, 14, 12, "f"), (262, 52, 30, 18, "o"),
                (238, 16, 13, -10, "f"), (22, 150, 18, -12, "f"), (282, 120, 16, 16, "f"),
                (96, 238, 16, 0, "o"), (256, 226, 20, 10, "o"), (40, 218, 11, 18, "f"),
                (160, 14, 10, 0, "f")]
    for x, y, w, rot, kind in floaters:
        d = heart_c(x, y, w, rot)
        if kind == "o":
            body.append('<path d="%s" fill="none" stroke="url(#wline)" stroke-width="%s"/>'
                        % (d, f(max(1.6, w * 0.09))))
        else:
            body.append('<path d="%s" fill="#ff9dbc" fill-opacity="0.6" filter="url(#glow2)"/>'
                        '<path d="%s" fill="url(#pfill)"/>' % (d, d))
    sparks = [(110, 40, 5), (205, 60, 4), (18, 100, 3.5), (290, 180, 4), (150, 250, 3.5),
              (218, 248, 3), (76, 120, 3), (240, 96, 3)]
    body.append('<g fill="#ffffff">%s</g>' % "".join(
        '<path d="%s"/>' % sparkle_path(x, y, r) for x, y, r in sparks))
    dots = []
    for i in range(26):
        x, y = rng.uniform(8, 292), rng.uniform(8, 264)
        dots.append('<circle cx="%s" cy="%s" r="%s" fill-opacity="%s"/>'
                    % (f(x), f(y), f(rng.uniform(0.7, 1.6)), f(rng.uniform(0.4, 0.9))))
    body.append('<g fill="#ffe1ea">%s</g>' % "".join(dots))
    write("heartsw3.svg", svg(W, H, 3, "\n".join(body), defs))


# ---------------------------------------------------------------- backgrounds
BW, BH = 600.0, 900.0      # design size of a background
CX, CY = 300.0, 450.0


def edge_weight(x, y):
    """0 in the calm middle of the screen, rising to 1 at and beyond its edges."""
    dx, dy = (x - CX) / 272.0, (y - CY) / 408.0
    r = math.sqrt(dx * dx * 0.9 + dy * dy * 1.1)
    t = min(1.0, max(0.0, (r - 0.5) / 0.5))
    return t * t * (3 - 2 * t)


def scatter(rng, count, floor=0.05, margin=30.0):
    """count points over the whole background (and a little past it), mostly near the edges."""
    pts = []
    while len(pts) < count:
        x, y = rng.uniform(-margin, BW + margin), rng.uniform(-margin, BH + margin)
        w = edge_weight(x, y)
        if rng.random() < floor + (1 - floor) * w:
            pts.append((x, y, w))
    return pts


def blur(ident, sd):
    return ('<filter id="%s" filterUnits="userSpaceOnUse" x="-100" y="-100" width="800" height="1100">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (ident, f(sd)))


def vignette(ident, colour, strength):
    return ('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.72" gradientTransform="translate(0.5 0.5) '
            'scale(1 0.92) translate(-0.5 -0.5)"><stop offset="0.55" stop-color="%s" stop-opacity="0"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
            % (ident, colour, colour, f(strength)))


def write_bg(name, defs, body):
    write(name, svg(BW, BH, 3, "\n".join(body), "\n".join(defs)))


def tlo1():
    """Heart bokeh over a plum-to-rose dusk."""
    rng = random.Random(101)
    defs = ["""
<linearGradient id="base" x1="0" y1="0" x2="0.25" y2="1">
  <stop offset="0" stop-color="#3a0d3f"/><stop offset="0.45" stop-color="#6a1848"/>
  <stop offset="1" stop-color="#8e1f4a"/>
</linearGradient>
<radialGradient id="glowc" cx="0.5" cy="0.45" r="0.5">
  <stop offset="0" stop-color="#b23a6e" stop-opacity="0.55"/><stop offset="1" stop-color="#b23a6e" stop-opacity="0"/>
</radialGradient>
<radialGradient id="bokeh" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="0.75" stop-color="#ffffff" stop-opacity="0.8"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="1"/>
</radialGradient>
""", blur("b1", 7), blur("b2", 3), blur("b3", 1.1), vignette("vig", "#1c0519", 0.7)]
    body = ['<rect width="600" height="900" fill="url(#base)"/>',
            '<ellipse cx="300" cy="430" rx="330" ry="420" fill="url(#glowc)"/>']
    tones = ["#ff8fb5", "#ffb3cb", "#ff6f9a", "#ffd1a8", "#e88ad8"]
    for layer, (filt, n, wmin, wmax, amax) in enumerate((("b1", 26, 60, 130, 0.22),
                                                         ("b2", 34, 26, 70, 0.3),
                                                         ("b3", 30, 10, 34, 0.5))):
        g = []
        for (x, y, w) in scatter(rng, n, 0.06):
            size = rng.uniform(wmin, wmax)
            a = amax * (0.35 + 0.65 * w) * rng.uniform(0.6, 1.0)
            g.append('<path d="%s" fill="%s" fill-opacity="%s"/>'
                     % (heart_c(x, y, size, rng.uniform(-25, 25)), rng.choice(tones), f(a)))
        body.append('<g filter="url(#%s)">%s</g>' % (filt, "".join(g)))
    # round bokeh dots between the hearts
    g = []
    for (x, y, w) in scatter(rng, 70, 0.1):
        g.append('<circle cx="%s" cy="%s" r="%s" fill="#ffc7da" fill-opacity="%s"/>'
                 % (f(x), f(y), f(rng.uniform(1.5, 7)), f(0.12 + 0.4 * w * rng.random())))
    body.append('<g filter="url(#b3)">%s</g>' % "".join(g))
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo1.svg", defs, body)


def rose_petal(cx, cy, size, rot, c_light, c_mid, c_dark, ident, opacity=1.0, rim=True, skew=0.0):
    """A cupped rose petal: deeper colour at its base, a lighter, slightly curled rim."""
    def pt(u, v):
        u = u * (1 + skew * u)          # one side a little fuller than the other
        a = math.radians(rot)
        x, y = u * size, v * size
        return "%s,%s" % (f(cx + x * math.cos(a) - y * math.sin(a)), f(cy + x * math.sin(a) + y * math.cos(a)))
    d = ("M" + pt(0.02, -0.93) + " C" + pt(0.24, -1.04) + " " + pt(0.66, -1.0) + " " + pt(0.88, -0.62) +
         " C" + pt(1.06, -0.28) + " " + pt(0.86, 0.28) + " " + pt(0.42, 0.7) +
         " C" + pt(0.24, 0.87) + " " + pt(0.1, 0.98) + " " + pt(0, 1) +
         " C" + pt(-0.1, 0.98) + " " + pt(-0.24, 0.87) + " " + pt(-0.42, 0.7) +
         " C" + pt(-0.86, 0.28) + " " + pt(-1.06, -0.28) + " " + pt(-0.88, -0.62) +
         " C" + pt(-0.66, -1.0) + " " + pt(-0.22, -1.04) + " " + pt(0.02, -0.93) + " Z")
    curl = ("M" + pt(-0.78, -0.66) + " C" + pt(-0.56, -0.93) + " " + pt(-0.2, -0.97) + " " + pt(0.02, -0.87) +
            " C" + pt(0.26, -0.97) + " " + pt(0.6, -0.92) + " " + pt(0.8, -0.62))
    fold = ("M" + pt(0.0, 0.86) + " C" + pt(0.08, 0.4) + " " + pt(0.2, -0.1) + " " + pt(0.36, -0.5))
    a = math.radians(rot)
    gx, gy = cx - 0.9 * size * math.sin(a), cy + 0.9 * size * math.cos(a)   # the petal's base
    defs = ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>'
            % (ident, f(gx), f(gy), f(2.0 * size), c_dark, c_mid, c_light))
    body = '<g opacity="%s"><path d="%s" fill="url(#%s)"/>' % (f(opacity), d, ident)
    if rim:
        body += ('<path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.14" stroke-width="%s" stroke-linecap="round"/>'
                 '<path d="%s" fill="none" stroke="%s" stroke-opacity="0.75" stroke-width="%s" stroke-linecap="round"/>'
                 % (fold, f(size * 0.12), curl, c_light, f(size * 0.05)))
    return defs, body + "</g>"


def tlo2():
    """Rose petals falling through warm crimson light."""
    rng = random.Random(202)
    defs = ["""
<radialGradient id="base" cx="0.45" cy="0.4" r="0.75">
  <stop offset="0" stop-color="#8c1836"/><stop offset="0.55" stop-color="#5e0d27"/>
  <stop offset="1" stop-color="#2c0312"/>
</radialGradient>
<radialGradient id="light" cx="0.2" cy="0.1" r="0.6">
  <stop offset="0" stop-color="#ff8a8a" stop-opacity="0.35"/><stop offset="1" stop-color="#ff8a8a" stop-opacity="0"/>
</radialGradient>
""", blur("b1", 5), blur("b2", 1.8), blur("b0", 0.3), blur("sh", 4), vignette("vig", "#1a0209", 0.65)]
    body = ['<rect width="600" height="900" fill="url(#base)"/>',
            '<rect width="600" height="900" fill="url(#light)"/>']
    palettes = [("#ff8fa3", "#d92b4b", "#7e0a22"), ("#ffa3b8", "#e8466c", "#8c1034"),
                ("#ff7085", "#c2142f", "#5c0616"), ("#ffc0cc", "#f06a89", "#a3183e")]
    k = 0
    for filt, n, smin, smax, amax, rim in (("b1", 14, 26, 44, 0.4, False), ("b2", 16, 16, 28, 0.7, True),
                                           ("b0", 22, 12, 26, 1.0, True)):
        g, shadows = [], []
        for (x, y, w) in scatter(rng, n, 0.03, 20):
            c = rng.choice(palettes)
            size, rot, skew = rng.uniform(smin, smax), rng.uniform(0, 360), rng.uniform(-0.18, 0.18)
            d_, b_ = rose_petal(x, y, size, rot, *c, ident="rp%d" % k,
                                opacity=amax * (0.3 + 0.7 * w), rim=rim, skew=skew)
            k += 1
            defs.append(d_)
            g.append(b_)
            if filt == "b0":
                shadows.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill-opacity="%s"/>'
                               % (f(x + 3), f(y + 6), f(size * 0.8), f(size * 0.75), f(0.35 * (0.3 + 0.7 * w))))
        if shadows:
            body.append('<g fill="#1a0008" filter="url(#sh)">%s</g>' % "".join(shadows))
        body.append('<g filter="url(#%s)">%s</g>' % (filt, "".join(g)))
    g = []
    for (x, y, w) in scatter(rng, 60, 0.1):
        g.append('<circle cx="%s" cy="%s" r="%s" fill="#ffd2c2" fill-opacity="%s"/>'
                 % (f(x), f(y), f(rng.uniform(0.8, 2.6)), f(0.1 + 0.4 * w * rng.random())))
    body.append('<g filter="url(#b0)">%s</g>' % "".join(g))
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo2.svg", defs, body)


def cloud(rng, cx, cy, width, height, n=9):
    """A soft cloud bank made of overlapping ellipses (drawn blurred by the caller)."""
    out = []
    for i in range(n):
        t = (i + 0.5) / n
        x = cx - width / 2 + t * width + rng.uniform(-0.05, 0.05) * width
        bump = math.sin(t * math.pi)
        rx = width / n * rng.uniform(0.9, 1.4)
        ry = height * (0.35 + 0.65 * bump) * rng.uniform(0.7, 1.0)
        out.append((x, cy - ry * 0.4, rx, ry))
    return out


def tlo3():
    """Soft clouds at dusk, a few heart-shaped stars above them."""
    rng = random.Random(303)
    defs = ["""
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#24104a"/><stop offset="0.35" stop-color="#4d1d66"/>
  <stop offset="0.65" stop-color="#7a2a6c"/><stop offset="0.88" stop-color="#a63e6d"/>
  <stop offset="1" stop-color="#b8506e"/>
</linearGradient>
<radialGradient id="sun" cx="0.5" cy="1" r="0.6">
  <stop offset="0" stop-color="#ffb38a" stop-opacity="0.55"/><stop offset="0.5" stop-color="#ff8a8a" stop-opacity="0.18"/>
  <stop offset="1" stop-color="#ff8a8a" stop-opacity="0"/>
</radialGradient>
<linearGradient id="cloudlo" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffc2cf"/><stop offset="1" stop-color="#a8507e"/>
</linearGradient>
<linearGradient id="cloudhi" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#9a5aa8"/><stop offset="1" stop-color="#e58fb0"/>
</linearGradient>
""", blur("b1", 10), blur("b2", 5), blur("b3", 2.2), blur("g", 1.2), vignette("vig", "#120520", 0.5)]
    body = ['<rect width="600" height="900" fill="url(#sky)"/>',
            '<rect width="600" height="900" fill="url(#sun)"/>']
    # low cloud banks at the bottom, lit from below; thinner ones at the top
    banks = [(300, 930, 900, 150, "url(#cloudlo)", 0.55, "b1"),
             (120, 880, 420, 110, "url(#cloudlo)", 0.6, "b2"),
             (500, 900, 420, 120, "url(#cloudlo)", 0.6, "b2"),
             (300, 905, 380, 70, "#ffd3c9", 0.45, "b3"),
             (80, 60, 380, 90, "url(#cloudhi)", 0.45, "b1"),
             (540, 110, 360, 80, "url(#cloudhi)", 0.4, "b2"),
             (40, 790, 200, 70, "#f3a0bb", 0.35, "b2"),
             (580, 740, 180, 60, "#f3a0bb", 0.3, "b2")]
    for cx, cy, w, h, paint, op, filt in banks:
        es = "".join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (f(x), f(y), f(rx), f(ry))
                     for x, y, rx, ry in cloud(rng, cx, cy, w, h))
        body.append('<g filter="url(#%s)" fill="%s" opacity="%s">%s</g>' % (filt, paint, f(op), es))
    # twinkling stars in the upper sky, some of them tiny hearts
    g, hg = [], []
    for (x, y, w) in scatter(rng, 90, 0.15):
        if y > 560:
            continue
        a = (0.25 + 0.6 * w) * rng.uniform(0.4, 1)
        if rng.random() < 0.18:
            hg.append('<path d="%s" fill-opacity="%s"/>' % (heart_c(x, y, rng.uniform(5, 10)), f(a)))
        else:
            g.append('<circle cx="%s" cy="%s" r="%s" fill-opacity="%s"/>'
                     % (f(x), f(y), f(rng.uniform(0.5, 1.4)), f(a)))
    body.append('<g fill="#ffe6f0">%s</g>' % "".join(g))
    body.append('<g fill="#ffc2d6" filter="url(#g)">%s</g><g fill="#fff0f5">%s</g>'
                % ("".join(hg), "".join(hg)))
    # a thin crescent moon high on the right
    body.append('<g filter="url(#g)" opacity="0.7"><path d="M520,78 A26,26 0 1 0 548,122 A21,21 0 1 1 520,78 Z" fill="#ffe3c4"/></g>'
                '<path d="M520,78 A26,26 0 1 0 548,122 A21,21 0 1 1 520,78 Z" fill="#fff1de"/>')
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo3.svg", defs, body)


def tlo4():
    """A starry night with a heart-shaped constellation and glowing little hearts."""
    rng = random.Random(404)
    defs = ["""
<radialGradient id="base" cx="0.5" cy="0.5" r="0.75">
  <stop offset="0" stop-color="#3a1658"/><stop offset="0.6" stop-color="#221038"/>
  <stop offset="1" stop-color="#0c0518"/>
</radialGradient>
<radialGradient id="neb1" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#c2307a" stop-opacity="0.5"/><stop offset="1" stop-color="#c2307a" stop-opacity="0"/>
</radialGradient>
<radialGradient id="neb2" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#6a3acc" stop-opacity="0.45"/><stop offset="1" stop-color="#6a3acc" stop-opacity="0"/>
</radialGradient>
""", blur("b1", 1.2), blur("b2", 4), blur("neb", 18), vignette("vig", "#05020c", 0.6)]
    body = ['<rect width="600" height="900" fill="url(#base)"/>',
            '<g filter="url(#neb)"><ellipse cx="110" cy="180" rx="230" ry="120" transform="rotate(-30 110 180)" fill="url(#neb1)"/>'
            '<ellipse cx="520" cy="760" rx="240" ry="130" transform="rotate(-30 520 760)" fill="url(#neb2)"/>'
            '<ellipse cx="470" cy="820" rx="160" ry="80" transform="rotate(-20 470 820)" fill="url(#neb1)"/></g>']
    stars, glows = [], []
    for (x, y, w) in scatter(rng, 420, 0.18):
        r = rng.uniform(0.35, 1.2) * (0.6 + 0.6 * w)
        a = rng.uniform(0.3, 1.0) * (0.35 + 0.65 * w)
        stars.append('<circle cx="%s" cy="%s" r="%s" fill-opacity="%s"/>' % (f(x), f(y), f(r), f(a)))
        if r > 1.0 and rng.random() < 0.5:
            glows.append('<circle cx="%s" cy="%s" r="%s" fill-opacity="%s"/>' % (f(x), f(y), f(r * 3.5), f(a * 0.5)))
    body.append('<g fill="#c9a7ff" filter="url(#b2)">%s</g>' % "".join(glows))
    body.append('<g fill="#fff4fb">%s</g>' % "".join(stars))
    # bright stars with four-point glints
    for (x, y, w) in scatter(rng, 14, 0.0):
        r = rng.uniform(4, 9)
        body.append('<path d="%s" fill="#ffffff" fill-opacity="0.85"/><circle cx="%s" cy="%s" r="%s" fill="#ffd6ec" fill-opacity="0.5" filter="url(#b1)"/>'
                    % (sparkle_path(x, y, r, 0.1), f(x), f(y), f(r * 0.35)))
    # a heart-shaped constellation in the upper right corner
    pts = []
    for i in range(12):
        t = i / 12.0 * 2 * math.pi
        hx = 16 * math.sin(t) ** 3
        hy = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((478 + hx * 3.4, 790 + hy * 3.4))
    body.append('<path d="M%s Z" fill="none" stroke="#f7c6e4" stroke-opacity="0.4" stroke-width="0.8" stroke-dasharray="3 2.5"/>'
                % " L".join("%s,%s" % (f(x), f(y)) for x, y in pts))
    for x, y in pts:
        body.append('<circle cx="%s" cy="%s" r="5" fill="#ff9ccc" fill-opacity="0.5" filter="url(#b2)"/>'
                    '<circle cx="%s" cy="%s" r="1.9" fill="#ffffff"/>' % (f(x), f(y), f(x), f(y)))
    # glowing little hearts drifting near the edges
    hs = [(60, 520, 18, -14), (548, 430, 14, 12), (90, 820, 22, 10), (380, 860, 12, -8),
          (36, 330, 10, 6), (566, 612, 20, -10), (230, 40, 12, 8), (160, 700, 9, -20)]
    g1, g2 = [], []
    for x, y, w, rot in hs:
        g1.append('<path d="%s"/>' % heart_c(x, y, w * 1.6, rot))
        g2.append('<path d="%s"/>' % heart_c(x, y, w, rot))
    body.append('<g fill="#ff5fa2" fill-opacity="0.55" filter="url(#b2)">%s</g>' % "".join(g1))
    body.append('<g fill="#ffc4dd">%s</g>' % "".join(g2))
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo4.svg", defs, body)


def smooth_curve(pts):
    """Path data through the points, as a smooth Catmull-Rom spline (open)."""
    d = "%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(len(pts) - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < len(pts) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d


def blob(rng, cx, cy, r, n=28, stretch=0.85, tilt=0.0):
    """An irregular round wash shape (closed smooth path)."""
    ks = [(k, rng.uniform(0.03, 0.12) / (k * 0.5), rng.uniform(0, 2 * math.pi)) for k in range(2, 7)]
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        rr = r * (1 + sum(a * math.sin(k * t + p) for k, a, p in ks))
        px, py = rr * math.cos(t), rr * math.sin(t) * stretch
        c, sn = math.cos(tilt), math.sin(tilt)
        pts.append((cx + px * c - py * sn, cy + px * sn + py * c))
    closed = pts[-2:] + pts + pts[:3]
    d = smooth_curve(closed)
    return "M" + d + " Z"


def tlo5():
    """Flowing silk in wine and rose: draped folds at the top and the bottom, calm between."""
    defs = ["""
<linearGradient id="base" x1="0" y1="0" x2="0.3" y2="1">
  <stop offset="0" stop-color="#4e0c2e"/><stop offset="0.5" stop-color="#731339"/>
  <stop offset="1" stop-color="#450a28"/>
</linearGradient>
<radialGradient id="sheen" cx="0.35" cy="0.45" r="0.5" gradientTransform="translate(0.35 0.45) scale(1.4 0.6) rotate(-25) translate(-0.35 -0.45)">
  <stop offset="0" stop-color="#ff9ab8" stop-opacity="0.16"/><stop offset="1" stop-color="#ff9ab8" stop-opacity="0"/>
</radialGradient>
""", blur("hl", 7), blur("hl2", 1.6), blur("sh", 12), blur("soft", 1.2), vignette("vig", "#1a0210", 0.55)]
    body = ['<rect width="600" height="900" fill="url(#base)"/>',
            '<rect width="600" height="900" fill="url(#sheen)"/>']

    def crest(y0, slope, amp, wl, ph):
        return [(x, y0 + slope * (x - 300) + amp * math.sin(2 * math.pi * (x / wl + ph)))
                for x in range(-80, 700, 40)]

    def layer(n, pts, below, fill):
        edge = smooth_curve(pts)
        end = 1000 if below else -100
        region = "M%s L%s,%s L%s,%s Z" % (edge, f(pts[-1][0]), end, f(pts[0][0]), end)
        line = "M" + edge
        return [
            # shadow the layer casts on the cloth behind it
            '<path d="%s" fill="none" stroke="#1a0210" stroke-opacity="0.55" stroke-width="46" filter="url(#sh)"/>' % line,
            '<path d="%s" fill="%s" filter="url(#soft)"/>' % (region, fill),
            # the light running along its rounded edge
            '<g clip-path="url(#c%s)"><path d="%s" fill="none" stroke="#ff9fbd" stroke-opacity="0.42" stroke-width="34" filter="url(#hl)" transform="translate(0 %s)"/>'
            '<path d="%s" fill="none" stroke="#ffd3df" stroke-opacity="0.5" stroke-width="3" filter="url(#hl2)" transform="translate(0 %s)"/></g>'
            % (n, line, "12" if below else "-12", line, "5" if below else "-5"),
        ], '<clipPath id="c%s"><path d="%s"/></clipPath>' % (n, region)

    folds = [  # bottom drapes, back to front
        (crest(700, -0.22, 36, 620, 0.1), True, "#7e1640"),
        (crest(748, 0.12, 30, 540, 0.45), True, "#6a1034"),
        (crest(800, -0.3, 28, 700, 0.7), True, "#8c1c48"),
        (crest(858, 0.18, 22, 480, 0.25), True, "#5e0c2e"),
        (crest(912, -0.1, 18, 520, 0.6), True, "#7a1540"),
        # top drapes, back to front
        (crest(190, 0.2, 30, 640, 0.3), False, "#6e1238"),
        (crest(140, -0.16, 26, 520, 0.65), False, "#861a44"),
        (crest(86, 0.24, 22, 600, 0.1), False, "#5c0c2e"),
        (crest(30, -0.1, 16, 460, 0.5), False, "#7a1540"),
    ]
    for n, (pts, below, fill) in enumerate(folds):
        parts, clip = layer(n, pts, below, fill)
        defs.append(clip)
        body += parts
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo5.svg", defs, body)


def tlo6():
    """Golden sparkles and glitter on magenta velvet."""
    rng = random.Random(606)
    defs = ["""
<linearGradient id="base" x1="0" y1="0" x2="0.4" y2="1">
  <stop offset="0" stop-color="#5c1256"/><stop offset="0.5" stop-color="#7a1a55"/>
  <stop offset="1" stop-color="#3a0a36"/>
</linearGradient>
<linearGradient id="streak" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#ffd6a0" stop-opacity="0"/><stop offset="0.5" stop-color="#ffd6a0" stop-opacity="0.16"/>
  <stop offset="1" stop-color="#ffd6a0" stop-opacity="0"/>
</linearGradient>
""", blur("b1", 1.0), blur("b2", 3.5), blur("b3", 40), vignette("vig", "#16031a", 0.6)]
    body = ['<rect width="600" height="900" fill="url(#base)"/>',
            '<g filter="url(#b3)"><path d="M-100,160 L180,-100 L700,560 L700,900 Z" fill="url(#streak)" opacity="0.75"/></g>']
    golds = ["#ffe6a8", "#ffd27a", "#fff3d6", "#ffc2d6"]
    glow, spark, dust = [], [], []
    for (x, y, w) in scatter(rng, 60, 0.05):
        r = rng.uniform(3, 12) * (0.5 + 0.7 * w)
        c = rng.choice(golds)
        a = 0.35 + 0.6 * w
        glow.append('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (f(x), f(y), f(r * 0.7), c, f(a * 0.6)))
        spark.append('<path d="%s" fill="%s" fill-opacity="%s"/>' % (sparkle_path(x, y, r, 0.12), c, f(a)))
    for (x, y, w) in scatter(rng, 500, 0.08):
        dust.append('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>'
                    % (f(x), f(y), f(rng.uniform(0.3, 1.3)), rng.choice(golds), f(rng.uniform(0.2, 0.9) * (0.3 + 0.7 * w))))
    bokeh = []
    for (x, y, w) in scatter(rng, 30, 0.05):
        bokeh.append('<circle cx="%s" cy="%s" r="%s" fill="#ff9fd0" fill-opacity="%s"/>'
                     % (f(x), f(y), f(rng.uniform(10, 30)), f(0.05 + 0.16 * w)))
    body.append('<g filter="url(#b2)">%s</g>' % "".join(bokeh))
    body.append('<g filter="url(#b2)">%s</g>' % "".join(glow))
    body.append('<g>%s</g>' % "".join(dust))
    body.append('<g>%s</g>' % "".join(spark))
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo6.svg", defs, body)


def tlo7():
    """A quiet pattern of small hearts on rose velvet, fading out in the middle."""
    defs = ["""
<radialGradient id="base" cx="0.5" cy="0.45" r="0.72">
  <stop offset="0" stop-color="#a11d4d"/><stop offset="0.6" stop-color="#7a1238"/>
  <stop offset="1" stop-color="#3e0620"/>
</radialGradient>
<radialGradient id="fade" cx="0.5" cy="0.5" r="0.6" gradientTransform="translate(0.5 0.5) scale(1 0.9) translate(-0.5 -0.5)">
  <stop offset="0.25" stop-color="#000000"/><stop offset="0.62" stop-color="#ffffff" stop-opacity="0.7"/>
  <stop offset="1" stop-color="#ffffff"/>
</radialGradient>
<mask id="edge" maskUnits="userSpaceOnUse" x="0" y="0" width="600" height="900"><rect width="600" height="900" fill="url(#fade)"/></mask>
""", blur("b1", 0.5), vignette("vig", "#24020f", 0.55)]
    body = ['<rect width="600" height="900" fill="url(#base)"/>']
    filled, lines = [], []
    step = 40.0
    for j in range(-1, int(BH / step) + 2):
        for i in range(-1, int(BW / step) + 2):
            x = i * step + (step / 2 if j % 2 else 0)
            y = j * step * 0.9
            if (i + j) % 2 == 0:
                filled.append('<path d="%s"/>' % heart_c(x, y, 12, -12 if j % 2 else 12))
            else:
                lines.append('<path d="%s"/>' % heart_c(x, y, 9, 12 if j % 2 else -12))
    body.append('<g mask="url(#edge)"><g fill="#ffb3c9" fill-opacity="0.2">%s</g>'
                '<g fill="none" stroke="#ffd1de" stroke-opacity="0.3" stroke-width="1.1">%s</g>'
                '<g fill="#ffd9a8" fill-opacity="0.3">%s</g></g>'
                % ("".join(filled), "".join(lines),
                   "".join('<circle cx="%s" cy="%s" r="1"/>' % (f(i * step + step / 4 + (step / 2 if j % 2 else 0)), f(j * step * 0.9 + step * 0.45))
                           for j in range(-1, int(BH / step) + 2) for i in range(-1, int(BW / step) + 2))))
    # a soft sheen across, as on velvet
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo7.svg", defs, body)


def tlo8():
    """A watercolour wash: transparent blooms of plum, rose and violet on textured paper."""
    rng = random.Random(808)
    defs = ["""
<linearGradient id="base" x1="0" y1="0" x2="0.2" y2="1">
  <stop offset="0" stop-color="#4d1648"/><stop offset="0.5" stop-color="#641a4f"/>
  <stop offset="1" stop-color="#4f1242"/>
</linearGradient>
<filter id="wobble" filterUnits="userSpaceOnUse" x="-100" y="-100" width="800" height="1100">
  <feTurbulence type="fractalNoise" baseFrequency="0.035" numOctaves="2" seed="4" result="n"/>
  <feDisplacementMap in="SourceGraphic" in2="n" scale="14" xChannelSelector="R" yChannelSelector="G" result="d"/>
  <feGaussianBlur in="d" stdDeviation="0.7"/>
</filter>
<filter id="bleed" filterUnits="userSpaceOnUse" x="-100" y="-100" width="800" height="1100">
  <feTurbulence type="fractalNoise" baseFrequency="0.02" numOctaves="2" seed="7" result="n"/>
  <feDisplacementMap in="SourceGraphic" in2="n" scale="26" xChannelSelector="R" yChannelSelector="G" result="d"/>
  <feGaussianBlur in="d" stdDeviation="7"/>
</filter>
<filter id="paper" filterUnits="userSpaceOnUse" x="0" y="0" width="600" height="900">
  <feTurbulence type="fractalNoise" baseFrequency="0.22" numOctaves="1" seed="2"/>
  <feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 0.92  0 0 0 0 0.96  0 0 0 0.12 -0.03"/>
</filter>
""", vignette("vig", "#1e0519", 0.5)]
    body = ['<rect width="600" height="900" fill="url(#base)"/>']
    colours = [("#d23a78", "#8c1446"), ("#9a3aa0", "#5a1468"), ("#e8708f", "#a82a5a"),
               ("#6a2a90", "#3a0e58"), ("#c84a86", "#7a1648")]
    # wide, soft, wet-in-wet bleeds first
    soft = []
    for (x, y, w) in scatter(rng, 22, 0.0, 60):
        if w < 0.45:
            continue
        c1, c2 = rng.choice(colours)
        soft.append('<path d="%s" fill="%s" fill-opacity="%s"/>'
                    % (blob(rng, x, y, rng.uniform(70, 140)), c1, f(0.12 + 0.3 * w)))
    body.append('<g filter="url(#bleed)">%s</g>' % "".join(soft))
    # then crisper blooms whose pigment gathers at the edges as it dries
    k = 0
    blooms = []
    for (x, y, w) in scatter(rng, 26, 0.0, 40):
        if w < 0.25:
            continue
        c1, c2 = rng.choice(colours)
        r = rng.uniform(40, 100)
        d = blob(rng, x, y, r, 32, rng.uniform(0.5, 0.95), rng.uniform(0, math.pi))
        defs.append('<radialGradient id="wb%d" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">'
                    '<stop offset="0" stop-color="%s" stop-opacity="0.18"/><stop offset="0.7" stop-color="%s" stop-opacity="0.3"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="0.62"/></radialGradient>'
                    % (k, f(x), f(y), f(r * 1.12), c1, c1, c2))
        a = 0.45 + 0.55 * w
        blooms.append('<g opacity="%s"><path d="%s" fill="url(#wb%d)"/>'
                      '<path d="%s" fill="none" stroke="%s" stroke-opacity="0.55" stroke-width="1.6"/></g>'
                      % (f(a), d, k, d, c2))
        k += 1
    body.append('<g filter="url(#wobble)">%s</g>' % "".join(blooms))
    # splatters of lighter pink and gold near the corners
    sp = []
    for (x, y, w) in scatter(rng, 70, 0.0):
        if w < 0.6:
            continue
        sp.append('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>'
                  % (f(x), f(y), f(rng.uniform(0.8, 3.2)), rng.choice(["#ffb3cf", "#ffd9a0", "#f7a0c8"]),
                     f(rng.uniform(0.3, 0.7))))
    body.append('<g filter="url(#wobble)">%s</g>' % "".join(sp))
    body.append('<rect width="600" height="900" filter="url(#paper)"/>')
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo8.svg", defs, body)


def tlo9():
    """A great soft heart of light with ripples of heart outlines and golden bokeh."""
    rng = random.Random(909)
    defs = ["""
<radialGradient id="base" cx="0.5" cy="0.48" r="0.75">
  <stop offset="0" stop-color="#7a1840"/><stop offset="0.55" stop-color="#4e0c30"/>
  <stop offset="1" stop-color="#22041a"/>
</radialGradient>
<radialGradient id="bokeh" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#ffe2a6" stop-opacity="0.4"/><stop offset="0.85" stop-color="#ffd38a" stop-opacity="0.6"/>
  <stop offset="1" stop-color="#ffe7b8" stop-opacity="0.9"/>
</radialGradient>
<radialGradient id="bokehp" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#ffa6c8" stop-opacity="0.4"/><stop offset="0.85" stop-color="#ff94bd" stop-opacity="0.6"/>
  <stop offset="1" stop-color="#ffc4dc" stop-opacity="0.9"/>
</radialGradient>
""", blur("big", 40), blur("b1", 5), blur("b2", 1.4), vignette("vig", "#140210", 0.6)]
    body = ['<rect width="600" height="900" fill="url(#base)"/>',
            '<g filter="url(#big)"><path d="%s" fill="#d8356f" fill-opacity="0.45"/></g>' % heart_c(300, 440, 520),
            '<g filter="url(#big)"><path d="%s" fill="#ff7aa0" fill-opacity="0.2"/></g>' % heart_c(300, 430, 300)]
    rip = []
    for i, w in enumerate((600, 720, 860, 1010)):
        rip.append('<path d="%s" fill="none" stroke="#ffb3c9" stroke-opacity="%s" stroke-width="%s"/>'
                   % (heart_c(300, 450, w), f(0.16 - i * 0.025), f(2.2 - i * 0.3)))
    body.append('<g filter="url(#b2)">%s</g>' % "".join(rip))
    g1, g2 = [], []
    for (x, y, w) in scatter(rng, 40, 0.04):
        r = rng.uniform(8, 26)
        (g1 if r > 16 else g2).append('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)" opacity="%s"/>'
                                       % (f(x), f(y), f(r), rng.choice(["bokeh", "bokeh", "bokehp"]),
                                          f(0.3 + 0.6 * w)))
    body.append('<g filter="url(#b1)">%s</g>' % "".join(g1))
    body.append('<g filter="url(#b2)">%s</g>' % "".join(g2))
    dust = []
    for (x, y, w) in scatter(rng, 260, 0.1):
        dust.append('<circle cx="%s" cy="%s" r="%s" fill="#ffe2b0" fill-opacity="%s"/>'
                    % (f(x), f(y), f(rng.uniform(0.4, 1.3)), f(rng.uniform(0.2, 0.8) * (0.3 + 0.7 * w))))
    body.append('<g>%s</g>' % "".join(dust))
    body.append('<rect width="600" height="900" fill="url(#vig)"/>')
    write_bg("tlo9.svg", defs, body)


def backgrounds():
    for fn in (tlo1, tlo2, tlo3, tlo4, tlo5, tlo6, tlo7, tlo8, tlo9):
        fn()


# ---------------------------------------------------------------- result medallions
# The pictures of the numerology, zodiac and Chinese zodiac results share one round glossy
# medallion, 200 x 200: a soft pink halo, a bevelled gold bezel, a domed face (rose for the
# numbers, violet night for the signs, crimson for the animals), a ring of small pips, and in
# the middle an emblem in cream with a fine gold edge. Emblems are drawn in a 100 x 100 box
# (y down) and placed in the middle of the face.
MEDAL_W = 200.0
MC = 100.0            # centre of the medallion
BEZEL_R, FACE_R = 87.0, 78.0


def pts_d(pts, closed=False):
    """Smooth path data through the points (Catmull-Rom); closed or open."""
    n = len(pts)
    if not closed:
        return "M" + smooth_curve(pts)
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def spine(pts, per=12):
    """Dense points along a Catmull-Rom spline through pts (the ends included)."""
    out = []
    for i in range(len(pts) - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < len(pts) else p2
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(tuple(pts[-1]))
    return out


def taper(pts, widths, per=10):
    """Closed outline of a stroke along the spline through pts whose width runs through
    `widths` (spread evenly from start to end), with round ends."""
    line = spine(pts, per)
    n = len(line)

    def width(t):
        x = t * (len(widths) - 1)
        i = min(int(x), len(widths) - 2)
        return widths[i] + (widths[i + 1] - widths[i]) * (x - i)

    left, right, normals = [], [], []
    for i, (x, y) in enumerate(line):
        a, b = line[max(i - 1, 0)], line[min(i + 1, n - 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1.0
        nx, ny = -ty / ln, tx / ln
        w = width(i / (n - 1)) / 2
        normals.append((nx, ny))
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))

    def cap(c, nrm, r, start):
        if r < 0.05:
            return []
        phi = math.atan2(nrm[1], nrm[0]) + (math.pi if start else 0.0)
        return [(c[0] + r * math.cos(phi - math.pi * k / 6), c[1] + r * math.sin(phi - math.pi * k / 6))
                for k in range(1, 6)]

    outline = (left + cap(line[-1], normals[-1], width(1.0) / 2, False) + right[::-1]
               + cap(line[0], normals[0], width(0.0) / 2, True))
    return pts_d(outline, closed=True)


def ell(cx, cy, rx, ry, rot=0.0):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)"/>'
            % (f(cx), f(cy), f(rx), f(ry), f(rot), f(cx), f(cy)))


def circ(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s"/>' % (f(cx), f(cy), f(r))


def pth(d):
    return '<path d="%s"/>' % d


def paint(elem, attrs):
    """The element with the paint attributes added."""
    return elem[:-2] + " " + attrs + "/>"


class Emblem:
    """An emblem in the 100 x 100 box: ink (filled shapes and stroked lines, all one colour
    in the end), gold inlays laid on the cream, holes (through the cream and its gold edge,
    so the face shows) and gold shapes and lines drawn on top, also past the cream."""

    def __init__(self, dx=0.0, dy=0.0):
        self.ink, self.gold, self.holes, self.over = [], [], [], []
        self.dx, self.dy = dx, dy

    def fill(self, elem):
        self.ink.append(("fill", elem, 0.0))
        return self

    def line(self, d, w):
        self.ink.append(("line", pth(d), w))
        return self

    def shape(self, d):
        return self.fill(pth(d))

    def stroke(self, pts, widths, per=10):
        return self.shape(taper(pts, widths, per))

    # inlay, hole and on_top take an element or bare path data; a width makes it a line
    def inlay(self, elem, w=0.0):
        self.gold.append(item(elem, w))
        return self

    def hole(self, elem, w=0.0):
        self.holes.append(item(elem, w))
        return self

    def on_top(self, elem, w=0.0):
        self.over.append(item(elem, w))
        return self


def item(elem, w):
    if not elem.startswith("<"):
        elem = pth(elem)
    return ("line" if w else "fill", elem, w)


def layer(items, colour, grow=0.0):
    out = []
    for kind, elem, w in items:
        if kind == "fill":
            if grow > 0:
                out.append(paint(elem, 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                                 % (colour, colour, f(2 * grow))))
            else:
                out.append(paint(elem, 'fill="%s"' % colour))
        else:
            if w + 2 * grow > 0.01:
                out.append(paint(elem, 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                                 'stroke-linejoin="round"' % (colour, f(w + 2 * grow))))
    return "".join(out)


def emblem_svg(em, scale=1.1, edge=1.7, cream="url(#cream)", gold="url(#gold)"):
    """Defs and body of the emblem placed in the middle of the medallion: a soft shadow, the
    gold edge, the cream body, its gold inlays and holes."""
    e = edge / scale
    ox, oy = MC - (50 - em.dx) * scale, MC - (50 - em.dy) * scale
    tr = 'transform="translate(%s %s) scale(%s)"' % (f(ox), f(oy), f(scale))
    defs = """
<mask id="mgold" maskUnits="userSpaceOnUse" x="0" y="0" width="200" height="200"><g %(tr)s>%(gi)s%(gh)s</g></mask>
<mask id="mcream" maskUnits="userSpaceOnUse" x="0" y="0" width="200" height="200"><g %(tr)s>%(ci)s%(ch)s</g></mask>
""" % {"tr": tr,
       "gi": layer(em.ink, "#fff", e), "gh": layer(em.holes, "#000"),
       "ci": layer(em.ink, "#fff"), "ch": layer(em.holes, "#000")}
    body = """
<g filter="url(#eshadow)"><rect x="0" y="0" width="200" height="200" fill="#24000f" fill-opacity="0.55" mask="url(#mgold)" transform="translate(0 2.2)"/></g>
<rect x="0" y="0" width="200" height="200" fill="%(gold)s" mask="url(#mgold)"/>
<rect x="0" y="0" width="200" height="200" fill="%(cream)s" mask="url(#mcream)"/>
<g mask="url(#mcream)"><g %(tr)s>%(inlay)s</g></g>
<g %(tr)s>%(over)s</g>
""" % {"gold": gold, "cream": cream, "tr": tr,
       "inlay": layer(em.gold, "url(#goldd)"), "over": layer(em.over, "url(#goldd)")}
    return defs, body


# Faces of the three families: (light, middle, deep, darkest) of the domed face.
FACES = {
    "number": ("#ff8fb0", "#e63b6f", "#b0164a", "#5e0628"),
    "zodiac": ("#b47ad8", "#7a3aa6", "#4a1a74", "#1e0636"),
    "animal": ("#f0607e", "#bd1d46", "#85092e", "#3e0214"),
}

MEDAL_DEFS = """
<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0.78" stop-color="#ff9cc0" stop-opacity="0.55"/>
  <stop offset="1" stop-color="#ff9cc0" stop-opacity="0"/>
</radialGradient>
<linearGradient id="bezel" x1="0.2" y1="0" x2="0.8" y2="1">
  <stop offset="0" stop-color="#fff4d2"/><stop offset="0.3" stop-color="#f5cd7c"/>
  <stop offset="0.55" stop-color="#d39240"/><stop offset="0.8" stop-color="#f2cc80"/>
  <stop offset="1" stop-color="#a8682a"/>
</linearGradient>
<linearGradient id="bezel2" x1="0.8" y1="1" x2="0.2" y2="0">
  <stop offset="0" stop-color="#fff1c8"/><stop offset="0.35" stop-color="#f0c270"/>
  <stop offset="0.7" stop-color="#c8873a"/><stop offset="1" stop-color="#9a5c22"/>
</linearGradient>
<linearGradient id="gold" gradientUnits="userSpaceOnUse" x1="60" y1="40" x2="140" y2="160">
  <stop offset="0" stop-color="#fff0c0"/><stop offset="0.35" stop-color="#f7cf80"/>
  <stop offset="0.65" stop-color="#dc9c48"/><stop offset="0.85" stop-color="#f6d48e"/>
  <stop offset="1" stop-color="#c58638"/>
</linearGradient>
<linearGradient id="goldd" gradientUnits="userSpaceOnUse" x1="60" y1="40" x2="140" y2="160">
  <stop offset="0" stop-color="#f8d387"/><stop offset="0.4" stop-color="#e6a94e"/>
  <stop offset="0.75" stop-color="#c98330"/><stop offset="1" stop-color="#e8b461"/>
</linearGradient>
<linearGradient id="cream" gradientUnits="userSpaceOnUse" x1="0" y1="45" x2="0" y2="155">
  <stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="#fff4f6"/>
  <stop offset="1" stop-color="#ffd6e3"/>
</linearGradient>
<linearGradient id="mgloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<radialGradient id="facelight" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.16"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</radialGradient>
<clipPath id="faceclip"><circle cx="100" cy="100" r="78"/></clipPath>
<filter id="mshadow" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>
<filter id="mhalo" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.5"/></filter>
<filter id="eshadow" filterUnits="userSpaceOnUse" x="0" y="0" width="200" height="200"><feGaussianBlur stdDeviation="1.6"/></filter>
<filter id="fsoft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="4"/></filter>
<filter id="fsoft2" filterUnits="userSpaceOnUse" x="0" y="0" width="200" height="200"><feGaussianBlur stdDeviation="0.8"/></filter>
"""


def medallion(name, family, em, pips, lit, scale=1.1, pattern="", size=1.0):
    """Writes src/NAME: the family's medallion with emblem `em`. The ring holds `pips` small
    dots (the first at the top, then clockwise); those whose index is in `lit` are gold hearts.
    With `size` below 1 the whole medallion is drawn that much smaller, its halo's top and its
    centre line kept, so that the frame keeps room free below it."""
    c1, c2, c3, c4 = FACES[family]
    defs = MEDAL_DEFS + """
<radialGradient id="face" gradientUnits="userSpaceOnUse" cx="84" cy="70" r="104">
  <stop offset="0" stop-color="%s"/><stop offset="0.35" stop-color="%s"/>
  <stop offset="0.75" stop-color="%s"/><stop offset="1" stop-color="%s"/>
</radialGradient>
""" % (c1, c2, c3, c4)
    edefs, ebody = emblem_svg(em, scale)
    ring = []
    for i in range(pips):
        a = math.radians(-90 + 360.0 * i / pips)
        x, y = MC + 70.5 * math.cos(a), MC + 70.5 * math.sin(a)
        if i in lit:
            ring.append('<path d="%s" fill="url(#gold)"/>' % heart_c(x, y + 0.3, 6.4))
        else:
            ring.append('<circle cx="%s" cy="%s" r="1.5" fill="#ffe6ee" fill-opacity="0.55"/>' % (f(x), f(y)))
    body = """
<circle cx="100" cy="100" r="95" fill="url(#halo)" filter="url(#mhalo)"/>
<circle cx="100" cy="104" r="87" fill="#2a0012" fill-opacity="0.55" filter="url(#mshadow)"/>
<circle cx="100" cy="100" r="87" fill="url(#bezel)"/>
<circle cx="100" cy="100" r="83" fill="url(#bezel2)"/>
<circle cx="100" cy="100" r="79.2" fill="#5a2a08" fill-opacity="0.7"/>
<circle cx="100" cy="100" r="78" fill="url(#face)"/>
<g clip-path="url(#faceclip)">
  %(pattern)s
  <circle cx="100" cy="100" r="60" fill="url(#facelight)"/>
  <circle cx="100" cy="100" r="80" fill="none" stroke="%(c4)s" stroke-opacity="0.8" stroke-width="12" filter="url(#fsoft)"/>
</g>
<circle cx="100" cy="100" r="64" fill="none" stroke="url(#gold)" stroke-opacity="0.45" stroke-width="0.8"/>
<g>%(ring)s</g>
%(ebody)s
<g clip-path="url(#faceclip)">
  <path d="M30,84 C32,46 62,27 100,27 C138,27 168,46 170,84 C152,66 128,58 100,58 C72,58 48,66 30,84 Z" fill="url(#mgloss)" filter="url(#fsoft2)"/>
  <path d="M44,150 C62,172 138,172 156,150 C136,164 64,164 44,150 Z" fill="%(c1)s" fill-opacity="0.55" filter="url(#fsoft2)"/>
</g>
<circle cx="100" cy="100" r="86.4" fill="none" stroke="#fff6dc" stroke-opacity="0.7" stroke-width="0.8"/>
<path d="%(spark)s" fill="#ffffff"/>
<circle cx="48" cy="34" r="3.2" fill="#ffffff" fill-opacity="0.5" filter="url(#fsoft2)"/>
""" % {"pattern": pattern, "c4": c4, "ring": "".join(ring), "ebody": ebody,
       "spark": sparkle_path(48, 34, 7.5, 0.14), "c1": c1}
    if size != 1.0:
        top = MC - 95  # the halo's top
        body = '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (
            f(MC * (1 - size)), f(top * (1 - size)), f(size), body)
    write(name, svg(MEDAL_W, MEDAL_W, 3, body, defs + edefs))


# ---------------------------------------------------------------- numerology numbers
# Monoline digits in the emblem box: 100 high, about 60 wide (y down), stroked with round
# ends like the badge's letters.
DIGITS = {
    1: ["M16,24 L37,4 L37,96"],
    2: ["M7,28 C7,13 18,4 32,4 C46,4 56,13 56,27 C56,41 46,51 33,63 L7,96 L58,96"],
    3: ["M8,16 C13,8 21,4 31,4 C45,4 54,12 54,25 C54,38 44,47 29,47 C46,47 57,57 57,72 "
        "C57,87 46,96 31,96 C20,96 10,91 5,82"],
    4: ["M45,96 L45,4 L4,68 L60,68"],
    5: ["M53,4 L15,4 L11,45 C17,40 24,38 32,38 C47,38 57,50 57,67 C57,85 46,96 31,96 "
        "C19,96 10,91 5,83"],
    6: ["M49,5 C28,10 8,30 6,68", "M6,69 C6,53 17,43 32,43 C47,43 58,53 58,69 C58,85 47,96 32,96 "
        "C17,96 6,85 6,69 Z"],
    7: ["M4,4 L58,4 C44,28 32,58 26,96"],
    8: ["M31,47 C19,47 10,39 10,26 C10,13 19,4 31,4 C43,4 52,13 52,26 C52,39 43,47 31,47 Z",
        "M31,47 C46,47 57,57 57,71 C57,86 46,96 31,96 C16,96 5,86 5,71 C5,57 16,47 31,47 Z"],
    9: ["M55,31 C53,70 34,90 11,95", "M55,31 C55,47 44,57 29,57 C14,57 4,47 4,31 C4,15 14,4 29,4 "
        "C44,4 55,15 55,31 Z"],
}
DIGIT_W = {1: 45, 2: 62, 3: 62, 4: 64, 5: 62, 6: 64, 7: 62, 8: 62, 9: 59}


def numbers():
    rays = []
    for i in range(24):
        a0 = math.radians(360.0 * i / 24)
        a1 = a0 + math.radians(360.0 / 48)
        rays.append("M100,100 L%s,%s L%s,%s Z" % (f(100 + 90 * math.cos(a0)), f(100 + 90 * math.sin(a0)),
                                                f(100 + 90 * math.cos(a1)), f(100 + 90 * math.sin(a1))))
    sunburst = '<path d="%s" fill="#ffd0df" fill-opacity="0.07"/>' % " ".join(rays)
    for n in range(1, 10):
        em = Emblem(50 - DIGIT_W[n] / 2.0, 0)
        for d in DIGITS[n]:
            em.line(d, 13.0)
        # the first n pips of the ring are gold hearts
        medallion("%d.svg" % n, "number", em, 9, set(range(n)), 0.93, sunburst)


# ---------------------------------------------------------------- zodiac signs
# The twelve glyphs as monoline strokes in the emblem box (y down), Aries to Pisces.
ZODIAC_GLYPHS = {
    # ram's horns: a stem that parts into two curls turning outwards and down
    "baran1": ["M50,92 L50,42 C50,22 42,10 29,10 C17,10 9,19 9,30 C9,40 16,47 25,46",
               "M50,42 C50,22 58,10 71,10 C83,10 91,19 91,30 C91,40 84,47 75,46"],
    # bull: a round head with a crescent of horns on top
    "byk1": ["M50,88 C36,88 26,78 26,64 C26,50 36,40 50,40 C64,40 74,50 74,64 C74,78 64,88 50,88 Z",
             "M12,12 C18,30 32,40 50,40 C68,40 82,30 88,12"],
    # twins: two pillars between a curved lintel and base
    "bliznieta1": ["M12,12 C36,22 64,22 88,12", "M12,88 C36,78 64,78 88,88",
                   "M36,19 L36,81", "M64,19 L64,81"],
    # crab: two small circles with claws curving round each other
    "rak1": ["M28,46 C19,46 13,40 13,33 C13,26 19,20 26,20 C33,20 39,26 39,33 C39,40 33,46 28,46 Z",
             "M26,20 C44,12 72,14 88,34",
             "M74,80 C81,80 87,74 87,67 C87,60 81,54 74,54 C67,54 61,60 61,67 C61,74 67,80 74,80 Z",
             "M74,80 C56,88 28,86 12,66"],
    # lion: a loop for the head running into the mane and a curled tail
    "lew1": ["M28,84 C18,84 11,77 11,68 C11,59 18,52 28,52 C37,52 44,59 44,68 C44,77 37,84 28,84 Z",
             "M42,58 C34,44 31,32 37,22 C43,12 55,8 66,10 C78,13 84,24 80,37 C76,50 64,60 62,74 "
             "C60,86 68,93 77,92 C84,91 89,86 90,80"],
    # maiden: an m whose last leg makes a loop
    "panna1": ["M7,24 C13,21 18,24 18,31 L18,84",
               "M18,36 C18,26 24,20 30,20 C36,20 41,26 41,36 L41,84",
               "M41,36 C41,26 47,20 53,20 C59,20 64,26 64,36 L64,84",
               "M64,52 C70,40 84,36 89,46 C94,57 85,70 74,78 C66,84 58,89 50,94"],
    # scales: a beam over a base line
    "waga1": ["M8,82 L92,82",
              "M8,64 L34,64 C25,58 21,50 21,42 C21,27 34,16 50,16 C66,16 79,27 79,42 C79,50 75,58 66,64 L92,64"],
    # scorpion: an m whose last leg ends in a raised sting
    "skorpion1": ["M6,24 C12,22 17,25 17,32 L17,82",
                  "M17,38 C17,28 23,22 30,22 C37,22 43,28 43,38 L43,82",
                  "M43,38 C43,28 49,22 56,22 C63,22 69,28 69,38 L69,68 C69,78 74,84 82,82 L92,74",
                  "M79,72 L92,74 L91,87"],
    # archer: an arrow with a crossbar on its shaft
    "strzelec1": ["M12,88 L86,14", "M52,14 L86,14 L86,48", "M30,46 L54,70"],
    # sea-goat: a v, then a loop and a fish tail
    "koziorozec1": ["M6,22 C12,20 18,24 20,30 L34,78 L46,30 C50,18 62,16 66,28 C69,38 64,52 60,64 "
                    "C56,78 60,88 72,88 C83,88 90,80 88,71 C86,62 77,58 69,63 C60,69 52,82 46,94"],
    # water bearer: two waves
    "wodnik1": ["M8,42 L25,28 L42,42 L59,28 L76,42 L93,28", "M8,70 L25,56 L42,70 L59,56 L76,70 L93,56"],
    # fishes: two arcs back to back joined by a bar
    "ryby1": ["M20,10 C42,30 42,70 20,90", "M80,10 C58,30 58,70 80,90", "M22,50 L78,50"],
}
ZODIAC_ORDER = ["baran1", "byk1", "bliznieta1", "rak1", "lew1", "panna1", "waga1", "skorpion1",
                "strzelec1", "koziorozec1", "wodnik1", "ryby1"]


def night_sky(rng):
    """Tiny stars and two faint glows on the zodiac face."""
    stars = []
    for _ in range(46):
        a, r = rng.uniform(0, 2 * math.pi), 78 * math.sqrt(rng.uniform(0.05, 1))
        x, y = MC + r * math.cos(a), MC + r * math.sin(a)
        stars.append('<circle cx="%s" cy="%s" r="%s" fill-opacity="%s"/>'
                     % (f(x), f(y), f(rng.uniform(0.3, 0.9)), f(rng.uniform(0.3, 0.85))))
    glints = []
    for _ in range(5):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(40, 74)
        glints.append('<path d="%s" fill-opacity="0.7"/>'
                      % sparkle_path(MC + r * math.cos(a), MC + r * math.sin(a), rng.uniform(2, 3.4), 0.12))
    return ('<ellipse cx="70" cy="130" rx="60" ry="30" transform="rotate(-30 70 130)" fill="#d04a9a" fill-opacity="0.18" filter="url(#fsoft)"/>'
            '<ellipse cx="140" cy="60" rx="50" ry="24" transform="rotate(-30 140 60)" fill="#8a6ae0" fill-opacity="0.2" filter="url(#fsoft)"/>'
            '<g fill="#fff2fa">%s%s</g>' % ("".join(stars), "".join(glints)))


# The zodiac result sets each sign's name 10 units above its picture's lower edge, so these
# medallions are drawn smaller, their tops kept: the bezel ends 31 units above the frame's
# foot and the name (size 32) stands clear below it.
ZODIAC_SIZE = 0.9


def zodiac():
    for i, name in enumerate(ZODIAC_ORDER):
        em = Emblem()
        for d in ZODIAC_GLYPHS[name]:
            em.line(d, 9.0)
        medallion(name + ".svg", "zodiac", em, 12, {i}, 1.08, night_sky(random.Random(600 + i)),
                  ZODIAC_SIZE)


# ---------------------------------------------------------------- Chinese zodiac animals
# Each animal stands in profile, facing left, in the emblem box (y down), built from ovals
# and tapered strokes that merge into one cream silhouette.
def leg(em, x0, y0, x1, y1, w0, w1, foot=None):
    em.stroke([(x0, y0), (x1, y1)], [w0, w1])
    if foot:
        em.fill(ell(x1 + foot[0], y1 + foot[1], foot[2], foot[3]))


def rat():
    em = Emblem(2, -6)
    em.fill(ell(58, 62, 26, 16, -8))
    em.fill(ell(72, 66, 14, 12))
    em.fill(ell(36, 58, 15, 11, 14))
    em.stroke([(14, 66), (22, 63), (30, 60)], [4, 10, 16])
    em.fill(circ(41, 45, 10))
    em.inlay(circ(41, 45.5, 5.5))
    leg(em, 40, 68, 37, 80, 8, 5, (-3, 1, 5, 2.4))
    leg(em, 74, 72, 70, 80, 10, 6, (-3, 1, 7, 2.6))
    em.stroke([(82, 68), (92, 74), (99, 64), (96, 48), (86, 40)], [6, 4, 3, 2, 1])
    em.hole(circ(27, 58, 2.4))
    em.on_top(circ(13.5, 66.2, 2.2))
    for d in ("M20,63 C14,59 8,57 2,57", "M20,66 C14,67 8,69 3,73", "M22,61 C18,55 13,52 8,50"):
        em.on_top(pth(d), 1.0)
    return em


def ox():
    em = Emblem(0, -4)
    em.fill(ell(62, 52, 26, 15))
    em.fill(ell(48, 47, 15, 15))
    em.fill(ell(82, 50, 11, 13))
    em.fill(ell(42, 58, 12, 11))
    em.stroke([(42, 46), (26, 54)], [22, 16])
    em.stroke([(24, 50), (16, 60), (12, 68)], [16, 13, 11])
    em.fill(ell(12, 69, 7.5, 6.5))
    em.stroke([(20, 47), (11, 42), (8, 33), (12, 25)], [6.5, 4.8, 3.2, 1])
    em.stroke([(24, 45), (31, 38), (32, 30), (28, 23)], [5.5, 4.2, 3, 1])
    em.stroke([(25, 51), (35, 54)], [5.5, 2])
    for x0, x1, w0, w1 in ((38, 36, 11, 8), (48, 48, 10, 7.5), (76, 74, 12, 8), (86, 88, 10, 7)):
        leg(em, x0, 60, x1, 86, w0, w1)
        h = w1 / 2 + 0.3
        em.on_top("M%s,84.5 L%s,84.5 L%s,89 Q%s,91 %s,91 L%s,91 Q%s,91 %s,89 Z" % (
            f(x1 - h), f(x1 + h), f(x1 + h), f(x1 + h), f(x1 + h - 2), f(x1 - h + 2), f(x1 - h), f(x1 - h)))
    em.stroke([(92, 44), (97, 54), (97, 68)], [3.4, 2.2, 1.6])
    em.fill(ell(97, 72, 3.2, 5.5))
    em.inlay(ell(97, 73, 2, 3.6))
    em.hole(ell(19, 55, 2.2, 2))
    em.hole(ell(8, 68, 1.6, 1.3))
    em.on_top(circ(8, 73.5, 3.2), 1.3)
    return em


def tiger():
    em = Emblem(0, -2)
    em.fill(ell(56, 54, 30, 14.5))
    em.fill(ell(34, 54, 13, 15))
    em.fill(ell(19, 43, 14, 13))
    em.fill(ell(16, 50, 12, 8.5))
    em.fill(ell(8, 50, 7.5, 6.5))
    em.stroke([(13, 35), (11, 28.5)], [8, 4.5])
    em.stroke([(24, 33), (26, 27)], [8, 4.5])
    em.inlay(ell(25, 30.5, 1.6, 2.4, 15))
    for x0, x1, w0, w1 in ((30, 28, 12, 9), (41, 43, 11, 8.5), (72, 70, 13, 9), (81, 85, 11, 8.5)):
        leg(em, x0, 62, x1, 85, w0, w1, (-2, 0.5, w1 * 0.72, 3.3))
    tail = [(84, 50), (94, 50), (100, 40), (98, 28), (92, 24)]
    em.stroke(tail, [6.5, 6, 5.5, 5, 4.5])
    for k, x in enumerate(range(44, 82, 7)):
        ln = 13 if k % 2 == 0 else 10
        em.hole(taper([(x - 1, 39.5), (x + 2.5, 39.5 + ln / 2), (x + 0.5, 39.5 + ln)], [5, 3, 0.3]))
        em.hole(taper([(x + 3, 69), (x + 5, 63)], [4, 0.3]))
    line = spine(tail, 10)
    for i in range(6, len(line) - 2, 7):
        (x0, y0), (x1, y1) = line[i - 1], line[i + 1]
        ln = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / ln * 4.5, (x1 - x0) / ln * 4.5
        x, y = line[i]
        em.hole(pth("M%s,%s L%s,%s" % (f(x + nx), f(y + ny), f(x - nx * 0.15), f(y - ny * 0.15))), 2.4)
    for x0, y0, x1, y1 in ((65, 67, 72, 69), (66, 73, 71, 75), (23, 67, 29, 69), (23, 73, 28, 75)):
        em.hole(taper([(x0, y0), (x1, y1)], [2.6, 0.3]))
    for x in (16, 21):
        em.hole(taper([(x, 31), (x + 0.5, 37.5)], [2.6, 0.3]))
    em.hole(taper([(29, 46), (22, 49)], [2.6, 0.3]))
    em.hole(taper([(28, 52), (21, 53)], [2.4, 0.3]))
    em.hole(ell(12, 41.5, 2.4, 1.8, -10))
    em.on_top("M0.5,46.5 L5,46.5 L3,49.5 Z")
    return em


def hare():
    em = Emblem(2, -2)
    em.fill(ell(62, 66, 24, 21))
    em.fill(ell(44, 60, 17, 20, 20))
    em.fill(ell(30, 42, 15, 12, -10))
    em.stroke([(30, 34), (33, 18), (37, 4)], [9, 10, 5])
    em.stroke([(36, 34), (44, 18), (54, 5)], [10, 11, 6])
    em.inlay(taper([(38, 30), (45, 18), (52, 9)], [3, 4, 1]))
    leg(em, 40, 68, 36, 81, 8, 6, (-2, 0, 6, 3.5))
    em.fill(ell(62, 86, 16, 4.5))
    em.fill(circ(86, 60, 7))
    em.hole(ell(25, 40, 2.4, 2.2))
    em.hole(ell(16, 45, 1.4, 1.2))
    return em


def dragon():
    em = Emblem(2, 0)
    body = [(34, 34), (52, 28), (70, 36), (72, 54), (54, 62), (36, 66), (30, 80), (44, 90), (66, 86),
            (82, 74), (94, 60)]
    widths = [13, 15, 15, 14, 14, 13, 12, 10, 8, 5, 1.5]
    em.stroke(body, widths, 12)
    # spines along the back
    line = spine(body, 12)
    for i in range(6, len(line) - 10, 9):
        (x0, y0), (x1, y1) = line[i - 1], line[i + 1]
        tx, ty = x1 - x0, y1 - y0
        ln = math.hypot(tx, ty)
        nx, ny = ty / ln, -tx / ln
        t = i / (len(line) - 1)
        w = widths[0] + (widths[-1] - widths[0]) * t
        h = 9.5 * (1 - t * 0.5)
        bx, by = line[i][0] + nx * w * 0.3, line[i][1] + ny * w * 0.3
        ux, uy = tx / ln, ty / ln
        em.shape("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(bx - ux * 4), f(by - uy * 4), f(bx + nx * h * 0.5 - ux * 1.5), f(by + ny * h * 0.5 - uy * 1.5),
            f(bx + nx * h - ux * 3.5), f(by + ny * h - uy * 3.5),
            f(bx + nx * h * 0.3 + ux * 2), f(by + ny * h * 0.3 + uy * 2), f(bx + ux * 4), f(by + uy * 4)))
    em.fill(ell(28, 28, 12, 9, -10))
    em.stroke([(26, 28), (14, 28), (5, 26)], [13, 10, 8])
    em.stroke([(24, 35), (14, 39), (7, 41)], [6, 4, 3])
    em.stroke([(30, 21), (38, 13), (46, 8)], [4, 3, 1.5])
    em.stroke([(25, 20), (29, 10), (35, 4)], [4, 3, 1.5])
    em.stroke([(34, 27), (44, 24), (50, 17)], [6, 4, 0.5])
    em.stroke([(34, 31), (44, 32), (50, 27)], [5, 3, 0.5])
    for x, y, a in ((58, 38, 1), (50, 66, -1), (70, 84, 1)):
        em.stroke([(x, y), (x - 7 * a, y + 8), (x - 13 * a, y + 11)], [7, 5, 4])
        for k in range(3):
            em.stroke([(x - 13 * a, y + 11), (x - 18 * a + k * 2.5 * a, y + 15 + k * 1.5)], [2.6, 0.6])
    # the flame-like tuft at the end of the tail
    for p, w in (([(88, 66), (96, 58), (103, 53)], [5, 4, 0.5]),
                 ([(89, 66), (98, 66), (104, 62)], [4.5, 3.5, 0.5]),
                 ([(88, 66), (95, 72), (100, 74)], [4, 3, 0.5])):
        em.stroke(p, w)
    em.hole(ell(23, 24, 2.2, 1.8))
    em.hole(ell(7, 24, 1.2, 1))
    for d in ("M6,29 C0,34 -2,42 3,48", "M8,30 C4,38 6,46 12,50"):
        em.on_top(pth(d), 1.1)
    line_p = spine(body, 12)
    for i in range(14, len(line_p) - 14, 7):
        x, y = line_p[i]
        em.inlay(circ(x, y, 1.2))
    return em


def snake():
    em = Emblem(4, 0)
    body = [(34, 24), (54, 22), (64, 34), (50, 46), (34, 56), (32, 70), (48, 80), (66, 78), (80, 72),
            (90, 74), (95, 82)]
    em.stroke(body, [11, 13, 14, 14, 14, 13, 12, 10, 7, 4, 1.2], 12)
    em.fill(ell(27, 24, 12, 8, -6))
    line = spine(body, 12)
    for i in range(8, len(line) - 20, 8):
        (x0, y0), (x1, y1) = line[i - 1], line[i + 1]
        a = math.degrees(math.atan2(y1 - y0, x1 - x0))
        x, y = line[i]
        em.inlay('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" transform="rotate(%s %s %s)"/>'
                 % (f(x - 3), f(y), f(x), f(y - 2.6), f(x + 3), f(y), f(x), f(y + 2.6), f(a), f(x), f(y)))
    em.hole(ell(24, 21, 2.2, 1.8))
    em.on_top(pth("M16,26 L9,27 M9,27 L4,23 M9,27 L4,31"), 1.3)
    return em


def horse():
    em = Emblem(2, 0)
    em.fill(ell(58, 50, 22, 13, -5))
    em.fill(ell(40, 48, 11, 13))
    em.fill(ell(76, 50, 12, 13))
    em.stroke([(40, 44), (32, 30), (28, 20)], [20, 14, 11])
    em.stroke([(28, 18), (18, 26), (11, 34)], [12, 9.5, 7.5])
    em.fill(ell(24, 24, 6, 7))
    em.shape("M25,15 C24,10 25,6 27,3 C30,6 31,10 30,15 Z")
    em.shape("M29,15 C29,10 31,6 34,4 C35,8 35,12 33,16 Z")
    # mane: locks falling from the crest of the neck, and a forelock
    for p, w in (([(30, 14), (39, 18), (44, 26), (43, 33)], [6, 6, 4, 0.5]),
                 ([(35, 22), (44, 28), (48, 36), (46, 42)], [6, 6, 4, 0.5]),
                 ([(39, 30), (47, 36), (50, 44)], [5, 4, 0.5]),
                 ([(27, 15), (22, 15), (19, 19)], [4, 3, 0.5])):
        em.stroke(p, w)
    for p in ([(33, 17), (40, 21), (44, 29)], [(38, 25), (45, 31), (48, 39)]):
        em.inlay(taper(p, [2.2, 1.6, 0.3]))
    em.stroke([(38, 56), (30, 62), (24, 58)], [7, 5, 4])
    em.stroke([(24, 58), (22, 66)], [4, 4])
    em.stroke([(44, 58), (44, 72), (42, 86)], [7, 5, 4.5])
    em.stroke([(72, 58), (74, 70), (70, 86)], [9, 5, 4.5])
    em.stroke([(80, 58), (84, 72), (82, 86)], [8, 5, 4.5])
    for x, y in ((22, 66), (42, 86), (70, 86), (82, 86)):
        em.on_top(ell(x, y + 0.6, 3.2, 2))
    em.stroke([(86, 44), (96, 50), (98, 64), (94, 78)], [6, 7.5, 6, 1])
    em.inlay(taper([(90, 48), (95, 56), (95, 68)], [1.8, 1.6, 0.3]))
    em.hole(ell(25, 21, 1.9, 1.6))
    em.hole(ell(12, 33, 1.1, 1.4, 30))
    return em


def goat():
    em = Emblem(0, -2)
    em.fill(ell(58, 54, 24, 14))
    em.fill(ell(38, 52, 10, 13))
    em.stroke([(38, 46), (30, 34)], [14, 10])
    em.stroke([(30, 32), (20, 38), (14, 44)], [11, 8, 6])
    em.stroke([(20, 44), (22, 52), (19, 58)], [5, 3, 0.5])
    em.stroke([(30, 28), (38, 16), (50, 14), (56, 22)], [6, 5, 3.5, 1])
    em.stroke([(32, 34), (40, 38)], [4, 1.5])
    leg(em, 36, 62, 35, 86, 6, 4, (0, 0, 3, 2))
    leg(em, 44, 62, 45, 86, 6, 4, (0, 0, 3, 2))
    leg(em, 70, 62, 68, 86, 7, 4, (0, 0, 3, 2))
    leg(em, 78, 60, 80, 86, 6, 4, (0, 0, 3, 2))
    em.stroke([(81, 46), (88, 38)], [5, 1])
    em.hole(ell(26, 33, 1.8, 1.5))
    return em


def monkey():
    em = Emblem(2, 0)
    em.stroke([(52, 44), (56, 58), (59, 72)], [17, 21, 19])
    em.fill(ell(62, 76, 12, 9))
    em.fill(circ(42, 32, 13.5))
    em.fill(circ(55, 31, 5.5))
    em.inlay(circ(55.5, 31, 3))
    em.inlay('<path d="%s"/>' % heart_c(36.5, 34.5, 18))
    em.stroke([(48, 48), (38, 56), (28, 54)], [7.5, 5.5, 5])
    em.fill(circ(26, 53, 4))
    em.stroke([(60, 70), (46, 63)], [14, 11])
    em.stroke([(46, 63), (44, 80)], [9, 7])
    em.fill(ell(40, 82, 7.5, 3.5))
    em.stroke([(68, 80), (84, 84), (94, 72), (92, 58), (82, 54), (77, 61), (82, 66)],
              [5.5, 5, 4.5, 4, 3.5, 3, 2.5])
    em.hole(ell(32.5, 33, 1.8, 2.1))
    em.hole(ell(39.5, 33, 1.8, 2.1))
    em.hole("M31,39 C33,41.5 38,41.5 40,39 L40.5,40 C38,44 33,44 30.5,40 Z")
    em.on_top('<path d="%s"/>' % heart_c(21, 47, 13, -10))
    return em


def rooster():
    em = Emblem(2, 0)
    em.fill(ell(52, 56, 20, 17, -15))
    em.fill(circ(40, 52, 14))
    em.stroke([(40, 44), (34, 30)], [16, 12])
    em.fill(circ(32, 26, 9))
    em.shape("M25,23 L16,27 L25,31 Z")
    for d, w in (([(64, 48), (72, 30), (84, 20), (94, 26)], [8, 6, 4, 1]),
                 ([(66, 52), (80, 38), (92, 38), (96, 48)], [7, 5, 3, 1]),
                 ([(66, 56), (82, 50), (92, 56), (94, 66)], [6, 4, 3, 1])):
        em.stroke(d, w)
    em.line("M48,70 L46,86", 3)
    em.line("M56,70 L58,86", 3)
    em.line("M46,86 L40,88 M46,86 L50,88", 2)
    em.line("M58,86 L52,88 M58,86 L63,88", 2)
    em.on_top(circ(28, 16, 4))
    em.on_top(circ(34, 14, 4.5))
    em.on_top(circ(40, 17, 4))
    em.on_top(ell(26, 35, 3, 5))
    em.inlay(taper([(46, 52), (56, 56), (64, 64)], [5, 4, 0.5]))
    em.hole(circ(31, 24, 1.8))
    return em


def dog():
    em = Emblem(4, -2)
    em.shape(pts_d([(44, 24), (54, 36), (64, 50), (74, 60), (78, 72), (76, 82), (68, 88), (50, 88),
                    (38, 88), (35, 74), (34, 58), (33, 44), (34, 34)], closed=True))
    em.fill(ell(37, 25, 11, 9.5))
    em.stroke([(35, 28), (21, 31)], [10, 7])
    em.inlay(taper([(41, 19), (47, 25), (47, 37)], [7, 8, 4]))
    em.hole("M44,86 L44,66", 1.6)
    em.hole("M50,89 C52,80 58,72 66,70", 1.6)
    em.fill(ell(58, 87, 11, 3.5))
    em.fill(ell(38, 87, 6, 3))
    em.stroke([(75, 70), (85, 62), (89, 50), (87, 42)], [5, 4, 3, 2])
    em.hole(ell(33, 23, 2, 1.8))
    em.on_top(ell(19.5, 30, 3, 2.4))
    em.inlay(taper([(34, 38), (41, 41), (48, 41)], [3.4, 3.4, 3.4]))
    em.on_top('<path d="%s"/>' % heart_c(41, 46, 7))
    return em


def pig():
    em = Emblem(2, -2)
    em.fill(ell(56, 56, 28, 20))
    em.fill(circ(28, 50, 15))
    em.fill(ell(14, 54, 5, 7))
    em.shape("M22,40 C22,34 24,29 27,26 C32,28 36,32 38,38 Z")
    em.inlay("M25,38 C25,35 26,32 28,30 C31,32 33,34 34,37 Z")
    leg(em, 36, 70, 36, 84, 9, 8)
    leg(em, 46, 72, 47, 84, 9, 8)
    leg(em, 70, 70, 70, 84, 9, 8)
    leg(em, 78, 68, 80, 84, 9, 8)
    for x in (36, 47, 70, 80):
        em.on_top("M%s,84 L%s,84 L%s,88 L%s,88 Z" % (f(x - 4.3), f(x + 4.3), f(x + 4.3), f(x - 4.3)))
    em.stroke([(84, 50), (92, 46), (94, 40), (88, 38), (88, 44)], [3, 2.5, 2, 2, 1.5])
    em.inlay(ell(14, 54, 3.6, 5.6))
    em.hole(ell(13, 52, 1, 1.5))
    em.hole(ell(13, 57, 1, 1.5))
    em.hole(circ(27, 47, 2))
    return em


ANIMALS = [("rat", rat), ("ox", ox), ("tiger", tiger), ("hare", hare), ("dragon", dragon),
           ("snake", snake), ("horse", horse), ("goat", goat), ("monkey", monkey),
           ("rooster", rooster), ("dog", dog), ("pig", pig)]


def blossoms(rng):
    """Faint five-petal plum blossoms near the rim of the animal face."""
    out = []
    for _ in range(9):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(52, 76)
        x, y, s = MC + r * math.cos(a), MC + r * math.sin(a), rng.uniform(4, 7)
        rot = rng.uniform(0, 72)
        petals = "".join(ell(x + s * 0.55 * math.cos(math.radians(rot + k * 72)),
                             y + s * 0.55 * math.sin(math.radians(rot + k * 72)),
                             s * 0.5, s * 0.38, rot + k * 72) for k in range(5))
        out.append('<g fill="#ffc2d4" fill-opacity="0.16">%s</g>%s'
                   % (petals, paint(circ(x, y, s * 0.2), 'fill="#ffd9a0" fill-opacity="0.3"')))
    return "".join(out)


def animals():
    for i, (name, fn) in enumerate(ANIMALS):
        medallion(name + ".svg", "animal", fn(), 12, {i}, 1.2, blossoms(random.Random(700 + i)))


def main():
    os.makedirs(SRC, exist_ok=True)
    gauge()
    icons()
    flags()
    badge()
    platek()
    srodek()
    stokrotka()
    hearts2()
    heartsw3()
    backgrounds()
    numbers()
    zodiac()
    animals()


if __name__ == "__main__":
    main()
