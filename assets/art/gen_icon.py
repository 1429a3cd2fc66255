#!/usr/bin/env python3
"""Writes src/icon.svg, Amorifa's app icon: the app's glossy heart on a rounded tile of
plum-to-rose dusk with a little bokeh and a golden sparkle, as on the loading screen.

It is drawn on a 128-unit grid and written 256 pixels square (the window's icon, embedded in
the app); render_icon.sh renders the desktop's sizes from it. Deterministic like
gen_sources.py, whose shared heart it uses.
"""
import os
import random

from gen_sources import CLUSTER_FILTERS, f, glossy_heart, heart_c, sparkle_path, write

S = 128.0  # the grid


def icon():
    rng = random.Random(18)
    defs = [CLUSTER_FILTERS, """
<linearGradient id="tile" x1="0" y1="0" x2="0.3" y2="1">
  <stop offset="0" stop-color="#4a1050"/><stop offset="0.5" stop-color="#7a1a52"/>
  <stop offset="1" stop-color="#b02a5c"/>
</linearGradient>
<radialGradient id="halo" cx="0.5" cy="0.52" r="0.5">
  <stop offset="0" stop-color="#ff7fa8" stop-opacity="0.6"/>
  <stop offset="1" stop-color="#ff7fa8" stop-opacity="0"/>
</radialGradient>
<linearGradient id="tilegloss" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/>
  <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<linearGradient id="tilerim" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffd9e5" stop-opacity="0.8"/>
  <stop offset="0.5" stop-color="#ff9dbb" stop-opacity="0.15"/>
  <stop offset="1" stop-color="#ffa8c2" stop-opacity="0.5"/>
</linearGradient>
<clipPath id="tileclip"><rect x="6" y="6" width="116" height="116" rx="26"/></clipPath>
<filter id="tileshadow" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.2"/></filter>
<filter id="bokehblur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1.6"/></filter>
"""]
    body = [
        '<rect x="6" y="8" width="116" height="116" rx="26" fill="#2a0418" fill-opacity="0.45" '
        'filter="url(#tileshadow)"/>',
        '<rect x="6" y="6" width="116" height="116" rx="26" fill="url(#tile)"/>',
        '<g clip-path="url(#tileclip)">',
        '<circle cx="64" cy="68" r="58" fill="url(#halo)"/>',
    ]
    # soft bokeh hearts and dots near the rim, where they do not crowd the heart
    spots = []
    for _ in range(9):
        while True:
            x, y = rng.uniform(12, 116), rng.uniform(12, 116)
            if abs(x - 64) > 34 or abs(y - 66) > 32:
                break
        w = rng.uniform(7, 15)
        tone = rng.choice(["#ffb3cb", "#ff8fb5", "#ffd1a8"])
        if rng.random() < 0.5:
            spots.append('<path d="%s" fill="%s" fill-opacity="%s"/>'
                         % (heart_c(x, y, w, rng.uniform(-25, 25)), tone,
                            f(rng.uniform(0.25, 0.45))))
        else:
            spots.append('<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>'
                         % (f(x), f(y), f(w / 3), tone, f(rng.uniform(0.25, 0.45))))
    body.append('<g filter="url(#bokehblur)">%s</g>' % "".join(spots))
    body.append('<path d="M6,6 H122 V52 C90,44 38,44 6,58 Z" fill="url(#tilegloss)"/>')
    body.append('</g>')
    body.append('<rect x="6.6" y="6.6" width="114.8" height="114.8" rx="25.4" fill="none" '
                'stroke="url(#tilerim)" stroke-width="1.2"/>')
    hdefs, hbody = glossy_heart("ic", 64, 68, 84, -4, "red")
    defs.append(hdefs)
    body.append(hbody)
    body.append('<g fill="#ffe9c2">%s%s</g>' % (
        '<path d="%s"/>' % sparkle_path(98, 30, 8),
        '<path d="%s" fill-opacity="0.8"/>' % sparkle_path(28, 100, 4.5)))
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- Amorifa\'s app icon. Written by gen_icon.py: change the script, not this file. -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 %s %s">\n'
            '<defs>\n%s\n</defs>\n%s\n</svg>\n' % (f(S), f(S), "\n".join(defs), "\n".join(body)))
    write("icon.svg", text)


if __name__ == "__main__":
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    icon()
