# Sourced inside a window test's X session: start the app, and reach points of its letterboxed
# window in design units (544 x 816, with 15 units kept visible above and below).
start() {
  "$app" 2>"$work/$1.log" &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Amorifa$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
}
stop() { kill "$pid"; wait "$pid" || true; }
# Window pixels of a point in design units.
at() {
  awk -v w="$WIDTH" -v h="$HEIGHT" -v dx="$1" -v dy="$2" 'BEGIN {
    s = w / 544 < h / 846 ? w / 544 : h / 846
    printf "%d %d\n", (w - 544 * s) / 2 + dx * s + 0.5, (h - 846 * s) / 2 + (15 + dy) * s + 0.5 }'
}
click() {
  read -r x y < <(at "$1" "$2")
  xdotool mousemove --window "$win" "$x" "$y" click 1
}
# Pixels of a window picture inside a design-unit box (x0 y0 x1 y1) that pass an awk test on
# r, g, b.
count() {
  read -r x0 y0 < <(at "$2" "$3")
  read -r x1 y1 < <(at "$4" "$5")
  convert "$1" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -depth 8 txt:- |
    sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk "{ r = \$1; g = \$2; b = \$3; if ($6) n++ } END { print n + 0 }"
}
# A slow drag in design units that rests before it lets go, so the wheel does not fling.
drag() {
  read -r x0 y0 < <(at "$1" "$2")
  read -r x1 y1 < <(at "$3" "$4")
  local moves="mousemove --window $win $x0 $y0 mousedown 1 sleep 0.1"
  for i in $(seq 1 12); do
    moves+=" mousemove --window $win $((x0 + (x1 - x0) * i / 12)) $((y0 + (y1 - y0) * i / 12)) sleep 0.05"
  done
  # shellcheck disable=SC2086
  xdotool $moves sleep 0.6 mouseup 1
}
