#!/bin/sh
# Runs pendrake-cli on the large hostile inputs of docs/bad-input.md and checks that each
# ends within LIMIT seconds of CPU time (default 1; the wall time is shown too, as it grows
# when other work shares the machine) with the expected exit status; prints the wall time,
# CPU time and peak memory of each. Inputs are generated in a fresh temporary folder.
# Usage: scripts/hostile-bounds.sh [CLI] [LIMIT]   (CLI defaults to build/bin/pendrake-cli)
set -eu
cd "$(dirname "$0")/.."
cli="$(realpath "${1:-build/bin/pendrake-cli}")"
limit="${2:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Inputs: a template text, a .lay built from it, and large drawings.
printf '[parameters]\n200\tw\n[main]\n56\t0\t200\t0\n58\t0\t0\t200\n' > t.lay.txt
"$cli" template build t.lay.txt -o t.lay
python3 - <<'PY'
import random
random.seed(2)
head = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
foot = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n"
def line(x1, y1, x2, y2):
    return "  0\r\nLINE\r\n 10\r\n%.1f\r\n 20\r\n%.1f\r\n 11\r\n%.1f\r\n 21\r\n%.1f\r\n" % (x1, y1, x2, y2)
# 31 MB of 550946 short LINE records: the largest layout a load reads.
with open("big.dxf", "w", newline="") as f:
    f.write(head)
    for _ in range(550946):
        x, y = random.uniform(0, 1000), random.uniform(0, 1000)
        f.write(line(x, y, x + 1, y + 1))
    f.write(foot)
# 100000 groups of one line each.
with open("groups.dxf", "w", newline="") as f:
    f.write(head)
    for i in range(100000):
        f.write("  0\r\nPOINT\r\n 10\r\n0\r\n 20\r\n0\r\n" + line(i, 0, i, 1))
    f.write(foot)
with open("long_line.lay.txt", "w") as f:
    f.write("[main]\n56\t0\t" + "1" * 1000000 + "\n")
with open("long_cells.lay.txt", "w") as f:
    f.write("[main]\n" + ("56\t0\t" + "1" * 4000 + "\n") * 250)
with open("wide.dxf", "w", newline="") as f:
    f.write(head + line(-1e12, 0, 1e12, 5) + foot)
with open("odd.dxf", "w", newline="") as f:
    f.write(head + "  0\r\nCIRCLE\r\n 10\r\n5\r\n 20\r\n5\r\n 40\r\n-5\r\n"
            + "  0\r\nARC\r\n 10\r\n5\r\n 20\r\n5\r\n 40\r\n5\r\n 50\r\n1E12\r\n 51\r\n-1E12\r\n" + foot)
PY
mkdir folder.lay.txt
mkfifo fifo.lay.txt
# 10000 groups removed by number, the first groups first (each removal moves the layout:
# refused by the bound) and the last groups first (each touches only its own element).
removes=""
i=1100
while [ $i -lt 1001100 ]; do removes="$removes --remove-group $i"; i=$((i + 100)); done
removes_last=""
i=10000000
while [ $i -gt 9000000 ]; do removes_last="$removes_last --remove-group $i"; i=$((i - 100)); done
rotates=""
i=0
while [ $i -lt 200 ]; do rotates="$rotates --rotate"; i=$((i + 1)); done
long_name="$(printf 'a%.0s' $(seq 251)).dxf"

status=0
# run NAME EXPECTED-STATUS ARGS...; BOUND (seconds) overrides LIMIT for one case.
run() {
  name="$1"
  want="$2"
  shift 2
  bound="${BOUND:-$limit}"
  set +e
  /usr/bin/time -f '%e %U %S %M' -o time.txt timeout 30 "$cli" "$@" >out.txt 2>err.txt
  got=$?
  set -e
  tail -n 1 time.txt > time1.txt
  read -r wall user sys rss < time1.txt
  cpu="$(echo "$user + $sys" | bc)"
  printf '%-44s exit %s  wall %5ss  cpu %5ss  %7s KB\n' "$name" "$got" "$wall" "$cpu" "$rss"
  if [ "$got" != "$want" ]; then
    echo "  expected exit $want: $(head -c 300 err.txt)" >&2
    status=1
  fi
  if [ "$(echo "$cpu > $bound" | bc)" = 1 ]; then
    echo "  over the bound of ${bound}s" >&2
    status=1
  fi
}

run "1 generate --format svg (fresh work folder)" 0 generate t.lay -o o.svg --format svg
run "2 template dump -o onto a folder" 1 template dump t.lay -o folder.lay.txt
run "4 10000 --remove-group, first groups first" 2 layout groups.dxf -o o.dxf $removes
run "4 10000 --remove-group, last groups first" 0 layout groups.dxf -o o.dxf $removes_last
run "4 200 --rotate on 550946 lines" 2 layout big.dxf -o o.dxf $rotates
run "5 template build /dev/zero" 2 template build /dev/zero -o o.lay
run "5 template build FIFO" 2 template build fifo.lay.txt -o o.lay
run "5 template check folder" 2 template check folder.lay.txt
run "6 template build, one 1 MB line" 1 template build long_line.lay.txt -o o.lay
run "6 template check, 250 cells of 4000 bytes" 1 template check long_cells.lay.txt
run "7 generate --set 1=1E+13 --format svg" 1 generate t.lay -o o.svg --format svg --set 1=1E+13
run "7 layout of a line -1E12 to 1E12" 1 layout wide.dxf -o o.dxf
run "9 generate to a 255-byte name" 0 generate t.lay -o "$long_name"
run "10 layout of a negative radius, absurd arc" 0 layout odd.dxf -o o.dxf
run "11 calc ''" 1 calc ''
run "12 generate -o A -o B" 2 generate t.lay -o a.dxf -o b.dxf
# Loading this drawing takes some 0.6 s (bench: BM_LoadSlotLargest); the whole command also
# joins the contours for its cut statistics and writes the layout, which takes longer.
BOUND=5 run "13 layout of 31 MB, 550946 lines (whole command)" 0 layout big.dxf -o o.dxf
exit $status
