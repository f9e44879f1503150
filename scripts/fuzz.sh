#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 30).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET ...]   e.g. scripts/fuzz.sh 600 read_dxf
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-30}"
[ $# -gt 0 ] && shift
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPENDRAKE_FUZZ=ON -DPENDRAKE_BUILD_UI=OFF -DPENDRAKE_BUILD_TESTS=OFF -DPENDRAKE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"
targets="$*"
if [ -z "$targets" ]; then
  targets=$(ls fuzz/*.cpp 2>/dev/null | xargs -n1 basename 2>/dev/null | sed 's/\.cpp$//')
fi
for t in $targets; do
  work="build-fuzz/corpus/$t"
  mkdir -p "$work" "build-fuzz/findings/$t"
  seeds="fuzz/corpus/$t"
  [ -d "$seeds" ] || seeds=""
  echo "== fuzz_$t for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "build-fuzz/bin/fuzz_$t" -max_total_time="$seconds" -timeout=2 \
    -rss_limit_mb=2048 -artifact_prefix="build-fuzz/findings/$t/" -print_final_stats=1 \
    "$work" $seeds 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::|==[0-9]+==ERROR|SUMMARY|ALARM|Done)' || true
  if ls "build-fuzz/findings/$t/"* >/dev/null 2>&1; then
    echo "fuzz_$t: findings in build-fuzz/findings/$t/" >&2
    exit 1
  fi
done
