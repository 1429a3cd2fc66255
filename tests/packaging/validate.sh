#!/usr/bin/env bash
# The desktop entry and the AppStream data pass their own validators (offline).
#   validate.sh DESKTOP_FILE METAINFO_FILE        exit 77: a validator is not installed
set -euo pipefail
desktop=$1 metainfo=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup installs it)"; exit 77; }
done
out=$(desktop-file-validate "$desktop" 2>&1) || { echo "$out"; exit 1; }
# desktop-file-validate exits 0 on hints and warnings too: any output is a fault here.
[ -z "$out" ] || { echo "$out"; exit 1; }
appstreamcli validate --no-net --pedantic "$metainfo"
