#!/bin/sh
# Installs what is missing, builds, and starts the program on the bundled catalogue.
# The catalogue is built into build/bin/temp/, beside the program, which is its
# application folder unless --app-dir or PENDRAKE_HOME says otherwise.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no display: starting under Xvfb (nothing will be visible)" >&2
  exec xvfb-run -a build/bin/pendrake "$@"
fi
exec build/bin/pendrake "$@"
