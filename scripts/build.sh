#!/bin/sh
# Configures and builds into build/ (binaries in build/bin/). PENDRAKE_WERROR=ON in the
# environment makes every warning an error (the test script sets it); it is OFF otherwise,
# also in a build folder the test script configured before.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDRAKE_WERROR="${PENDRAKE_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
