#!/bin/sh
# Draws every bundled pattern's R2000 cutting file, at its defaults and at its second set of
# values ("#! second" in its source), with LibreCAD and with ezdxf, and compares the
# pictures (scripts/compare-viewers.py). Run after a build. Needs librecad, ghostscript,
# python3-ezdxf and python3-matplotlib (scripts/install-deps.sh).
set -eu
cd "$(dirname "$0")/.."
out="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-viewers.XXXXXX")"
trap 'rm -rf "$out"' EXIT INT TERM
n=0
find temp -name 'dat_*.lay.txt' | sort >"$out/sources"
while read -r src; do
  lay="build/bin/$(dirname "$src")/$(basename "$src" .txt)"
  [ -f "$lay" ] || { echo "check-viewers: $lay is missing: build first" >&2; exit 2; }
  n=$((n + 1))
  build/bin/pendrake-cli generate "$lay" -o "$out/p$n-default.dxf" --format dxf2000 >/dev/null
  second=$(sed -n 's/^#! second[[:space:]]\{1,\}//p' "$src" | sed 's/#.*//')
  if [ -n "$second" ]; then
    set --
    for s in $second; do set -- "$@" --set "$s"; done
    build/bin/pendrake-cli generate "$lay" -o "$out/p$n-second.dxf" --format dxf2000 "$@" >/dev/null
  fi
  echo "p$n: $src" >>"$out/names"
done <"$out/sources"
if ! /usr/bin/python3 scripts/compare-viewers.py "$out"/*.dxf; then
  cat "$out/names"
  cp "$out"/*.png "${TMPDIR:-/tmp}/" 2>/dev/null || true
  exit 1
fi
