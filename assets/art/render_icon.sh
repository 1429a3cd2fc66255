#!/bin/sh
# Renders the app icon for the desktop: src/icon.svg (written by gen_icon.py) at the icon
# theme's usual sizes into packaging/icons/hicolor/, plus the SVG itself as the scalable one.
#   assets/art/render_icon.sh     (works from any current directory; needs rsvg-convert)
set -eu

ART=$(cd "$(dirname "$0")" && pwd)
ICONS=$(cd "$ART/../.." && pwd)/packaging/icons/hicolor
command -v rsvg-convert >/dev/null 2>&1 || { echo "render_icon.sh: rsvg-convert is missing" >&2; exit 1; }

python3 "$ART/gen_icon.py"
for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$ICONS/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$ART/src/icon.svg" -o "$ICONS/${size}x${size}/apps/amorifa.png"
done
mkdir -p "$ICONS/scalable/apps"
cp "$ART/src/icon.svg" "$ICONS/scalable/apps/amorifa.svg"
echo "icons: $ICONS"
