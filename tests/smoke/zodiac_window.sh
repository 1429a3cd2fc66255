#!/usr/bin/env bash
# Both sign tests played in a real (virtual) window, in Polish and then in English, in one
# launch: from the menu, a drag on one wheel column, and the result; once per test also the
# untouched wheel first (the first sign on both sides) and Back to a fresh wheel. What each
# result shows is read over the desktop's accessibility bus (sign_result.py): the two signs,
# the score and the description, against the tables. Set ZODIAC_SHOTS to a folder to keep the
# window's pictures.
set -euo pipefail
app=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
polish_user
keep_shots ZODIAC_SHOTS
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || ! command -v dbus-launch >/dev/null ||
  [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
  echo "no AT-SPI (at-spi2-core, python3-pyatspi, dbus-x11): skipped"
  exit 77
fi
cp "$(dirname "$0")/sign_result.py" "$work/sign_result.py"
data=$(cd "$(dirname "$0")/../../assets/data" && pwd)

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 work=$2 shots=$3 data=$4
# shellcheck source=window.sh
. "$(dirname "$0")/window.sh"
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/bus.log" &
bus=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start app
trap 'kill "$pid" "$bus" "$DBUS_SESSION_BUS_PID" 2>/dev/null || true' EXIT
alive() { kill -0 "$pid" || { echo "the app died"; cat "$work/app.log"; exit 1; }; }
# A slow drag of a wheel column (its band's x) by a number of rows upwards, held still before
# it is let go so that it rests on the row it was dragged to.
turn() {
  import -window "$win" "$work/rest.ppm"
  local from
  from=$(picture_sum)
  drag "$1" 506 "$1" $((506 - $2 * 36))
  REST_FROM=$from rest
}
# The result on screen: the pair (first and second sign) and its score, by the table.
expect() {
  /usr/bin/python3 "$work/sign_result.py" "$data/$1" "$2" "$3" "$4" || exit 1
}

# One test from the menu, one column dragged and confirmed, and the pair and score that should
# show; with a third pair and score, the untouched wheel is confirmed first (the first sign on
# both sides) and Back gives a fresh wheel for the drag.
play() {
  local label=$1 button=$2 column=$3 rows=$4 table=$5 first=$6 second=$7 score=$8
  tap 282 "$button"
  alive
  if [ $# -gt 8 ]; then
    tap 272 680                    # confirm the first sign on both sides
    import -window "$win" "$shots/${label}_same.png"
    expect "$table" "$9" "$9" "${10}"
    tap 272 800                    # Back
  fi
  turn "$column" "$rows"
  import -window "$win" "$shots/${label}_wheel.png"
  tap 272 680
  import -window "$win" "$shots/${label}_pair.png"
  expect "$table" "$first" "$second" "$score"
  tap 72 800                       # home
}

rest                               # the loading screen, then the menu slides in
# The left column's band is centred at x 177, the right one's at 367; the scores are the
# tables' for the pair.
play zodiac_pl 465 177 9 zodiac.pl.json Koziorożec Baran 47 Baran 50
play chinese_pl 585 367 6 chinese.pl.json Szczur Koń 20
tap 472 800                        # settings
tap 272 205                        # English
play zodiac_en 465 367 8 zodiac.en.json Aries Sagittarius 93
play chinese_en 585 177 9 chinese.en.json Rooster Rat 60 Rat 90
alive
echo "zodiac window: ok"
INNER
in_window "$app" "$work" "$shots" "$data"
