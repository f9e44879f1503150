#!/usr/bin/env python3
"""Contact sheet of the bundled catalogue: every pattern drawn at its defaults by the
program's own SVG writer (pendrake-cli generate --format svg), laid out in one SVG grid
with its folder and name, and turned into a PNG with rsvg-convert (librsvg2-bin).

usage: scripts/contact-sheet.py [BUILD_DIR] [OUT_STEM]
  BUILD_DIR  the build folder holding bin/pendrake-cli and bin/temp (default: build)
  OUT_STEM   output without extension (default: docs/catalogue-contact-sheet);
             writes OUT_STEM.svg and OUT_STEM.png
"""
import os
import re
import subprocess
import sys
import tempfile
from html import escape

COLUMNS = 7
CELL_W, CELL_H = 260, 230          # pixels of one cell
DRAW_W, DRAW_H = 236, 170          # the drawing's box inside it
LINE_PX = 1.3                      # stroke width on the sheet, whatever the scale
FONT = "IPAPGothic, IPAGothic, sans-serif"


def pattern_names(source_temp):
    """"#! name" of each source, keyed by type/group/dat_NN."""
    names = {}
    for root, _, files in os.walk(source_temp):
        for f in files:
            if not f.endswith(".lay.txt"):
                continue
            key = os.path.relpath(os.path.join(root, f[:-8]), source_temp)
            with open(os.path.join(root, f), encoding="utf-8") as text:
                for line in text:
                    m = re.match(r"#!\s*name\s+(.+)", line)
                    if m:
                        names[key] = m.group(1).strip()
                        break
    return names


def drawing_cell(svg_text, x, y):
    """The body of one generated SVG, scaled into the drawing box at (x, y)."""
    m = re.search(r'viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"', svg_text)
    vx, vy, vw, vh = (float(v) for v in m.groups())
    scale = min(DRAW_W / vw, DRAW_H / vh)
    ox = x + (DRAW_W - vw * scale) / 2 - vx * scale
    oy = y + (DRAW_H - vh * scale) / 2 - vy * scale
    body = svg_text[svg_text.index(">", svg_text.index("<svg")) + 1:svg_text.rindex("</svg>")]
    body = re.sub(r'stroke-width="[^"]*"', 'stroke-width="%.4f"' % (LINE_PX / scale), body)
    return '<g transform="translate(%.3f %.3f) scale(%.6f)">%s</g>\n' % (ox, oy, scale, body)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    stem = sys.argv[2] if len(sys.argv) > 2 else "docs/catalogue-contact-sheet"
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    cli = os.path.join(build, "bin", "pendrake-cli")
    temp = os.path.join(build, "bin", "temp")
    names = pattern_names(os.path.join(here, "temp"))
    lays = sorted(os.path.relpath(os.path.join(r, f), temp)
                  for r, _, fs in os.walk(temp) for f in fs if f.endswith(".lay"))
    if not lays:
        sys.exit("contact-sheet: no patterns in %s (build the catalogue first)" % temp)
    rows = (len(lays) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL_W, rows * CELL_H + 40
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n',
             '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" '
             'viewBox="0 0 %d %d">\n' % (width, height, width, height),
             '<rect x="0" y="0" width="%d" height="%d" fill="#1e1e1e"/>\n' % (width, height),
             '<text x="12" y="26" font-family="%s" font-size="18" fill="#ffffff">'
             'Pendrake カタログ: %d パターン (既定値, pendrake-cli generate --format svg)</text>\n'
             % (FONT, len(lays))]
    with tempfile.TemporaryDirectory(prefix="pendrake-sheet-") as work:
        for i, rel in enumerate(lays):
            x, y = (i % COLUMNS) * CELL_W, 40 + (i // COLUMNS) * CELL_H
            out = os.path.join(work, "p%d.svg" % i)
            run = subprocess.run([cli, "generate", os.path.join(temp, rel), "-o", out, "--format", "svg"],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                sys.exit("contact-sheet: %s: %s" % (rel, run.stderr.strip()))
            with open(out, encoding="utf-8") as f:
                parts.append(drawing_cell(f.read(), x + (CELL_W - DRAW_W) / 2, y + 6))
            key = rel[:-4]
            group = os.path.dirname(key)
            label = "%s %s" % (os.path.basename(key)[4:], names.get(key, ""))
            parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#555555"/>\n'
                         % (x + 2, y + 2, CELL_W - 4, CELL_H - 4))
            for line, (text, size, colour) in enumerate(((group, 12, "#aaaaaa"), (label, 14, "#ffffff"))):
                parts.append('<text x="%d" y="%d" font-family="%s" font-size="%d" fill="%s">%s</text>\n'
                             % (x + 10, y + DRAW_H + 26 + line * 20, FONT, size, colour, escape(text)))
        parts.append("</svg>\n")
        # Written beside the targets and renamed, so a failed run leaves the old sheet whole.
        os.makedirs(os.path.dirname(os.path.abspath(stem)), exist_ok=True)
        svg_tmp, png_tmp = stem + ".svg.tmp", stem + ".png.tmp"
        with open(svg_tmp, "w", encoding="utf-8") as f:
            f.writelines(parts)
        subprocess.run(["rsvg-convert", "-f", "png", "-o", png_tmp, svg_tmp], check=True)
        os.replace(svg_tmp, stem + ".svg")
        os.replace(png_tmp, stem + ".png")
    print("contact sheet: %s.svg, %s.png (%d patterns)" % (stem, stem, len(lays)))


if __name__ == "__main__":
    main()
