#!/usr/bin/env bash
# The daisy game played in a real (virtual) window: from the Polish menu to the game, clicks
# on the petals until the daisy is bare, then the verdict must show in pink with its colour
# heart. Set DAISY_SHOTS to a folder to keep the window's pictures.
set -euo pipefail
app=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
polish_user
keep_shots DAISY_SHOTS

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 work=$2 shots=$3
# shellcheck source=window.sh
. "$(dirname "$0")/window.sh"
start app
trap 'kill "$pid" 2>/dev/null || true' EXIT

rest                     # the loading screen, then the menu slides in
tap 282 705              # "Kocha Nie Kocha" in the menu
# Start; the petals sway for ever, so the game is at rest once the band below them is.
tap 272 668 0 700 544 816
game=$shots/daisy_window_game.png
import -window "$win" "$game"
# The verdict line's box, empty before the end.
pink='r > 230 && g < 80 && b > 100 && b < 160'
before=$(count "$game" 40 565 504 611 "$pink")
white='r > 235 && g > 235 && b > 235'
full=$(count "$game" 60 190 484 400 "$white")
# A ring through the middle of every petal, 10 degrees a step: each petal's width spans two
# steps or more, so one pass plucks each petal whatever its jitter; a second pass for luck.
# One xdotool run clicks them all, 40 ms apart.
ring=""
for deg in $(seq 0 10 350) $(seq 0 10 350); do
  read -r x y < <(at "$(awk -v d="$deg" 'BEGIN { print 272 + 120 * sin(d * atan2(0, -1) / 180) }')" \
                     "$(awk -v d="$deg" 'BEGIN { print 408 - 120 * cos(d * atan2(0, -1) / 180) }')")
  ring+=" mousemove --window $win $x $y click 1 sleep 0.04"
done
# shellcheck disable=SC2086
xdotool $ring
xdotool key Tab          # the keyboard's focus mark off the daisy, on to Back
# The 500 ms wait, then the verdict fades in: done when its pink stops growing.
verdict=$shots/daisy_window_verdict.png
after=0
for _ in $(seq 100); do
  import -window "$win" "$verdict"
  last=$after
  after=$(count "$verdict" 40 565 504 611 "$pink")
  [ "$after" -gt 300 ] && [ "$after" = "$last" ] && break
  sleep 0.1
done
heart=$(count "$verdict" 40 565 504 611 'r > 200 && g > 40 && b < 80')
petals=$(count "$verdict" 60 190 484 400 "$white")
kill -0 "$pid" || { echo "the app died"; cat "$work/app.log"; exit 1; }
echo "verdict pink pixels: before $before, after $after; heart pixels $heart;" \
  "petal pixels: at the start $full, at the end $petals"
[ "$after" -gt 300 ] && [ "$after" -gt $((before * 4 + 100)) ] || { echo "no verdict shown"; exit 1; }
[ "$heart" -gt 30 ] || { echo "the verdict's heart is not in colour"; exit 1; }
# The petal art is the app's own: a daisy without it is a fault.
[ "$full" -gt 5000 ] || { echo "no petal art on the daisy"; exit 1; }
[ "$petals" -lt 50 ] || { echo "petals left on the daisy"; exit 1; }
echo "daisy window: ok"
INNER
in_window "$app" "$work" "$shots"
