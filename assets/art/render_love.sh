#!/usr/bin/env bash
# Renders the Love Calculator's own art from assets/art/src into assets/, at three times its
# design size (the SVG's width and height already are).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for name in mask1; do
  rsvg-convert "$here/src/$name.svg" -o "$here/../$name.png"
done
