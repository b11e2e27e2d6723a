#!/usr/bin/env bash
# install_test.sh <build folder> <application id>
# Installs the build into a fresh prefix, checks the desktop entry and the AppStream metadata with
# their validators, and starts the installed program from the prefix's bin/ (offscreen, with its
# own home) until the application shows its first page, to show that nothing in it points back into the build.
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'kill "$client" 2>/dev/null || true; rm -rf "$work"' EXIT
client=""
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/install.log"

for f in "bin/zorkamo_client" "lib/zorkamo/zorkamo_client" "lib/zorkamo/data/app.so" \
         "share/applications/$id.desktop" "share/icons/hicolor/scalable/apps/$id.svg" \
         "share/metainfo/$id.metainfo.xml"; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ "$(readlink "$prefix/bin/zorkamo_client")" = "../lib/zorkamo/zorkamo_client" ] ||
  { echo "bin/zorkamo_client is not a relative link to the program"; exit 1; }

# No installed program or library may search the build folder.
while IFS= read -r -d '' elf; do
  if readelf -d "$elf" 2>/dev/null | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    echo "$elf still searches the build folder:"; readelf -d "$elf" | grep -E 'R(UN)?PATH'; exit 1
  fi
done < <(find "$prefix/lib/zorkamo" -type f \( -name '*.so' -o -name zorkamo_client \) -print0)

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"

mkdir -p "$work/home"
HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config \
  XDG_CACHE_HOME=$work/home/cache QT_QPA_PLATFORM=offscreen \
  QT_LOGGING_RULES="zorkamo.host.info=true;zorkamo.app.info=true" \
  "$prefix/bin/zorkamo_client" > "$work/client.log" 2>&1 &
client=$!
for _ in $(seq 1 300); do
  grep -q "first page shown" "$work/client.log" && break
  kill -0 "$client" 2>/dev/null || break
  sleep 0.2
done
if ! grep -q "first page shown" "$work/client.log"; then
  echo "the installed program showed no first frame:"; cat "$work/client.log"; exit 1
fi
kill -TERM "$client"
wait "$client"
client=""
echo "installed, validated and started from $prefix/bin"
