#!/usr/bin/env bash
# cmake --install into a fresh folder gives the desktop what it looks for: the program in
# bin/, its menu entry naming that program and an installed icon, the icon at every size of
# the hicolor theme and scalable, the AppStream data naming the menu entry; the sound module in
# the app's library folder, which the installed program loads once its window is up.
#   install_tree.sh BUILD_DIR APP_ID MODULE (the sound module's path under the prefix)
set -euo pipefail
build=$1 id=$2 module=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$root/usr/bin/amorifa" ] || fail "no executable bin/amorifa"
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no menu entry $id.desktop"
[ -f "$metainfo" ] || fail "no AppStream data $id.metainfo.xml"

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for key in 'Name' 'GenericName' 'GenericName\[pl\]' 'Comment' 'Comment\[pl\]' 'Categories'; do
  grep -q "^$key=." "$desktop" || fail "the menu entry has no $key"
done

hicolor=$root/usr/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256 512; do
  png=$hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
grep -q "<svg" "$hicolor/scalable/apps/$icon.svg" || fail "no scalable icon"

grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream data does not name $id.desktop"
version=$("$root/usr/bin/amorifa" --version | awk '{print $NF}')
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the AppStream data has no release $version"
"$root/usr/bin/amorifa" --help | grep -q -- "--version" || fail "--help does not list --version"
# What the app keeps and that it sends nothing, in --help and in both languages of the
# AppStream data.
"$root/usr/bin/amorifa" --help | grep -q "sends nothing anywhere" || fail "--help has no privacy line"
grep -q "sends nothing anywhere" "$metainfo" || fail "the AppStream data has no privacy line"
grep -q "niczego nigdzie nie wysyła" "$metainfo" || fail "the AppStream data has no Polish privacy line"
if "$root/usr/bin/amorifa" --no-such-option >/dev/null 2>&1; then fail "an unknown option is accepted"; fi

# The sound is a module of its own: the program does not link Qt Multimedia, and loads the
# module from beside itself once its first frame is painted.
[ -f "$root/usr/$module" ] || fail "no sound module $module"
if ldd "$root/usr/bin/amorifa" | grep -q libQt6Multimedia; then fail "the program links Qt Multimedia"; fi
log=$root/run.log
HOME=$root LD_DEBUG=files "$root/usr/bin/amorifa" >"$log" 2>&1 &
pid=$!
loaded="file=$root/usr/$module \[0\];  generating link map"
for _ in $(seq 200); do grep -q "$loaded" "$log" && break; sleep 0.1; done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
grep -q "$loaded" "$log" || { grep -v '^ *[0-9]*:' "$log"; fail "the installed program did not load its sound module"; }
echo "installed tree is complete"
