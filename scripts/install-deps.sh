#!/bin/sh
# Installs the Debian packages the project needs, skipping those already present.
set -eu
PACKAGES="cmake g++ make pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev
qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-ipafont-gothic xvfb xauth openbox imagemagick
libgeos-dev librsvg2-bin python3-ezdxf clang libclang-rt-14-dev hyperfine librecad ghostscript python3-matplotlib
dpkg-dev file"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing:$missing"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
