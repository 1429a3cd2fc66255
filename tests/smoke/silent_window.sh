#!/usr/bin/env bash
# A server that takes the connection and never answers, at a socket that accepts and stays
# silent, holds up nothing but what needs it: the real window answers a tap within a second
# from its first frame on, the app says once what it does without, and it closes at once.
#   silent_window.sh APP sound    the sound server (PULSE_SERVER): the app is silent
#   silent_window.sh APP bus      the session bus (DBUS_SESSION_BUS_ADDRESS): the app runs
#                                 without it
set -euo pipefail
app=$1
export silent=$2
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

# The silent server: it accepts every connection and keeps it, unanswered.
python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(16)
held = []
while True: held.append(s.accept()[0])
' "$work/silent.sock" &
server=$!
for _ in $(seq 50); do [ -S "$work/silent.sock" ] && break; sleep 0.1; done
case $silent in
  sound)
    export PULSE_SERVER=unix:$work/silent.sock
    export said='^No sound yet: the sound module or the sound server has not answered in 3 s$' ;;
  bus)
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/silent.sock
    export said='^The session bus does not answer: the app runs without it (no screen reader, no desktop settings)$' ;;
esac

cat >"$work/session.sh" <<'INNER'
set -euo pipefail
app=$1 docs=$2 work=$3
# shellcheck source=window.sh
. "$(dirname "$0")/window.sh"
# Seconds until the file exists, checked every 50 ms for at most 10 s.
arrives() {
  local t0 t1
  t0=$(date +%s%N)
  for _ in $(seq 200); do [ -f "$1" ] && break; sleep 0.05; done
  t1=$(date +%s%N)
  [ -f "$1" ] || { echo "never"; return; }
  echo $(( (t1 - t0) / 1000000 ))
}

start silent
sleep 2.5                # the language screen has slid up; the sound began after the first frame
click 272 240            # "Polski"; the press takes 150 ms
ms=$(arrives "$docs/zgodakalkulatorp.txt")
[ "$ms" != never ] && [ "$ms" -lt 1000 ] || { echo "the tap was answered after $ms ms"; cat "$work/silent.log"; exit 1; }
sleep 1
for _ in 1 2 3; do click 472 800; sleep 0.8; click 60 800; sleep 0.8; done   # settings and home, clicking
for _ in $(seq 100); do grep -q "$said" "$work/silent.log" && break; sleep 0.1; done
# Closed as a user closes it (Ctrl+Q), with the sound thread still held by the server.
t0=$(date +%s%N)
kill -0 "$pid" || { echo "the app died:"; cat "$work/silent.log"; exit 1; }
xdotool windowfocus --sync "$win" key ctrl+q
rc=0
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
closed=$(( ($(date +%s%N) - t0) / 1000000 ))
kill -0 "$pid" 2>/dev/null && { echo "still running $closed ms after Ctrl+Q"; stop; exit 1; }
wait "$pid" || rc=$?
[ "$rc" = 0 ] || { echo "the app ended with $rc:"; cat "$work/silent.log"; exit 1; }
[ "$closed" -lt 3000 ] || { echo "closing took $closed ms"; exit 1; }
lines=$(grep -c "$said" "$work/silent.log" || true)
[ "$lines" = 1 ] || { echo "expected the line once, got it $lines times:"; cat "$work/silent.log"; exit 1; }
# The sound said at most once, whatever the server.
[ "$(grep -c '^No sound' "$work/silent.log" || true)" -le 1 ] || { cat "$work/silent.log"; exit 1; }
echo "silent $silent: the tap was answered after $ms ms; closed in $closed ms"
INNER
status=0
in_window "$app" "$docs" "$work" || status=$?
kill "$server" 2>/dev/null || true
exit "$status"
