#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSENVORA_TESTS=OFF -DSENVORA_BENCH=OFF >/dev/null
cmake --build build --target senvora sigbridge
exec build/bin/senvora
