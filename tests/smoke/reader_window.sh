#!/usr/bin/env bash
# The app as a screen reader sees it, in a real (virtual) window with the desktop's
# accessibility bus: see reader_walk.py.
set -euo pipefail
app=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
polish_user
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || ! command -v dbus-launch >/dev/null ||
  [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
  echo "no AT-SPI (at-spi2-core, python3-pyatspi, dbus-x11): skipped"
  exit 77
fi
cp "$(dirname "$0")/reader_walk.py" "$work/reader_walk.py"

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 work=$2
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/bus.log" &
bus=$!
trap 'kill "$pid" "$bus" "$DBUS_SESSION_BUS_PID" 2>/dev/null || true' EXIT
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" --reduce-motion 2>"$work/app.log" &
pid=$!
timeout 90 /usr/bin/python3 "$work/reader_walk.py" "$pid" || { echo "== the app said:"; cat "$work/app.log"; exit 1; }
kill -0 "$pid" || { echo "the app died"; cat "$work/app.log"; exit 1; }
INNER
in_window "$app" "$work"
