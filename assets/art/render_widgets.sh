#!/bin/sh
# Renders the progress bar's sheet and mask from their sources (3x their design size).
set -e
cd "$(dirname "$0")"
rsvg-convert -o ../bars3.png src/bars3.svg
rsvg-convert -o ../mask.png src/mask.svg
