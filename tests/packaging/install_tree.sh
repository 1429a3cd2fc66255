#!/usr/bin/env bash
# cmake --install into a fresh folder gives the desktop what it looks for: the program in
# bin/, its menu entry naming that program and an installed icon, the icon at every size of
# the hicolor theme and scalable, the AppStream data naming the menu entry; the sound module in
# the app's library folder, the one place the installed program takes it from.
#   install_tree.sh BUILD_DIR APP_ID PREFIX MODULE (the sound module's full installed path)
set -euo pipefail
build=$1 id=$2 prefix=$3 module=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# Staged as a package stages it: the tree under $root, built for $prefix.
DESTDIR=$root cmake --install "$build" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$root$prefix/bin/amorifa" ] || fail "no executable bin/amorifa"
desktop=$root$prefix/share/applications/$id.desktop
metainfo=$root$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no menu entry $id.desktop"
[ -f "$metainfo" ] || fail "no AppStream data $id.metainfo.xml"

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for key in 'Name' 'GenericName' 'GenericName\[pl\]' 'Comment' 'Comment\[pl\]' 'Categories'; do
  grep -q "^$key=." "$desktop" || fail "the menu entry has no $key"
done

hicolor=$root$prefix/share/icons/hicolor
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
version=$("$root$prefix/bin/amorifa" --version | awk '{print $NF}')
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the AppStream data has no release $version"
"$root$prefix/bin/amorifa" --help | grep -q -- "--version" || fail "--help does not list --version"
# What the app keeps and that it sends nothing, in --help and in both languages of the
# AppStream data.
"$root$prefix/bin/amorifa" --help | grep -q "sends nothing anywhere" || fail "--help has no privacy line"
grep -q "sends nothing anywhere" "$metainfo" || fail "the AppStream data has no privacy line"
grep -q "niczego nigdzie nie wysyła" "$metainfo" || fail "the AppStream data has no Polish privacy line"
if "$root$prefix/bin/amorifa" --no-such-option >/dev/null 2>&1; then fail "an unknown option is accepted"; fi

# The sound is a module of its own: the program does not link Qt Multimedia. It takes the
# module only from the place it was built for, never from beside itself elsewhere: this staged
# copy stays silent (or takes an installed package's module) and says why.
[ -f "$root$module" ] || fail "no sound module $module"
if ldd "$root$prefix/bin/amorifa" | grep -q libQt6Multimedia; then fail "the program links Qt Multimedia"; fi
log=$root/run.log
HOME=$root LD_DEBUG=files "$root$prefix/bin/amorifa" >"$log" 2>&1 &
pid=$!
for _ in $(seq 200); do grep -q -e '^No sound' -e "file=$module \[0\];  generating link map" "$log" && break; sleep 0.1; done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
grep -q "file=$root$module \[0\]" "$log" && fail "the staged program loaded the module beside it"
grep -q -e "^No sound: no amorifa_sound.so in $(dirname "$module")\$" -e "file=$module \[0\];  generating link map" "$log" ||
  { grep -v '^ *[0-9]*:' "$log"; fail "the staged program neither took the installed module nor said why not"; }
echo "installed tree is complete"
