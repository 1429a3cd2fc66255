#!/bin/sh
# Regenerates every PNG of the app's artwork from the sources in assets/art/src/.
#   assets/art/render.sh          (works from any current directory)
# Needs: python3, rsvg-convert (librsvg2-bin) and ImageMagick's convert; scripts/setup
# installs what is missing.
# 1. gen_sources.py rewrites the scripted SVGs in src/ (fixed seeds: always the same files).
# 2. rsvg-convert renders each SVG at its own pixel size (three times its design size), and
#    at half that size into half/ (what a window of normal density decodes).
# 3. The opaque backgrounds are stored without alpha and recompressed; tlo8 (paper grain)
#    is also reduced to a 256-colour palette, without dithering, to stay small.
#    The result medallions (numbers, zodiac signs, Chinese zodiac animals) keep their alpha
#    and are recompressed the same way.
set -eu

ART=$(cd "$(dirname "$0")" && pwd)
OUT=$(cd "$ART/.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

"$OUT/../scripts/setup" librsvg2-bin
for tool in python3 rsvg-convert convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "render.sh: $tool is missing" >&2; exit 1; }
done

python3 "$ART/gen_sources.py"

PNGOPT="-strip -define png:exclude-chunks=date,time -define png:compression-level=9"
MEDALS=" 1 2 3 4 5 6 7 8 9 baran1 byk1 bliznieta1 rak1 lew1 panna1 waga1 skorpion1 strzelec1 \
koziorozec1 wodnik1 ryby1 rat ox tiger hare dragon snake horse goat monkey rooster dog pig "

# render SVG ZOOM DIR: one picture at ZOOM times its own pixel size, into DIR.
render() {
    name=$(basename "$1" .svg)
    case "$name" in
        tlo8)
            rsvg-convert -z "$2" "$1" -o "$TMP/$name.png"
            # shellcheck disable=SC2086
            convert "$TMP/$name.png" -alpha off +dither -colors 256 $PNGOPT "PNG8:$3/$name.png"
            ;;
        tlo*)
            rsvg-convert -z "$2" "$1" -o "$TMP/$name.png"
            # shellcheck disable=SC2086
            convert "$TMP/$name.png" -alpha off $PNGOPT -define png:compression-filter=5 "PNG24:$3/$name.png"
            ;;
        *)
            case "$MEDALS" in
                *" $name "*)
                    rsvg-convert -z "$2" "$1" -o "$TMP/$name.png"
                    # shellcheck disable=SC2086
                    convert "$TMP/$name.png" $PNGOPT "PNG32:$3/$name.png"
                    ;;
                *)
                    rsvg-convert -z "$2" "$1" -o "$3/$name.png"
                    ;;
            esac
            ;;
    esac
}

# Each picture at its own size (three times its design size), and at half that in half/: a
# window of up to 1.5 pixels per design unit decodes the smaller one, a quarter of the pixels.
mkdir -p "$OUT/half"
for svg in "$ART"/src/*.svg; do
    render "$svg" 1 "$OUT"
    render "$svg" 0.5 "$OUT/half"
    echo "$(basename "$svg" .svg).png"
done
