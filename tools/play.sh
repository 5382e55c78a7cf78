#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Inkway (Release) and starts the game in a window.
# Extra arguments go to the game, e.g. tools/play.sh --level 3
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup_debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/app/inkway "$@"
