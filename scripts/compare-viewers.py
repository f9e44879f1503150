#!/usr/bin/env python3
# Renders R2000 cutting files with LibreCAD (dxf2pdf, then Ghostscript) and with ezdxf's
# drawing add-on (matplotlib), and compares the pictures.
"""Usage: scripts/compare-viewers.py FILE.dxf...

Each file is drawn by both programs; both pictures are cut to their ink, brought to one
size and compared: a line of one picture must lie within a few pixels of a line of the
other. Exit status: 0 all alike, 1 a file differs (its pictures are kept next to it as
FILE.librecad.png and FILE.ezdxf.png), 2 a tool is missing.

Debian: librecad, ghostscript, python3-ezdxf, python3-matplotlib (scripts/install-deps.sh
installs the last two; LibreCAD is optional there).
"""
import os
import shutil
import subprocess
import sys
import tempfile

SIZE = 400          # the longer side of the compared pictures, in pixels
NEAR = 3            # a line counts as matched within this many pixels
MAX_UNMATCHED = 0.0005  # share of ink pixels of either picture that may lack a match


def tools():
    try:
        import numpy  # noqa: F401
        from PIL import Image  # noqa: F401
        import ezdxf  # noqa: F401
        import matplotlib  # noqa: F401
    except ImportError as e:
        if os.path.realpath(sys.executable) != "/usr/bin/python3" and os.path.exists("/usr/bin/python3") \
                and not os.environ.get("PENDRAKE_COMPARE_REEXEC"):
            os.environ["PENDRAKE_COMPARE_REEXEC"] = "1"
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        sys.exit("compare-viewers: %s (Debian: python3-ezdxf python3-matplotlib)" % e)
    for t in ("librecad", "gs"):
        if not shutil.which(t):
            print("compare-viewers: %s is not installed" % t, file=sys.stderr)
            sys.exit(2)


def librecad_png(dxf, work, out):
    # dxf2pdf names its PDF after the drawing, in the folder of -t. The drawing is centred
    # on an A4 page at a scale that leaves a fifth of the page free: fitted to the page
    # edge (-a), LibreCAD 2.2 draws arcs that touch the edge of its view wrong (a quarter
    # arc as three quarters, a gap), whoever wrote the file; an ezdxf copy shows it too.
    import ezdxf
    from ezdxf import bbox
    box = bbox.extents(ezdxf.readfile(dxf).modelspace())
    w, h = (box.size.x, box.size.y) if box.has_data else (1.0, 1.0)
    scale = 0.8 * min(190.0 / max(w, 1e-6), 277.0 / max(h, 1e-6))
    src = os.path.join(work, "lc.dxf")
    shutil.copyfile(dxf, src)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["librecad", "dxf2pdf", "-c", "-s", "%.6f" % scale, "-p", "210x297", "-m", "-t", work, src],
                   env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    subprocess.run(["gs", "-q", "-dSAFER", "-sDEVICE=pnggray", "-r150", "-o", out, os.path.join(work, "lc.pdf")],
                   check=True, timeout=60)


def ezdxf_png(dxf, out):
    import ezdxf
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    doc = ezdxf.readfile(dxf)
    fig = plt.figure(figsize=(8, 8))
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    ctx.set_current_layout(doc.modelspace())
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(doc.modelspace(), finalize=True)
    fig.savefig(out, dpi=150, facecolor="white")
    plt.close(fig)


def ink(path):
    """The picture cut to its ink and scaled to SIZE on its longer side, as booleans."""
    import numpy as np
    from PIL import Image
    im = Image.open(path).convert("RGB")
    a = np.asarray(im).astype(int)
    # ezdxf draws on a dark ground, LibreCAD on white; anything off the corner's colour is ink:
    # hairlines between two pixel rows come out as a faint grey
    ground = a[0, 0]
    mask = np.abs(a - ground).sum(axis=2) > 24
    ys, xs = np.nonzero(mask)
    if len(xs) == 0:
        return None
    mask = mask[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    h, w = mask.shape
    scale = SIZE / max(h, w)
    # Pooled by "any ink in the box", so that no hairline thins away however it falls.
    rows = np.unique((np.arange(max(1, round(h * scale))) / scale).astype(int).clip(0, h - 1))
    cols = np.unique((np.arange(max(1, round(w * scale))) / scale).astype(int).clip(0, w - 1))
    pooled = np.maximum.reduceat(mask.astype(np.uint8), rows, axis=0)
    pooled = np.maximum.reduceat(pooled, cols, axis=1)
    return pooled > 0


def unmatched(a, b):
    """Share of a's ink pixels with no ink of b within NEAR pixels."""
    import numpy as np
    h, w = max(a.shape[0], b.shape[0]), max(a.shape[1], b.shape[1])
    pa = np.zeros((h, w), bool)
    pb = np.zeros((h, w), bool)
    pa[:a.shape[0], :a.shape[1]] = a
    pb[:b.shape[0], :b.shape[1]] = b
    grown = pb.copy()
    for dy in range(-NEAR, NEAR + 1):
        for dx in range(-NEAR, NEAR + 1):
            grown |= np.roll(np.roll(pb, dy, axis=0), dx, axis=1)
    total = pa.sum()
    return float((pa & ~grown).sum()) / total if total else 0.0


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    tools()
    failed = 0
    for dxf in argv[1:]:
        with tempfile.TemporaryDirectory() as work:
            lc, ez = os.path.join(work, "lc.png"), os.path.join(work, "ez.png")
            try:
                librecad_png(dxf, work, lc)
                ezdxf_png(dxf, ez)
            except (subprocess.SubprocessError, OSError) as e:
                print("FAIL %s: cannot render: %s" % (dxf, e))
                failed += 1
                continue
            a, b = ink(lc), ink(ez)
            if a is None or b is None or abs(a.shape[0] / a.shape[1] - b.shape[0] / b.shape[1]) > 0.05:
                worst = 1.0
            else:
                worst = max(unmatched(a, b), unmatched(b, a))
            if worst > MAX_UNMATCHED:
                failed += 1
                shutil.copyfile(lc, dxf + ".librecad.png")
                shutil.copyfile(ez, dxf + ".ezdxf.png")
                print("FAIL %s: %.1f%% of the lines differ" % (dxf, worst * 100))
            else:
                print("ok   %s (%.2f%%)" % (dxf, worst * 100))
    print("%d file(s), %d differ" % (len(argv) - 1, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
