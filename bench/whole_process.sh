#!/bin/sh
# Whole-process speed and memory, side by side with two peers that read the same DXF file.
# Usage: bench/whole_process.sh [BUILD_DIR]   (default build/; run scripts/build.sh first)
# Needs hyperfine and python3-ezdxf (scripts/install-deps.sh) and npm for dxf-parser,
# which is installed into a fresh temporary folder and removed afterwards.
set -eu
cd "$(dirname "$0")/.."
BIN="$(cd "${1:-build}" && pwd)/bin"
CLI="$BIN/pendrake-cli"
[ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
RUNS="${RUNS:-7}"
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

hf() {  # name, command...
  name="$1"; shift
  hyperfine -N --warmup 2 --runs "$RUNS" --export-json "$WORK/$name.json" "$*" >/dev/null 2>&1 ||
    hyperfine --warmup 2 --runs "$RUNS" --export-json "$WORK/$name.json" "$*" >/dev/null
}
mem() {  # name, command...: peak resident KiB and page faults of one run
  name="$1"; shift
  /usr/bin/time -f "%M %R %F" -o "$WORK/$name.mem" "$@" >/dev/null 2>&1
}
measure() {
  hf "$@"
  mem "$@"
}

measure layout20k "$CLI" layout "$WORK/in20k.dxf" -o "$WORK/out20k.dxf"
measure layout200k "$CLI" layout "$WORK/in200k.dxf" -o "$WORK/out200k.dxf"
measure generate20k "$CLI" generate "$WORK/run20k.lay" -o "$WORK/gen20k.dxf" --format dxf --set 1=12
cmp -s "$WORK/gen20k.dxf" "$WORK/in20k.dxf" || { echo "generate: output differs between runs" >&2; exit 1; }
measure ezdxf20k /usr/bin/python3 "$WORK/ezdxf_roundtrip.py" "$WORK/in20k.dxf" "$WORK/ezdxf20k.dxf"
case "$PEERS" in *dxf-parser*) measure dxfparser20k node "$WORK/dxf_parser.js" "$WORK/in20k.dxf" ;; esac

/usr/bin/python3 - "$WORK" "$(nproc)" <<'EOF'
import json, os, sys
work, cores = sys.argv[1], sys.argv[2]
def get(name):
    p = f"{work}/{name}.json"
    if not os.path.exists(p):
        return None
    r = json.load(open(p))["results"][0]
    rss, minor, major = open(f"{work}/{name}.mem").read().split()
    return {"median": r["median"] * 1000, "user": r["user"] * 1000, "system": r["system"] * 1000,
            "rss": int(rss) / 1024, "minor": int(minor), "major": int(major)}
rows = [("layout20k", "pendrake-cli layout, 20,000 entities"),
        ("layout200k", "pendrake-cli layout, 200,000 entities"),
        ("generate20k", "pendrake-cli generate, 20,480 entities"),
        ("ezdxf20k", "ezdxf read and save, 20,000 entities"),
        ("dxfparser20k", "dxf-parser parse, 20,000 entities")]
res = {k: get(k) for k, _ in rows}
print(f"Whole process, median of runs, {cores} cores")
print(f"{'case':44} {'median ms':>10} {'user ms':>8} {'sys ms':>7} {'peak MB':>8} {'faults':>7}")
for k, label in rows:
    r = res[k]
    if r:
        print(f"{label:44} {r['median']:10.1f} {r['user']:8.1f} {r['system']:7.1f} {r['rss']:8.1f} {r['minor'] + r['major']:7d}")
base = res["layout20k"]["median"]
print()
for k, label, target in (("ezdxf20k", "ezdxf read-and-save", 60), ("dxfparser20k", "dxf-parser parse", 20)):
    if res[k]:
        ratio = res[k]["median"] / base
        print(f"layout is {ratio:5.1f}x faster than {label} (target {target}x): {'met' if ratio >= target else 'NOT met'}")
big = res["layout200k"]
print(f"200,000 vs 20,000 entities: time {big['median'] / base:4.1f}x, memory {big['rss'] / res['layout20k']['rss']:4.1f}x (target under 10x)")
g = res["generate20k"]["median"]
print(f"generate 20,480 entities: {g:.1f} ms (target under 20 ms): {'met' if g < 20 else 'NOT met'}")
l = res["layout20k"]["rss"]
print(f"layout peak memory {l:.1f} MB (target under 20 MB): {'met' if l < 20 else 'NOT met'}")
EOF
