#!/usr/bin/env bash
# Installs a build into a temporary prefix, moves the prefix elsewhere, and checks that the
# desktop finds the game's entry, icon and metadata and that the installed game, started from
# another folder, plays as the build's own program does: the same log and the same state.
# Usage: tools/check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
id=io.nibblewick.Nibblewick
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
prefix=$work/moved
for file in bin/nibblewick share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/nibblewick/small share/nibblewick/high \
    share/nibblewick/music; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Exec=nibblewick" "$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
fi

play() {
  (cd "$work" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$1" --headless --seed 1 \
     --scene BathR1 --frames 90 --settings "$work/settings-$2.json" --dump-state \
     >"$work/$2.out" 2>"$work/$2.log")
}
play "$build/nibblewick" built
play "$prefix/bin/nibblewick" installed
if ! diff -u "$work/built.log" "$work/installed.log" || ! diff -u "$work/built.out" "$work/installed.out"; then
  echo "the installed game does not play as the built one"
  exit 1
fi
grep -q BathR1 "$work/installed.out"
echo "installed, moved and played from $prefix"
