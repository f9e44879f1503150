#!/bin/sh
# Time and memory of `layout` on crowded drawings, where joining pieces into contours is the
# work: concentric circles, line ends crowding into one tiny cell, arcs with equal ends,
# and rings nested deep, where the cutting forms find which contours are holes.
# Usage: bench/crowded_contours.sh [PENDRAKE_CLI]   (default build/bin/pendrake-cli)
# Prints, per drawing and output form, the elapsed seconds and the peak memory in MB.
# DRAWINGS and FORMS (space-separated) choose a part: FORMS=dxf DRAWINGS=arcs40k ...
set -eu
cd "$(dirname "$0")/.."
CLI="${1:-build/bin/pendrake-cli}"
[ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
WORK="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-crowded.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT INT TERM

/usr/bin/python3 - "$WORK" <<'EOF'
import math, sys
work = sys.argv[1]

def write(name, records):
    with open(f"{work}/{name}.dxf", "w", newline="") as f:
        f.write("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n")
        for kind, groups in records:
            f.write(f"  0\r\n{kind}\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     1\r\n")
            for code, value in groups:
                f.write(f"{code:>3}\r\n{value:.6f}\r\n")
        f.write("  0\r\nENDSEC\r\n  0\r\nEOF\r\n")

for n in (150000, 300000):
    write(f"circles{n // 1000}k", (("CIRCLE", ((10, 0), (20, 0), (40, 1 + i * 0.002))) for i in range(n)))
# Every end within a 64 micrometre cell, on a lattice 1.5 micrometres apart: ends that join
# nothing but each other's neighbours.
def crowded(i):
    x0 = (i % 40) * 0.0015
    y0 = (i // 40 % 40) * 0.0015
    return ("LINE", ((10, x0), (20, y0), (11, 5 + (i % 97) * 0.01), (21, (i // 97) * 0.01)))
write("lines150k", (crowded(i) for i in range(150000)))
# Arcs from (-10, 0) to (10, 0), each about its own centre on the y axis.
def arc(i):
    cy = -i * 0.002
    r = math.hypot(10, cy)
    a = math.degrees(math.atan2(-cy, 10))
    return ("ARC", ((10, 0), (20, cy), (40, r), (50, a), (51, 180 - a)))
write("arcs40k", (arc(i) for i in range(40000)))
# Rings one inside the other, each of four quarter arcs: contours nested 20,000 deep.
write("rings20k", (("ARC", ((10, 0), (20, 0), (40, 1 + i // 4 * 0.01), (50, i % 4 * 90), (51, i % 4 * 90 + 90)))
                   for i in range(80000)))
EOF

printf '%-14s %-8s %8s %8s\n' drawing form seconds MB
for d in ${DRAWINGS:-circles150k circles300k lines150k arcs40k rings20k}; do
  for form in ${FORMS:-dxf svg dxf2000}; do
    /usr/bin/time -v "$CLI" layout "$WORK/$d.dxf" -o "$WORK/out.$form" --format "$form" \
      >/dev/null 2>"$WORK/time" || { echo "$d $form: failed" >&2; cat "$WORK/time" >&2; }
    secs=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$WORK/time" |
      awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; print s }')
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK/time")
    printf '%-14s %-8s %8s %8d\n' "$d" "$form" "$secs" $((kb / 1024))
  done
done
