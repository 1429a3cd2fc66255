#!/usr/bin/env bash
# The app as a Wayland client of a headless Weston on a small HiDPI screen: 1280 x 1024 pixels
# at scale 2 (640 x 512), with Weston's panel at the top. Wayland tells a client nothing of the
# panels, so the first window leaves room for one, and with its title bar it lies wholly on the
# screen below the panel, the language screen on a first launch and the menu with its bottom
# corner buttons on the next; a kept place larger than the screen is fitted as well.
set -euo pipefail
app=$1
command -v weston >/dev/null && command -v weston-screenshooter >/dev/null || { echo "no weston: skipped"; exit 77; }
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=amorifa-test-$$
unset DISPLAY
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff000000
panel-position=top
locking=false
animation=none
startup-animation=none
INI
weston --backend=headless-backend.so --width=640 --height=512 --scale=2 --use-pixman --debug \
  -c "$work/weston.ini" --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 </dev/null &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; finish' EXIT
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }

# The box of what is not black on the screen below Weston's panel (32 units, 64 pixels).
window_box() {
  (cd "$work" && rm -f wayland-screenshot-*.png && weston-screenshooter >/dev/null 2>&1)
  local shot
  shot=$(ls "$work"/wayland-screenshot-*.png)
  mv "$shot" "$work/$1.png"
  convert "$work/$1.png" -crop 1280x960+0+64 +repage -threshold 3% -format '%@' info:
}
# One launch: the window, 4 s after it starts, must end above the screen's last row.
launch() {
  "$app" 2>"$work/$1.log" &
  local pid=$! box w h x y
  sleep 4
  kill -0 "$pid" || { echo "$1: the app died"; cat "$work/$1.log"; exit 1; }
  box=$(window_box "$1")
  kill "$pid"; wait "$pid" || true
  IFS='x+' read -r w h x y <<<"$box"
  echo "$1: the window with its title bar is ${w}x${h} pixels at $x,$((y + 64))"
  box_w=$w
  [ "$h" -gt 400 ] || { echo "$1: no window on the screen"; exit 1; }
  [ $((y + h)) -lt 960 ] || { echo "$1: the window runs off the bottom of the screen"; exit 1; }
  [ "$w" -lt 1280 ] || { echo "$1: the window is as wide as the screen"; exit 1; }
}
launch first
polish_user
launch menu
# A place kept on a taller screen of the same width (Qt drops one kept on a screen of another
# width): the app's own, written by it on a 640 x 900 X screen where its window was made
# 340 x 490, which here would leave no room for the title bar and the panel.
cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 work=$3
. "$(dirname "$0")/window.sh"
QT_QPA_PLATFORM=xcb start large
xdotool windowsize --sync "$win" 340 490
sleep 0.5
xdotool windowfocus --sync "$win" key ctrl+q
wait "$pid"
INNER
xvfb_screen=640x900x24 in_window "$app" "$docs" "$work"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
grep -q '^geometry=' "$HOME/.config/Amorifa/Amorifa.conf" || { echo "no place was kept"; exit 1; }
launch kept
# Restored at its kept width (340 units, 680 pixels and the frame), fitted in height.
[ "$box_w" -ge 680 ] || { echo "kept: the kept place was not restored"; exit 1; }
echo "wayland window: ok"
