#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 30).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET ...]   e.g. scripts/fuzz.sh 600 read_dxf
# Each target starts from its seeds in fuzz/corpus/<target>/ and keeps what it learns in
# build-fuzz/corpus/<target>/; a crash, sanitizer report, leak or input slower than the
# timeout (2 s unless fuzz/<target>.options says otherwise) is left in
# build-fuzz/findings/<target>/ and makes the script end with status 1.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-30}"
[ $# -gt 0 ] && shift
targets="$*"
if [ -z "$targets" ]; then
  targets=$(ls fuzz/*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
fi
# Debian's clang 14 crashes on the template tables (nested arrays of strings with default
# member initialisers) in C++20 with the default string ABI; the old one compiles them.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-D_GLIBCXX_USE_CXX11_ABI=0 -DPENDRAKE_FUZZ=ON -DPENDRAKE_BUILD_UI=OFF -DPENDRAKE_BUILD_TESTS=OFF -DPENDRAKE_BUILD_BENCH=OFF >/dev/null
build_targets=""
for t in $targets; do build_targets="$build_targets fuzz_$t"; done
# shellcheck disable=SC2086
cmake --build build-fuzz -j"$(nproc)" --target $build_targets
status=0
for t in $targets; do
  work="build-fuzz/corpus/$t"
  findings="build-fuzz/findings/$t"
  mkdir -p "$work" "$findings"
  rm -f "$findings"/*
  seeds="fuzz/corpus/$t"
  [ -d "$seeds" ] || seeds=""
  # fuzz/<target>.options may add or override flags, one or more a line; # starts a comment.
  options=""
  [ -f "fuzz/$t.options" ] && options=$(sed 's/#.*//' "fuzz/$t.options" | tr '\n' ' ')
  echo "== fuzz_$t for ${seconds}s $options"
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=1 "build-fuzz/bin/fuzz_$t" -max_total_time="$seconds" -timeout=2 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 $options \
    "$work" $seeds >"build-fuzz/fuzz_$t.log" 2>&1 || true
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|ALARM)' \
    "build-fuzz/fuzz_$t.log" || true
  # slow-unit-* files only note inputs slower than 10 s that still finished within the timeout.
  if ls "$findings/"* 2>/dev/null | grep -qv '/slow-unit-'; then
    echo "fuzz_$t: findings in $findings/ (log build-fuzz/fuzz_$t.log)" >&2
    status=1
  fi
done
exit $status
