#!/usr/bin/env bash
# Both sign tests played in a real (virtual) window, in Polish and then in English, in one
# launch: from the menu, a drag on one wheel column, and the result with a longer or a shorter
# name on that side than the first sign on the other; once per test also the untouched wheel
# first (the first sign on both sides) and Back to a fresh wheel.
# The names are white: their lengths are told by the white pixels in a band across them, under
# the lower edge of the pictures. Set ZODIAC_SHOTS to a folder to keep the window's pictures.
set -euo pipefail
app=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
polish_user
keep_shots ZODIAC_SHOTS

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 work=$2 shots=$3
# shellcheck source=window.sh
. "$(dirname "$0")/window.sh"
start app
trap 'kill "$pid" 2>/dev/null || true' EXIT
# White pixels of the window inside a design-unit box (x0 y0 x1 y1).
white() { count "$1" "$2" "$3" "$4" "$5" 'r > 235 && g > 235 && b > 235'; }
alive() { kill -0 "$pid" || { echo "the app died"; cat "$work/app.log"; exit 1; }; }
# A press and release, then time for the press animation and the 600 ms slide.
go() { click "$1" "$2"; sleep 1.4; }
# A slow drag of a wheel column (its band's x) by a number of rows upwards, held still before
# it is let go so that it rests on the row it was dragged to.
turn() {
  drag "$1" 506 "$1" $((506 - $2 * 36))
  sleep 1
}
# The white pixels of the names under the left and the right picture of a result screen.
names() {
  local top=$2
  import -window "$win" "$1"
  echo "$(white "$1" 40 "$top" 244 $((top + 22))) $(white "$1" 300 "$top" 504 $((top + 22)))"
}
fail() { echo "$1"; exit 1; }

# One test from the menu, one column dragged and confirmed; "longer" or "shorter" tells what the
# dragged side's name should be beside the first sign on the other side. With "fresh", the
# untouched wheel is confirmed first and Back gives a fresh wheel for the drag.
play() {
  local label=$1 button=$2 column=$3 rows=$4 expect=$5 top=$6 fresh=${7:-}
  go 282 "$button"
  alive
  if [ -n "$fresh" ]; then
    go 272 680                     # confirm the first sign on both sides
    read -r l r < <(names "$shots/${label}_same.png" "$top")
    echo "$label, untouched: names $l / $r white pixels"
    [ "$l" -gt 60 ] && [ "$r" -gt 60 ] || fail "$label: no names on the result screen"
    [ $((l * 100)) -lt $((r * 125)) ] && [ $((r * 100)) -lt $((l * 125)) ] ||
      fail "$label: the same sign on both sides should look the same"
    go 272 800                     # Back
  fi
  turn "$column" "$rows"
  import -window "$win" "$shots/${label}_wheel.png"
  go 272 680
  read -r l r < <(names "$shots/${label}_pair.png" "$top")
  echo "$label, after a drag: names $l / $r white pixels"
  local moved=$l kept=$r
  [ "$column" -gt 272 ] && moved=$r kept=$l
  if [ "$expect" = longer ]; then
    [ $((moved * 100)) -gt $((kept * 130)) ] || fail "$label: the dragged column's sign is not shown"
  else
    [ $((moved * 100)) -lt $((kept * 77)) ] || fail "$label: the dragged column's sign is not shown"
  fi
  go 72 800                        # home
}

sleep 3.5                          # the loading screen, then the menu slides in
# The left column's band is centred at x 177, the right one's at 367.
play zodiac_pl 465 177 9 longer 251 fresh     # Baran -> Koziorożec, on the left
play chinese_pl 585 367 6 shorter 290    # Szczur -> Koń, on the right
go 472 800                         # settings
go 272 205                         # English
play zodiac_en 465 367 8 longer 251      # Aries -> Sagittarius, on the right
play chinese_en 585 177 9 longer 290 fresh    # Rat -> Rooster, on the left
alive
echo "zodiac window: ok"
INNER
in_window "$app" "$work" "$shots"
