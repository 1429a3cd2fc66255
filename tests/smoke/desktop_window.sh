#!/usr/bin/env bash
# The real binary as a desktop window: its title, keys from the keyboard (Shift+Tab to the
# settings corner and Return open the settings, whose English button Tab and Return press),
# Ctrl+Q closes it, and the next launch opens it where and as large as it was left. On a
# result (in English by then), a right-click opens the picture menu, whose "Save picture…" opens
# the save dialog in the Pictures folder under the pair's name; Return there writes the card,
# which must show what the headless render of the same card shows (amorifa_screenshots --cards).
# The share button's menu copies the result as a text onto the desktop's clipboard, and, by
# the keys alone, the picture.
set -euo pipefail
app=$1 screenshots=$2
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
polish_user
mkdir -p "$HOME/Pictures" "$work/cards"
QT_QPA_PLATFORM=offscreen "$screenshots" --cards "$work/cards" >/dev/null

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 docs=$2 work=$3
# shellcheck source=window.sh
. "$(dirname "$0")/window.sh"
english() { [ "$(cat "$docs/zgodakalkulatora.txt")" = 100 ]; }
# Keys pressed, then rest until the screen they lead to is still.
keys() {
  import -window "$win" "$work/rest.ppm"
  local from
  from=$(picture_sum)
  xdotool key "$@"
  REST_FROM=$from rest
}
# A command that opens a menu, then a wait until the app shows one window more.
opens_menu() {
  local menus
  menus=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
  "$@"
  for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt "$menus" ] && break
    sleep 0.1
  done
}
clipboard_has_png() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q image/png; }
# The white of a picture (its texts, the names and the score among them) as a mask.
white() { convert "$1" -separate -evaluate-sequence min -threshold 80% "$2"; }

start first
[ "$(xdotool getwindowname "$win")" = Amorifa ] || { echo "the window's title is not Amorifa"; exit 1; }
rest                                  # the Polish menu, at rest
xdotool windowfocus --sync "$win"
keys shift+Tab Return                 # the settings screen slides up
xdotool key Tab Tab Return
poll 50 0.2 english || { echo "the keyboard did not choose English in the settings"; exit 1; }

xdotool windowsize --sync "$win" 420 640
xdotool windowmove --sync "$win" 111 77
xdotool key ctrl+q
poll 50 0.2 gone || { echo "Ctrl+Q did not close the window"; exit 1; }

start second
[ "$WIDTH" = 420 ] && [ "$HEIGHT" = 640 ] && [ "$X" = 111 ] && [ "$Y" = 77 ] ||
  { echo "the window came back at ${WIDTH}x${HEIGHT}+$X+$Y, not 420x640+111+77"; exit 1; }
rest                                  # the English menu, at rest
xdotool windowfocus --sync "$win"
tap 282 465                           # "Zodiac Compatibility"
# Leo and Sagittarius: the left column four rows on, the right one eight (their bands are at x
# 177 and 367); each drag rests before it lets go.
for turn in "177 4" "367 8"; do
  read -r x rows <<<"$turn"
  import -window "$win" "$work/rest.ppm"
  from=$(picture_sum)
  drag "$x" 506 "$x" $((506 - rows * 36))
  REST_FROM=$from rest
done
keys Tab Tab Tab Return               # both columns, then Accept
read -r x y < <(at 272 200)
opens_menu xdotool mousemove --window "$win" "$x" "$y" click 3
xdotool key Down Return               # "Save picture…"
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Save picture$' | head -1)
[ -n "$dialog" ] || { echo "no save dialog"; exit 1; }
xdotool key Return
card=$HOME/Pictures/amorifa-leo-sagittarius.png
poll 50 0.2 test -s "$card" || { echo "no $card: $(ls "$HOME/Pictures")"; exit 1; }
size=$(identify -format %wx%h "$card")
[ "$size" = 1080x1350 ] || { echo "the card is $size"; exit 1; }
# Its title, signs, score and text are the headless card's: their white matches but for the
# background's sparkles (another card differs in most of it).
white "$card" "$work/saved.png"
white "$work/cards/card_zodiac_en.png" "$work/rendered.png"
ink=$(convert "$work/rendered.png" -format '%[fx:round(mean*w*h)]' info:)
off=$(compare -metric AE "$work/saved.png" "$work/rendered.png" null: 2>&1 || true)
echo "card: $off of $ink white pixels differ from the headless card"
[ "$ink" -gt 50000 ] && [ "$((off * 10))" -lt "$ink" ] ||
  { echo "the saved card does not show Leo + Sagittarius as the headless card does"; exit 1; }
# The share button under the bar's right end opens the same menu; its third choice copies
# the result as a text, which the desktop's clipboard then holds.
opens_menu click 516 97
xdotool key Down Down Return          # "Copy as text"
copied=""
for _ in $(seq 50); do
  copied=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ "$copied" == *"Leo + Sagittarius"* ]] && break
  sleep 0.2
done
[[ "$copied" == "Zodiac Compatibility"$'\n'"Leo + Sagittarius"$'\n'* ]] ||
  { echo "the clipboard holds: $copied"; exit 1; }
# Keys only: Tab reaches the share button first, Space opens its menu on its first choice,
# Down and Return copy the picture.
opens_menu xdotool key Tab space
xdotool key Down Return               # "Copy picture"
poll 50 0.2 clipboard_has_png ||
  { echo "the keys did not copy the picture"; exit 1; }
stop
echo "desktop window: ok"
INNER
in_window "$app" "$docs" "$work"
