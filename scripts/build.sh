#!/usr/bin/env bash
# Configures (once) and builds Word Burrow into build/ after making sure the packages are there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="${WB_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${WB_BUILD_TYPE:-Release}" >/dev/null
fi
cmake --build "$build" "$@"
