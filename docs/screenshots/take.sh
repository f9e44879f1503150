#!/bin/sh
# Takes the screenshots of the windows under Xvfb with the openbox window manager (frames
# and title bars as a user sees them), with the built catalogue and real fonts.
# Usage: docs/screenshots/take.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
cmake --build "$BUILD" --target test_ui pendrake_catalogue >/dev/null
PENDRAKE_SCREENSHOT_DIR="$PWD/docs/screenshots" PENDRAKE_SCREENSHOT_APP="$PWD/$BUILD/bin" \
  scripts/with-openbox.sh "$BUILD/bin/test_ui" --gtest_filter='Screenshots.*'
