#!/usr/bin/python3
# Writes a drawing of cut parts as they are drawn, for the whole-process benchmark: plates with
# rounded corners, a notch, a slot and four holes, so half the entities are lines, 3/10 arcs
# and 1/5 circles, in the system's own DXF form (CR LF, six decimals).
# Usage: bench/mixed_drawing.py TEMPLATE_DXF OUT_DXF PARTS [COPIES]
#   TEMPLATE_DXF  a drawing in the system's form whose header and tail are kept
#   PARTS         parts of 20 entities each (1,000 make 20,000 entities)
#   COPIES        the entities written this many times over (10 make 200,000 from 1,000 parts)
import math
import random
import sys


def num(v):
    return f"{v:.6f}"


def entity(kind, groups):
    out = ["  0", kind, "  8", "1", "  6", "CONTINUOUS", " 62", "     1"]
    for code, value in groups:
        out += [f" {code}", num(value)]
    return out


def line(x1, y1, x2, y2):
    return entity("LINE", [(10, x1), (20, y1), (11, x2), (21, y2)])


def arc(cx, cy, r, a1, a2):
    return entity("ARC", [(10, cx), (20, cy), (40, r), (50, a1), (51, a2)])


def circle(cx, cy, r):
    return entity("CIRCLE", [(10, cx), (20, cy), (40, r)])


def part(rng, ox, oy):
    """One plate: 10 lines, 6 arcs, 4 circles, all contours closed."""
    w = rng.uniform(80, 140)
    h = rng.uniform(50, 90)
    rc = rng.uniform(3, 8)            # corner radius
    nw = rng.uniform(12, 24)          # notch in the bottom edge
    nd = rng.uniform(5, 12)
    nx = ox + w / 2 - nw / 2
    out = []
    # Outline, counter-clockwise from the bottom left corner's arc end.
    out += line(ox + rc, oy, nx, oy)
    out += line(nx, oy, nx, oy + nd)
    out += line(nx, oy + nd, nx + nw, oy + nd)
    out += line(nx + nw, oy + nd, nx + nw, oy)
    out += line(nx + nw, oy, ox + w - rc, oy)
    out += arc(ox + w - rc, oy + rc, rc, -90, 0)
    out += line(ox + w, oy + rc, ox + w, oy + h - rc)
    out += arc(ox + w - rc, oy + h - rc, rc, 0, 90)
    out += line(ox + w - rc, oy + h, ox + rc, oy + h)
    out += arc(ox + rc, oy + h - rc, rc, 90, 180)
    out += line(ox, oy + h - rc, ox, oy + rc)
    out += arc(ox + rc, oy + rc, rc, 180, 270)
    # A slot across the middle: two lines and two half circles.
    sr = rng.uniform(3, 6)
    sx1, sx2 = ox + w * 0.3, ox + w * 0.7
    sy = oy + h * 0.55
    out += line(sx1, sy - sr, sx2, sy - sr)
    out += arc(sx2, sy, sr, -90, 90)
    out += line(sx2, sy + sr, sx1, sy + sr)
    out += arc(sx1, sy, sr, 90, 270)
    # Four holes near the corners.
    hr = rng.uniform(2, 4)
    for fx, fy in ((0.12, 0.2), (0.88, 0.2), (0.12, 0.8), (0.88, 0.8)):
        out += circle(ox + w * fx + (rc if fx < 0.5 else -rc) * 0.3, oy + h * fy, hr)
    return out


def main():
    template, target, parts = sys.argv[1], sys.argv[2], int(sys.argv[3])
    copies = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    text = open(template, "rb").read()
    head, rest = text.split(b"ENTITIES\r\n", 1)
    _, tail = rest.rsplit(b"ENDSEC\r\n", 1)
    rng = random.Random(20261213)
    per_row = max(1, int(math.sqrt(parts)))
    lines = []
    for i in range(parts):
        lines += part(rng, (i % per_row) * 160.0, (i // per_row) * 110.0)
    body = ("\r\n".join(lines) + "\r\n").encode("ascii")
    with open(target, "wb") as f:
        f.write(head + b"ENTITIES\r\n" + body * copies + b"  0\r\nENDSEC\r\n" + tail)


main()
