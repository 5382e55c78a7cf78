#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Inkway (Release) and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup_debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DINKWAY_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
