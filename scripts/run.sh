#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WB_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" --target wordburrow
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display here; run headless instead: $build/wordburrow --headless --frames 300 --screenshot shot.png"
    exit 0
fi
exec "$build/wordburrow" "$@"
