#!/bin/sh
# Installs what is missing, builds, and runs every test and the installation check; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a short while.
# FUZZ_SECONDS (default 20) sets the time per fuzz target; 0 skips the fuzzing.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# The plain build treats a new warning as an error (PENDRAKE_WERROR). The sanitizer build
# below does not: its instrumentation makes GCC warn about the standard library and about
# code a sanitizer build leaves out, which says nothing of ours the plain build would not.
PENDRAKE_WERROR=ON ./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The cutting files as LibreCAD and ezdxf draw them: the same pictures (about a minute).
if command -v librecad >/dev/null 2>&1; then
  ./scripts/check-viewers.sh
fi
# The Debian package, unpacked into a temporary root, and its program started (~25 s).
./scripts/check-install.sh build

# The sanitizer build: any report, leaks included, fails its test. The Qt tests run clean
# on the offscreen platform without suppressions.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDRAKE_SANITIZE=ON -DPENDRAKE_WERROR=OFF \
  -DPENDRAKE_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

seconds="${FUZZ_SECONDS:-20}"
if [ "$seconds" -gt 0 ]; then
  ./scripts/fuzz.sh "$seconds"
fi
