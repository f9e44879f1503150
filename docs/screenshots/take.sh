#!/bin/sh
# Takes the screenshots of the three windows under Xvfb, with the built catalogue and real fonts.
# Usage: docs/screenshots/take.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
cmake --build "$BUILD" --target test_ui pendrake_catalogue >/dev/null
PENDRAKE_SCREENSHOT_DIR="$PWD/docs/screenshots" PENDRAKE_SCREENSHOT_APP="$PWD/$BUILD/bin" \
  xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$BUILD/bin/test_ui" --gtest_filter='Screenshots.*'
