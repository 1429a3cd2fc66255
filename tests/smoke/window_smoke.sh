#!/usr/bin/env bash
# The real binary in a real (virtual) window: the first launch shows the language screen and a
# click on "Polski" writes the flags; the next launch reads them back and opens the Polish
# menu, whose settings screen switches to English; the window has its icon and the sound
# module, with Qt Multimedia, is loaded for the clicks.
set -euo pipefail
app=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 docs=$2 work=$3
# shellcheck source=window.sh
. "$(dirname "$0")/window.sh"
flags() { echo "$(cat "$docs/zgodakalkulatora.txt" 2>/dev/null)/$(cat "$docs/zgodakalkulatorp.txt" 2>/dev/null)"; }
waitFlags() {
  for _ in $(seq 50); do [ "$(flags)" = "$1" ] && return 0; sleep 0.2; done
  echo "flags (English/Polish) are $(flags), not $1"; exit 1
}

start first
rest                    # the loading screen, then the language screen slides up
# The window's icon, given once the first frame is painted.
xprop -id "$win" -len 8 _NET_WM_ICON | grep -q 'Icon (' || { echo "the window has no icon"; exit 1; }
click 272 240           # "Polski"
waitFlags 0/100
stop

start second
rest                    # straight to the Polish menu
kill -0 "$pid" || { echo "second launch died"; exit 1; }
tap 472 800             # its settings corner
click 272 205           # "English" in the settings
waitFlags 100/0
# The clicks went to the sound module: it is in the process, and Qt Multimedia with it.
modules=$(cat "/proc/$pid/maps")
grep -q amorifa_sound <<<"$modules" || { echo "no sound module loaded"; exit 1; }
grep -q libQt6Multimedia <<<"$modules" || { echo "the sound module has no Qt Multimedia"; exit 1; }
stop
# Both flags were read back: only the start-up mark is missing.
errors=$(grep -c '^File error: ' "$work/second.log" || true)
[ "$errors" = 1 ] || { echo "expected one file error on the second launch, got $errors"; cat "$work/second.log"; exit 1; }
# Its clicks were played through the sound module beside it (or, on a machine without audio,
# the module said so once).
if grep -h '^No sound' "$work/first.log" "$work/second.log" | grep -v '^No sound: no audio device detected$'; then
  echo "no sound module loaded"; exit 1
fi
for log in first second; do
  [ "$(grep -c '^No sound' "$work/$log.log" || true)" -le 1 ] || { echo "sound lines repeated:"; cat "$work/$log.log"; exit 1; }
done
echo "window smoke: ok"
INNER
in_window "$app" "$docs" "$work"
