# Shared by the window tests: a private home for the app, its documents folder in $docs.
work=$(mktemp -d)
# In a sanitizer build a report in any of the app's logs fails the test, whatever the session
# made of it (a window test cannot see a memory error that the app survived).
finish() {
  local rc=$? reports
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  reports=$(grep -lE 'ERROR: (Address|Leak)Sanitizer|runtime error: ' "$work"/*.log 2>/dev/null || true)
  if [ -n "$reports" ]; then
    for log in $reports; do echo "== sanitizer report in $(basename "$log")"; cat "$log"; done
    rc=1
  fi
  rm -rf "$work"
  exit "$rc"
}
trap finish EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
docs=$XDG_DATA_HOME/Amorifa/Amorifa
# Flags of a Polish user past the language screen: the app opens on the Polish menu.
polish_user() {
  mkdir -p "$docs"
  echo 100 >"$docs/zgodakalkulatorp.txt"
  echo 0 >"$docs/zgodakalkulatora.txt"
}
# Runs the test's $work/session.sh in a virtual X screen of its own, with window.sh beside it.
# xvfb_screen may give its size (1280x1024x24).
# Each window test gets a display of its own, not the one a test before it has just left: a
# display number is taken at random among those no server holds, and the server says when it
# takes connections. The server does not reset when its last client leaves (the session's bus
# and accessibility launchers connect and leave as a session starts): a reset refuses, for that
# moment, the app that connects next.
in_window() {
  cp "$(dirname "${BASH_SOURCE[0]}")/window.sh" "$work/window.sh"
  local n _
  for _ in $(seq 100); do
    n=$((100 + RANDOM % 900))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -noreset -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.err" &
  xvfb_pid=$!
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "no virtual X screen:"
    cat "$work/xvfb.err"
    return 1
  fi
  DISPLAY=":$n" bash "$work/session.sh" "$@"
}
# The folder that keeps the window's pictures: the one named by the test's variable, if set.
keep_shots() {
  shots=${!1:-$work/shots}
  mkdir -p "$shots"
}
