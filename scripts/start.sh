#!/bin/sh
# Installs what is missing, builds, and starts the program on the bundled catalogue.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
if [ -x build/bin/pendrake ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "no display: starting under Xvfb"
    exec xvfb-run -a build/bin/pendrake --app-dir "$PWD" "$@"
  fi
  exec build/bin/pendrake --app-dir "$PWD" "$@"
fi
out="$PWD/build/default.dxf"
build/bin/pendrake-cli generate examples/plate.lay -o "$out"
echo "drawing written to $out"
