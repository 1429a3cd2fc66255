#!/usr/bin/env bash
# The numerology test played in a real (virtual) window, in Polish and in English: from the
# menu through both dates to the result, whose description is read back from the window's
# picture. In Polish the partner's year is turned four years back by a drag on the wheel, which
# changes the partner's number; in English both dates stay today's. Set NUMEROLOGY_SHOTS to a
# folder to keep the window's pictures.
set -euo pipefail
app=$1 match=$2
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
mkdir -p "$docs"
keep_shots NUMEROLOGY_SHOTS

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 match=$2 work=$3 shots=$4 docs=$5
# shellcheck source=window.sh
. "$(dirname "$0")/window.sh"
# The life number of a date, day month year: the digital root of all its digits.
life() { echo "$1$2$3" | awk '{ s = 0; for (i = 1; i <= length($0); i++) s += substr($0, i, 1); print 1 + (s - 1) % 9 }'; }
pair() { if [ "$1" -le "$2" ]; then echo "$1-$2"; else echo "$2-$1"; fi; }

# A run across midnight takes two different todays: not a failure of the app.
fail() {
  [ "$(date +%Y-%m-%d)" = "$today" ] || { echo "the date changed during the test: skipped"; exit 77; }
  echo "$1"; exit 1
}

run() {
  local lang=$1 menuY=$2 drag=$3 expected=$4
  if [ "$lang" = pl ]; then echo 100 >"$docs/zgodakalkulatorp.txt"; echo 0 >"$docs/zgodakalkulatora.txt"
  else echo 0 >"$docs/zgodakalkulatorp.txt"; echo 100 >"$docs/zgodakalkulatora.txt"; fi
  start "$lang"
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  rest                     # the loading screen, then the menu slides in
  tap 282 "$menuY"         # the numerology button of the menu
  tap 272 440              # confirm today as the user's date
  # The year column's band is at (372, 589); four rows up is four years back.
  if [ "$drag" = yes ]; then
    import -window "$win" "$work/rest.ppm"
    REST_FROM=$(picture_sum)
    drag 372 665 372 513
    REST_FROM=$REST_FROM rest
  fi
  tap 272 440              # confirm the partner's date
  local shot=$shots/numerology_window_$lang.png found=""
  import -window "$win" "$shot"
  found=$("$match" "$shot" "$lang" 2>/dev/null)
  kill -0 "$pid" || { echo "the app died"; cat "$work/$lang.log"; exit 1; }
  stop
  echo "$lang: shows $found (best key, score, runner-up); expected $expected"
  read -r key best next _ <<<"$found"
  [ "$key" = "$expected" ] || fail "$lang: not the description of $expected"
  awk -v b="$best" -v n="$next" 'BEGIN { exit !(b >= 0.85 && b - n >= 0.2) }' ||
    fail "$lang: the description cannot be told apart"
}

today=$(date +%Y-%m-%d)
read -r y m d < <(date +"%Y %-m %-d")
user=$(life "$d" "$m" "$y")
partner=$(life "$d" "$m" "$((y - 4))")
[ "$partner" != "$user" ] || { echo "four years back must change the number"; exit 1; }
run pl 335 yes "$(pair "$user" "$partner")"
run en 335 no "$(pair "$user" "$user")"
echo "numerology window: ok"
INNER
in_window "$app" "$match" "$work" "$shots" "$docs"
