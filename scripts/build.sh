#!/usr/bin/env bash
# Configures and builds Word Burrow into build/ after making sure the packages are there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="${WB_BUILD_DIR:-$root/build}"
# Benchmarks are built on request (WB_BUILD_BENCH=ON): they are read by hand, never by the tests.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${WB_BUILD_TYPE:-Release}" \
    -DWB_BUILD_BENCH="${WB_BUILD_BENCH:-OFF}" >/dev/null
cmake --build "$build" "$@"
