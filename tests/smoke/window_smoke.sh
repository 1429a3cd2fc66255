#!/usr/bin/env bash
# The real binary in a real (virtual) window: the first launch shows the language screen, a
# click on "Polski" writes the flags, and the next launch reads them back.
set -euo pipefail
app=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 docs=$2 work=$3
"$app" 2>"$work/first.log" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Amorifa$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
# Let the loading screen and the slide-up of the language screen finish.
sleep 3
# Where "Polski" (272, 240 in design units) lands in the letterboxed window.
read -r x y < <(python3 -c "
w, h = $WIDTH, $HEIGHT
s = min(w / 544, h / 846)
ox, oy = (w - 544 * s) / 2, (h - 846 * s) / 2 + 15 * s
print(round(ox + 272 * s), round(oy + 240 * s))")
xdotool mousemove --window "$win" "$x" "$y" click 1
for _ in $(seq 50); do
  [ "$(cat "$docs/zgodakalkulatorp.txt" 2>/dev/null)" = 100 ] && break
  sleep 0.2
done
kill "$pid"; wait "$pid" || true
[ "$(cat "$docs/zgodakalkulatorp.txt")" = 100 ] || { echo "Polish flag not written"; exit 1; }
[ "$(cat "$docs/zgodakalkulatora.txt")" = 0 ] || { echo "English flag not written"; exit 1; }

# Second launch: both flags read back (only the start-up mark is missing).
"$app" 2>"$work/second.log" &
pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Amorifa$' >/dev/null
sleep 1
kill -0 "$pid" || { echo "second launch died"; exit 1; }
kill "$pid"; wait "$pid" || true
errors=$(grep -c '^File error: ' "$work/second.log" || true)
[ "$errors" = 1 ] || { echo "expected one file error on the second launch, got $errors"; cat "$work/second.log"; exit 1; }
echo "window smoke: ok"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/session.sh" "$app" "$docs" "$work"
