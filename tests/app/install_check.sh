#!/bin/sh
# Installs the build into a scratch prefix and runs the installed game from the root folder: it
# must find its content beside its own binary, whatever the working folder.
set -eu
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/outrigger share/applications/outrigger.desktop share/icons/hicolor/scalable/apps/outrigger.svg \
         share/outrigger/content/scenes/giris.json; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
cd /
env -u OUTRIGGER_CONTENT "$prefix/bin/outrigger" --version
env -u OUTRIGGER_CONTENT XDG_DATA_HOME="$prefix/data" "$prefix/bin/outrigger" --check
