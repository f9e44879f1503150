#!/bin/sh
# Whole-process speed and memory, side by side with two peers that read the same DXF files:
# a drawing of straight lines and one of cut parts (lines, arcs and circles, as parts are
# drawn), then the order command and the live preview of the largest bundled pattern.
# Usage: bench/whole_process.sh [BUILD_DIR]   (default build/; run scripts/build.sh first)
# RUNS (default 9) runs per case; medians with their ranges, CPU time and, where perf or
# valgrind can count them, instructions.
# Needs hyperfine and python3-ezdxf (scripts/install-deps.sh) and npm for dxf-parser,
# which is installed into a fresh temporary folder and removed afterwards.
set -eu
cd "$(dirname "$0")/.."
BIN="$(cd "${1:-build}" && pwd)/bin"
CLI="$BIN/pendrake-cli"
[ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
RUNS="${RUNS:-9}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-bench.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT INT TERM

# The test files: a 300-row template whose copy rows draw about 20,000 entities, its
# drawing in the system's form, and ten copies of that drawing's entities (200,000).
/usr/bin/python3 - "$WORK" <<'EOF'
import sys
work = sys.argv[1]
rows = ["l0\t0\t0\t0"]
for code in ["56", "58", "59", "52", "56", "53", "58", "54", "57", "56"]:
    x = "0" if code in ("58", "52") else "10"
    y = "0" if code in ("56", "54") else "10"
    rows.append(f"{code}\t0\t{x}\t{y}")
rows.append("l5\t0\t0\t0")
rows += ["p1\t0\t2\t11"] * 7
rows += [f"p{1 + i % 8}\t00\t13\t19" for i in range(19, 300)]
with open(f"{work}/run20k.lay.txt", "w", encoding="utf-8") as f:
    f.write("[parameters]\n10\tP\n[main]\n" + "\n".join(rows) + "\n")
EOF
"$CLI" template build "$WORK/run20k.lay.txt" -o "$WORK/run20k.lay" >/dev/null
"$CLI" generate "$WORK/run20k.lay" -o "$WORK/in20k.dxf" --format dxf --set 1=12 >/dev/null
/usr/bin/python3 - "$WORK" <<'EOF'
import sys
work = sys.argv[1]
text = open(f"{work}/in20k.dxf", "rb").read()
head, rest = text.split(b"ENTITIES\r\n", 1)
body, tail = rest.rsplit(b"ENDSEC\r\n", 1)
with open(f"{work}/in200k.dxf", "wb") as f:
    f.write(head + b"ENTITIES\r\n" + body * 10 + b"ENDSEC\r\n" + tail)
EOF

# The parts drawing: 1,000 plates of 20 entities (10 lines, 6 arcs, 4 circles), and ten
# copies of its entities.
/usr/bin/python3 bench/mixed_drawing.py "$WORK/in20k.dxf" "$WORK/mix20k.dxf" 1000
/usr/bin/python3 bench/mixed_drawing.py "$WORK/in20k.dxf" "$WORK/mix200k.dxf" 1000 10

# The test files on disk before anything is timed: 25 MB still being written back would
# slow every command's own writing (and its fsync) in the first measurements.
sync

cat >"$WORK/ezdxf_roundtrip.py" <<'EOF'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
doc.saveas(sys.argv[2])
EOF
PEERS="ezdxf"
if command -v npm >/dev/null 2>&1 &&
   (cd "$WORK" && npm init -y >/dev/null 2>&1 && npm install --silent dxf-parser@1 >/dev/null 2>&1); then
  cat >"$WORK/dxf_parser.js" <<'EOF'
const fs = require("fs");
const DxfParser = require("dxf-parser");
const dxf = new DxfParser().parseSync(fs.readFileSync(process.argv[2], "utf8"));
if (!dxf || !dxf.entities) process.exit(1);
EOF
  PEERS="$PEERS dxf-parser"
else
  echo "(npm or the registry is not reachable: dxf-parser left out)" >&2
fi

# Every run starts with the disk written back (`sync`): a command that syncs its own file
# (as layout does before renaming it) would otherwise wait for what the runs before it, the
# peers' included, left unwritten.
hf() {  # name, command...
  name="$1"; shift
  hyperfine -N --warmup 2 --runs "$RUNS" --prepare sync --export-json "$WORK/$name.json" "$*" >/dev/null 2>&1 ||
    hyperfine --warmup 2 --runs "$RUNS" --prepare sync --export-json "$WORK/$name.json" "$*" >/dev/null
}
mem() {  # name, command...: peak resident KiB and page faults of one run
  name="$1"; shift
  sync
  /usr/bin/time -f "%M %R %F" -o "$WORK/$name.mem" "$@" >/dev/null 2>&1
}
# Instructions of one run: perf where the machine counts them, else callgrind (slower, so
# only for this program's own commands); none when neither can.
instr() {  # name, command...
  name="$1"; shift
  if perf stat -x, -e instructions:u -o "$WORK/$name.perf" "$@" >/dev/null 2>&1 &&
     grep -q '^[0-9]' "$WORK/$name.perf"; then
    grep '^[0-9]' "$WORK/$name.perf" | head -1 | cut -d, -f1 >"$WORK/$name.instr"
  elif command -v valgrind >/dev/null 2>&1 && [ "$1" = "$CLI" ]; then
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p' >"$WORK/$name.instr"
  fi
}
measure() {
  hf "$@"
  mem "$@"
  instr "$@"
}

measure layout20k "$CLI" layout "$WORK/in20k.dxf" -o "$WORK/out20k.dxf"
measure layout200k "$CLI" layout "$WORK/in200k.dxf" -o "$WORK/out200k.dxf"
measure generate20k "$CLI" generate "$WORK/run20k.lay" -o "$WORK/gen20k.dxf" --format dxf --set 1=12
cmp -s "$WORK/gen20k.dxf" "$WORK/in20k.dxf" || { echo "generate: output differs between runs" >&2; exit 1; }
measure ezdxf20k /usr/bin/python3 "$WORK/ezdxf_roundtrip.py" "$WORK/in20k.dxf" "$WORK/ezdxf20k.dxf"
case "$PEERS" in *dxf-parser*) measure dxfparser20k node "$WORK/dxf_parser.js" "$WORK/in20k.dxf" ;; esac
measure mixlayout20k "$CLI" layout "$WORK/mix20k.dxf" -o "$WORK/mixout20k.dxf"
measure mixlayout200k "$CLI" layout "$WORK/mix200k.dxf" -o "$WORK/mixout200k.dxf"
measure mixezdxf20k /usr/bin/python3 "$WORK/ezdxf_roundtrip.py" "$WORK/mix20k.dxf" "$WORK/mixezdxf20k.dxf"
case "$PEERS" in *dxf-parser*) measure mixdxfparser20k node "$WORK/dxf_parser.js" "$WORK/mix20k.dxf" ;; esac

# The order command (300 lines of bundled patterns) and the live preview of the largest
# bundled pattern, in the same report.
if [ -d "$BIN/temp" ]; then
  /usr/bin/python3 - "$BIN/temp" "$WORK" <<'PY'
import os, sys
temp, work = sys.argv[1], sys.argv[2]
patterns = sorted(os.path.relpath(os.path.join(d, f), temp)[:-4]
                  for d, _, files in os.walk(temp) for f in files if f.endswith(".lay"))
rows = ["name,pattern,qty"] + [f"p{i:04d},{patterns[i % len(patterns)]},{1 + i % 5}" for i in range(300)]
open(f"{work}/order300.csv", "w", encoding="utf-8").write("\n".join(rows) + "\n")
PY
  hf order300 "$CLI" order "$WORK/order300.csv" -o "$WORK/o300"
  mem order300 "$CLI" order "$WORK/order300.csv" -o "$WORK/o300"
fi
# The host's speed drifts by a third within minutes, and the peers are measured a minute after
# this program. So the ratio to dxf-parser is also taken in rounds that time both back to
# back, each round's ratio from its own two medians (ALT_ROUNDS, default 5).
ALT_ROUNDS="${ALT_ROUNDS:-5}"
case "$PEERS" in *dxf-parser*)
  for r in $(seq 1 "$ALT_ROUNDS"); do
    for d in in20k mix20k; do
      hyperfine -N --warmup 1 --runs 10 --prepare sync --export-json "$WORK/alt-$d-ours-$r.json" \
        "$CLI layout $WORK/$d.dxf -o $WORK/alt-out.dxf" >/dev/null 2>&1 || true
      hyperfine -N --warmup 1 --runs 3 --export-json "$WORK/alt-$d-peer-$r.json" \
        "node $WORK/dxf_parser.js $WORK/$d.dxf" >/dev/null 2>&1 || true
    done
  done ;;
esac

if [ -x "$BIN/pendrake-bench" ]; then
  "$BIN/pendrake-bench" --benchmark_filter='BM_LivePreviewLargestBundledPattern' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$WORK/preview.json" 2>/dev/null || true
fi

/usr/bin/python3 - "$WORK" "$(nproc)" <<'EOF'
import json, os, sys
work, cores = sys.argv[1], sys.argv[2]
def get(name):
    p = f"{work}/{name}.json"
    if not os.path.exists(p):
        return None
    r = json.load(open(p))["results"][0]
    rss, minor, major = open(f"{work}/{name}.mem").read().split()
    ip = f"{work}/{name}.instr"
    instr = open(ip).read().strip() if os.path.exists(ip) else ""
    return {"median": r["median"] * 1000, "min": r["min"] * 1000, "max": r["max"] * 1000,
            "cpu": (r["user"] + r["system"]) * 1000, "rss": int(rss) / 1024,
            "faults": int(minor) + int(major), "instr": int(instr) if instr.isdigit() else None}
print(f"Whole process, median of {os.environ.get('RUNS', '9')} runs [min-max], {cores} cores")
print(f"{'case':50} {'median ms':>10} {'range ms':>13} {'CPU ms':>7} {'peak MB':>8} {'faults':>7} {'Minstr':>7}")
def row(k, label):
    r = get(k)
    if r:
        rng = f"{r['min']:.1f}-{r['max']:.1f}"
        ins = f"{r['instr'] / 1e6:7.1f}" if r["instr"] else "      -"
        print(f"{label:50} {r['median']:10.1f} {rng:>13} {r['cpu']:7.1f} {r['rss']:8.1f} {r['faults']:7d} {ins}")
    return r
def block(title, prefix, ezdxf, parser, drawing):
    print(f"\n{title}")
    base = row(f"{prefix}layout20k", "pendrake-cli layout, 20,000 entities")
    big = row(f"{prefix}layout200k", "pendrake-cli layout, 200,000 entities")
    ez = row(ezdxf, "ezdxf read and save, 20,000 entities")
    dp = row(parser, "dxf-parser parse, 20,000 entities")
    for r, label, target in ((ez, "ezdxf read-and-save", 60), (dp, "dxf-parser parse", 20)):
        if r:
            ratio, lo, hi = r["median"] / base["median"], r["min"] / base["max"], r["max"] / base["min"]
            print(f"  layout is {ratio:5.1f}x ({lo:.1f}-{hi:.1f}) faster than {label} (target {target}x): "
                  f"{'met' if ratio >= target else 'NOT met'}")
    alt = []
    for n in range(1, 100):
        ours, peer = f"{work}/alt-{drawing}-ours-{n}.json", f"{work}/alt-{drawing}-peer-{n}.json"
        if not (os.path.exists(ours) and os.path.exists(peer)):
            break
        alt.append(json.load(open(peer))["results"][0]["median"] / json.load(open(ours))["results"][0]["median"])
    if alt:
        alt.sort()
        mid = alt[len(alt) // 2] if len(alt) % 2 else (alt[len(alt) // 2 - 1] + alt[len(alt) // 2]) / 2
        print(f"  in {len(alt)} rounds timing both back to back: {mid:5.1f}x ({alt[0]:.1f}-{alt[-1]:.1f}) "
              f"faster than dxf-parser parse (target 20x): {'met' if mid >= 20 else 'NOT met'}")
    print(f"  200,000 vs 20,000 entities: time {big['median'] / base['median']:4.1f}x, "
          f"memory {big['rss'] / base['rss']:4.1f}x (target at most 10x)")
    print(f"  layout peak memory {base['rss']:.1f} MB (target at most 20 MB): {'met' if base['rss'] <= 20 else 'NOT met'}")
block("Straight lines (in20k.dxf)", "", "ezdxf20k", "dxfparser20k", "in20k")
block("Cut parts: 50 % lines, 30 % arcs, 20 % circles (mix20k.dxf)", "mix", "mixezdxf20k", "mixdxfparser20k", "mix20k")
print()
g = row("generate20k", "pendrake-cli generate, 20,480 entities")
if g:
    print(f"  generate 20,480 entities: {g['median']:.1f} ms (target under 20 ms): {'met' if g['median'] < 20 else 'NOT met'}")
row("order300", "pendrake-cli order, 300 lines of bundled patterns")
p = f"{work}/preview.json"
if os.path.exists(p) and os.path.getsize(p) > 0:
    for b in json.load(open(p)).get("benchmarks", []):
        if b.get("aggregate_name") == "median":
            print(f"{'live preview, largest bundled pattern (median of 5)':50} {b['real_time']:10.2f} ms")
EOF
