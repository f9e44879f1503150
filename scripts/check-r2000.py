#!/usr/bin/env python3
# Reads R2000 cutting files with ezdxf and reports what its audit finds.
"""Usage: scripts/check-r2000.py FILE_OR_FOLDER...

A folder stands for every *.dxf below it. Each file must be DXF R2000 (AC1015), load
without a structure error, and pass ezdxf's audit with no error and nothing to fix. Its
entities are the cutting form's: LWPOLYLINE and CIRCLE on layer CUT, LINE, ARC and CIRCLE
on layer BEND; a round contour (a closed polyline of arcs round one centre with one
radius) is a CIRCLE, never a polyline, since punching programs recognise holes by it.
Exit status: 0 all clean, 1 a file failed, 2 no files given or ezdxf missing.

Debian ships ezdxf as python3-ezdxf for the system Python; when the Python found first
on PATH lacks it, the script runs itself again with /usr/bin/python3.
"""
import os
import sys


def load_ezdxf():
    try:
        import ezdxf  # noqa: F401
        return ezdxf
    except ImportError:
        system_python = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system_python) and os.path.exists(system_python) \
                and not os.environ.get("PENDRAKE_CHECK_R2000_REEXEC"):
            os.environ["PENDRAKE_CHECK_R2000_REEXEC"] = "1"
            os.execv(system_python, [system_python] + sys.argv)
        print("check-r2000: ezdxf is not installed (Debian: apt-get install python3-ezdxf)", file=sys.stderr)
        sys.exit(2)


def files_of(args):
    for arg in args:
        if os.path.isdir(arg):
            for folder, _, names in sorted(os.walk(arg)):
                for name in sorted(names):
                    if name.lower().endswith(".dxf"):
                        yield os.path.join(folder, name)
        else:
            yield arg


# What each layer of the cutting form may hold.
KINDS = {"CUT": {"LWPOLYLINE", "CIRCLE"}, "BEND": {"LINE", "ARC", "CIRCLE"}}
# Ends closer than this (millimetres) are one point, as the program joins contours.
JOIN_TOLERANCE = 1e-3


def is_round(ezdxf, polyline):
    """Whether a closed polyline is all arcs round one centre with one radius."""
    from ezdxf.math import Vec2, bulge_to_arc
    points = list(polyline.get_points("xyb"))
    if not polyline.closed or not points:
        return False
    arcs = []
    for i, (x, y, b) in enumerate(points):
        if b == 0:
            return False
        nx, ny, _ = points[(i + 1) % len(points)]
        centre, _, _, radius = bulge_to_arc(Vec2(x, y), Vec2(nx, ny), b)
        arcs.append((centre, radius))
    centre, radius = arcs[0]
    return all(c.distance(centre) <= JOIN_TOLERANCE and abs(r - radius) <= JOIN_TOLERANCE for c, r in arcs)


def entity_problems(ezdxf, doc):
    problems = []
    for e in doc.modelspace():
        kind, layer = e.dxftype(), e.dxf.layer
        if kind not in KINDS.get(layer, set()):
            problems.append("%s on layer %s" % (kind, layer))
        elif kind == "LWPOLYLINE" and is_round(ezdxf, e):
            problems.append("a round contour written as a polyline, not as a CIRCLE (handle %s)" % e.dxf.handle)
    return problems


def check(ezdxf, path):
    """The problems of one file as lines of text; empty when clean."""
    try:
        doc = ezdxf.readfile(path)
    except (IOError, OSError) as e:
        return ["cannot read: %s" % e]
    except ezdxf.DXFStructureError as e:
        return ["structure error: %s" % e]
    problems = []
    if doc.dxfversion != "AC1015":
        problems.append("version %s, not AC1015" % doc.dxfversion)
    auditor = doc.audit()
    for entry in auditor.errors:
        problems.append("audit error %s: %s" % (entry.code, entry.message))
    for entry in auditor.fixes:
        problems.append("audit fix %s: %s" % (entry.code, entry.message))
    problems += entity_problems(ezdxf, doc)
    return problems


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    ezdxf = load_ezdxf()
    paths = list(files_of(argv[1:]))
    if not paths:
        print("check-r2000: no DXF files found", file=sys.stderr)
        return 2
    failed = 0
    for path in paths:
        problems = check(ezdxf, path)
        if problems:
            failed += 1
            print("FAIL %s" % path)
            for p in problems:
                print("  " + p)
        else:
            print("ok   %s" % path)
    print("%d file(s), %d failed (ezdxf %s)" % (len(paths), failed, ezdxf.__version__))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
