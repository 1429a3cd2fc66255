#!/usr/bin/env bash
# Starts the real app in a virtual X display at a given window size, waits, and saves a
# screenshot of the whole display: a look at letterboxing and the real window.
#   tools/window_shot.sh OUT.png [WIDTHxHEIGHT] [SECONDS]
set -euo pipefail
out=$(realpath -m "$1"); size=${2:-600x900}; wait=${3:-2}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 ${size}x24" bash -c "
  build/amorifa 2>/dev/null &
  pid=\$!
  win=\$(timeout 20 xdotool search --sync --onlyvisible --name '^Amorifa\$' | head -1)
  xdotool windowsize \"\$win\" ${size%x*} ${size#*x}; xdotool windowmove \"\$win\" 0 0
  sleep $wait
  import -window root '$out'
  kill \$pid"
echo "$out"
