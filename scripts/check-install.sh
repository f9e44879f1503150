#!/bin/sh
# Builds the Debian package, unpacks it into a temporary root and checks the installed
# program: its files, that it finds the read-only catalogue and the per-user output
# folder, that the installed command line draws a bundled pattern, and that the desktop
# program starts and keeps running under Xvfb for a few seconds. Run after a build.
# Usage: scripts/check-install.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
cmake --build "$BUILD" -j2 >/dev/null
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls -t "$BUILD"/pendrake_*.deb | head -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
fail() { echo "check-install: $*" >&2; exit 1; }

usr="$root/usr"
for f in bin/pendrake bin/pendrake-cli share/applications/pendrake.desktop \
         share/icons/hicolor/scalable/apps/pendrake.svg share/doc/pendrake/help/guide.html; do
  [ -e "$usr/$f" ] || fail "missing $f"
done
patterns=$(find "$usr/share/pendrake/temp" -name 'dat_*.lay' | wc -l)
[ "$patterns" -gt 0 ] || fail "no catalogue patterns"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$usr/share/applications/pendrake.desktop"; fi

export HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" XDG_CONFIG_HOME="$root/home/.config"
export XDG_RUNTIME_DIR="$root/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
folders=$(QT_QPA_PLATFORM=offscreen "$usr/bin/pendrake" --print-folders)
echo "$folders" | grep -qx "app: $usr/share/pendrake" || fail "catalogue folder: $folders"
echo "$folders" | grep -qx "output: $XDG_DATA_HOME/Pendrake/Pendrake" || fail "output folder: $folders"
[ ! -e "$XDG_DATA_HOME/Pendrake" ] || fail "--print-folders made the data folder"

lay=$(find "$usr/share/pendrake/temp" -name 'dat_01.lay' | sort | head -n 1)
"$usr/bin/pendrake-cli" generate "$lay" -o "$root/check.dxf" >/dev/null
grep -q '^EOF' "$root/check.dxf" || fail "the installed command line drew no drawing"

# Still running after five seconds counts as started (timeout ends it with 124).
status=0
xvfb-run -a env QT_QPA_PLATFORM=xcb timeout 5 "$usr/bin/pendrake" >"$root/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$root/run.log" >&2; fail "the installed program stopped with status $status"; }
echo "check-install: $(basename "$deb") installs $patterns patterns; the program starts"
