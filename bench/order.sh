#!/bin/sh
# Orders against single runs: 300 lines as one `order` and as 300 `generate --format dxf2000`
# runs of the same patterns and values, then how one order grows to 3,000 lines.
# Usage: bench/order.sh [BUILD_DIR]   (default build/; needs the built catalogue in BUILD_DIR/bin/temp)
# Uses hyperfine when it is installed, else times the commands with /usr/bin/time.
set -eu
cd "$(dirname "$0")/.."
BIN="$(cd "${1:-build}" && pwd)/bin"
CLI="$BIN/pendrake-cli"
[ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
[ -d "$BIN/temp" ] || { echo "no catalogue in $BIN/temp: build the catalogue first" >&2; exit 2; }
WORK="$(mktemp -d "${TMPDIR:-/tmp}/pendrake-order-bench.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT INT TERM

# The lines: the patterns of the catalogue in turn at their defaults, with quantities 1 to 5;
# the same patterns, one generate each, for the loop.
/usr/bin/python3 - "$BIN/temp" "$WORK" <<'PY'
import os, sys
temp, work = sys.argv[1], sys.argv[2]
patterns = sorted(os.path.relpath(os.path.join(d, f), temp)[:-4]
                  for d, _, files in os.walk(temp) for f in files if f.endswith(".lay"))
for count in (300, 3000):
    rows = ["name,pattern,qty"] + [f"p{i:04d},{patterns[i % len(patterns)]},{1 + i % 5}" for i in range(count)]
    open(f"{work}/order{count}.csv", "w", encoding="utf-8").write("\n".join(rows) + "\n")
with open(f"{work}/generate300.txt", "w", encoding="utf-8") as f:
    for i in range(300):
        f.write(f"{temp}/{patterns[i % len(patterns)]}.lay\n")
PY

# One generate per line, as a shell loop runs them.
cat >"$WORK/generate300.sh" <<LOOP
#!/bin/sh
i=0
while read -r lay; do
  "$CLI" generate "\$lay" -o "$WORK/gen/p\$i.dxf" --format dxf2000 || exit 1
  i=\$((i + 1))
done <"$WORK/generate300.txt"
LOOP
chmod +x "$WORK/generate300.sh"
mkdir -p "$WORK/gen"
sync

if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --warmup 1 --runs "${RUNS:-5}" \
    -n "order 300 lines" "$CLI order $WORK/order300.csv -o $WORK/o300" \
    -n "300 x generate --format dxf2000" "$WORK/generate300.sh" \
    -n "order 3000 lines" "$CLI order $WORK/order3000.csv -o $WORK/o3000"
else
  /usr/bin/time -f "order 300 lines: %e s" "$CLI" order "$WORK/order300.csv" -o "$WORK/o300"
  /usr/bin/time -f "300 x generate --format dxf2000: %e s" "$WORK/generate300.sh"
  /usr/bin/time -f "order 3000 lines: %e s" "$CLI" order "$WORK/order3000.csv" -o "$WORK/o3000"
fi
