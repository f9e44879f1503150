#!/bin/sh
# Generates every built catalogue pattern in the R2000 cutting form and audits the files
# with ezdxf (python3-ezdxf). Run after a build.
set -eu
cd "$(dirname "$0")/.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
n=0
find build/bin/temp -name 'dat_*.lay' | sort | while read -r lay; do
  n=$((n + 1))
  build/bin/pendrake-cli generate "$lay" -o "$out/p$n.dxf" --format dxf2000
done
python3 scripts/check-r2000.py "$out"/*.dxf
