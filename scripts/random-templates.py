#!/usr/bin/env python3
# Writes random templates in the language without option forms (=N, *N, @N) as a catalogue
# tree, so that scripts/compare-outputs.sh can compare two builds on them.
#
#   scripts/random-templates.py FOLDER [COUNT] [SEED]
#
# Each template is FOLDER/random/gNN/dat_01.lay.txt; build them with the older CLI
# (`template build`) and compare the older and the newer CLI over FOLDER.
import pathlib
import random
import sys

DIRS = "12346789"


def number(rng):
    return rng.choice(["10", "25", "40", "7.5", "0.5", "120", "3"])


def expression(rng, defaults, tikans):
    terms = defaults + [f"x{i}" for i in range(1, tikans + 1)] + ["12", "33", "2"]
    e = rng.choice(terms)
    for _ in range(rng.randint(0, 3)):
        op = rng.choice("+-*/")
        t = rng.choice(terms)
        e = f"{e}{op}{t}" if op != "/" else f"{e}/({t}+1)"
    if rng.random() < 0.2:
        e = f"{rng.choice(['sin', 'cos', 'sqr'])}({e})"
    return e


def template(rng):
    defaults = rng.sample(["120", "85", "47", "63", "91", "14", "22.5", "58"], rng.randint(2, 5))
    lines = ["[parameters]"]
    for k, d in enumerate(defaults):
        lines.append(f"{d}\t寸法{k + 1}")
    tikans = rng.randint(0, 4)
    lines.append("[replacements]")
    for i in range(tikans):
        lines.append(expression(rng, defaults, i))
    lines.append("[main]")
    rows = rng.randint(3, 30)
    for r in range(rows):
        kind = rng.choices(["0", "5", "a", "c", "p", "l"], [3, 6, 4, 2, 2, 1])[0]
        d = rng.choice(DIRS)
        ex = expression(rng, defaults, tikans)
        ey = expression(rng, defaults, tikans)
        x, y = (ex, "0") if d in "46" else ("0", ey) if d in "28" else (ex, ey)
        if kind in "05":
            colour = rng.choice(["0", "1", "2", "3"])
            lines.append(f"{kind}{d}\t{colour}\t{x}\t{y}")
        elif kind == "a":
            radius = rng.choice(defaults + [number(rng)])
            radius = radius if len(radius) <= 3 else "10"
            lines.append(f"a{d}\t{radius}\t{x}\t{y}")
        elif kind == "c":
            lines.append(f"c{d}\t{number(rng)}\t{x}\t{y}")
        elif kind == "p":
            first = rng.randint(1, max(1, r))
            last = rng.randint(first, max(first, r))
            code = rng.choice("123456789")
            lines.append(f"p{code}\t{rng.choice(['0', '00'])}\t{first}\t{last}")
        else:
            lines.append(rng.choice(["l0", "l5"]))
    lines.append("0")
    if rng.random() < 0.3:
        lines.append("[checks]")
        lines.append(f"{defaults[0]}\t>\t0\t1 寸法1 は 0 より大きくしてください。")
    return "\n".join(lines) + "\n"


def main():
    folder = pathlib.Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 23)
    for n in range(1, count + 1):
        group = folder / "random" / f"g{n:03d}"
        group.mkdir(parents=True, exist_ok=True)
        (group / "dat_01.lay.txt").write_text(template(rng), encoding="utf-8")


if __name__ == "__main__":
    main()
