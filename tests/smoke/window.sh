# Sourced inside a window test's X session: start the app, and reach points of its letterboxed
# window in design units (544 x 816, with 15 units kept visible above and below).
start() {
  "$app" 2>"$work/$1.log" &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Amorifa$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
}
stop() { kill "$pid"; wait "$pid" || true; }
# A check tried every STEP seconds, up to TRIES times, until it holds; its last answer is the
# poll's: poll TRIES STEP COMMAND...
poll() {
  local tries=$1 step=$2 _
  shift 2
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep "$step"
  done
  "$@"
}
gone() { ! kill -0 "$pid" 2>/dev/null; }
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
# Waits until the window rests on a screen: the same picture (or the same design-unit box of
# it, x0 y0 x1 y1) three times in a row, with the header bar across the top, which the loading
# screen has not. Given the checksum of the picture before an action (REST_FROM), that picture
# never counts as the rest: a screen that has not yet begun to move, or that shows itself
# unchanged while the next one is built, is not taken for the next one.
rest() {
  local box="" last="" same=0 now _ x0 y0 x1 y1
  if [ $# -eq 4 ]; then
    read -r x0 y0 < <(at "$1" "$2")
    read -r x1 y1 < <(at "$3" "$4")
    box="-crop $((x1 - x0))x$((y1 - y0))+$x0+$y0"
  fi
  for _ in $(seq 150); do
    import -window "$win" "$work/rest.ppm"
    # shellcheck disable=SC2086
    now=$(convert "$work/rest.ppm" $box rgb:- | md5sum)
    if [ -n "${REST_FROM:-}" ] && [ "$(picture_sum)" = "$REST_FROM" ]; then
      same=0 last=""
    elif [ "$now" = "$last" ]; then
      same=$((same + 1))
      if [ "$same" -ge 2 ] && header_bar; then return 0; fi
    else
      same=0 last=$now
    fi
    sleep 0.05
  done
  echo "the window did not come to rest"
  return 1
}
# Whether the picture rest took shows the header bar: light across most of the top.
header_bar() {
  local light all
  light=$(count "$work/rest.ppm" 100 8 444 36 'r > 200 && g > 170 && b > 180')
  all=$(count "$work/rest.ppm" 100 8 444 36 1)
  [ $((light * 2)) -gt "$all" ]
}
# The checksum of the whole picture last taken (into rest.ppm).
picture_sum() { convert "$work/rest.ppm" rgb:- | md5sum; }
# A click, then rest until the screen it leads to is still (the arguments after the point are
# rest's box).
tap() {
  import -window "$win" "$work/rest.ppm"
  local from
  from=$(picture_sum)
  click "$1" "$2"
  shift 2
  REST_FROM=$from rest "$@"
}
