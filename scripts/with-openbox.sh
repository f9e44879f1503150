#!/bin/sh
# Runs a command on a fresh Xvfb screen (1280x1024) under the openbox window manager, so
# windows get real frames and title bars. Usage: scripts/with-openbox.sh COMMAND [ARG ...]
set -eu
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  status=0
  QT_QPA_PLATFORM=xcb "$@" || status=$?
  kill "$wm" 2>/dev/null || true
  exit $status' with-openbox "$@"
