#!/usr/bin/env bash
# The real binary as a desktop window: its title, keys from the keyboard (Shift+Tab to the
# settings corner and Return open the settings, whose English button Tab and Return press),
# Ctrl+Q closes it, and the next launch opens it where and as large as it was left. On a
# result (in English by then), a right-click opens the picture menu, whose "Save picture…" opens
# the save dialog in the Pictures folder under the pair's name; Return there writes the card.
# The share button's menu copies the result as a text onto the desktop's clipboard, and, by
# the keys alone, the picture.
set -euo pipefail
app=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
polish_user
mkdir -p "$HOME/Pictures"

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 docs=$2 work=$3
# shellcheck source=window.sh
. "$(dirname "$0")/window.sh"
english() { [ "$(cat "$docs/zgodakalkulatora.txt")" = 100 ]; }

start first
[ "$(xdotool getwindowname "$win")" = Amorifa ] || { echo "the window's title is not Amorifa"; exit 1; }
sleep 3                               # the Polish menu, at rest
xdotool windowfocus --sync "$win"
xdotool key shift+Tab Return
sleep 2                               # the settings screen slides up
xdotool key Tab Tab Return
for _ in $(seq 50); do english && break; sleep 0.2; done
english || { echo "the keyboard did not choose English in the settings"; exit 1; }

xdotool windowsize --sync "$win" 420 640
xdotool windowmove --sync "$win" 111 77
sleep 0.5
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then echo "Ctrl+Q did not close the window"; exit 1; fi

start second
[ "$WIDTH" = 420 ] && [ "$HEIGHT" = 640 ] && [ "$X" = 111 ] && [ "$Y" = 77 ] ||
  { echo "the window came back at ${WIDTH}x${HEIGHT}+$X+$Y, not 420x640+111+77"; exit 1; }
sleep 3                               # the English menu, at rest
xdotool windowfocus --sync "$win"
click 282 465                         # "Zodiac Compatibility"
sleep 2
xdotool key Return                    # Accept: Aries and Aries
sleep 2.5
read -r x y < <(at 272 200)
xdotool mousemove --window "$win" "$x" "$y" click 3
sleep 1
xdotool key Down Return               # "Save picture…"
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Save picture$' | head -1)
[ -n "$dialog" ] || { echo "no save dialog"; exit 1; }
xdotool key Return
card=$HOME/Pictures/amorifa-aries-aries.png
for _ in $(seq 50); do [ -s "$card" ] && break; sleep 0.2; done
[ -s "$card" ] || { echo "no $card: $(ls "$HOME/Pictures")"; exit 1; }
size=$(identify -format %wx%h "$card")
[ "$size" = 1080x1350 ] || { echo "the card is $size"; exit 1; }
# The share button under the bar's right end opens the same menu; its third choice copies
# the result as a text, which the desktop's clipboard then holds.
click 516 97
sleep 1
xdotool key Down Down Return          # "Copy as text"
copied=""
for _ in $(seq 50); do
  copied=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ "$copied" == *"Aries + Aries"* ]] && break
  sleep 0.2
done
[[ "$copied" == "Zodiac Compatibility"$'\n'"Aries + Aries"$'\n'* ]] ||
  { echo "the clipboard holds: $copied"; exit 1; }
# Keys only: Tab reaches the share button first, Space opens its menu on its first choice,
# Down and Return copy the picture.
xdotool key Tab space
sleep 1
xdotool key Down Return               # "Copy picture"
for _ in $(seq 50); do
  xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q image/png && break
  sleep 0.2
done
xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q image/png ||
  { echo "the keys did not copy the picture"; exit 1; }
stop
echo "desktop window: ok"
INNER
in_window "$app" "$docs" "$work"
