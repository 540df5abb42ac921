#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# A folder of its own: the dev preset's build/ keeps its tests.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSENVORA_TESTS=OFF -DSENVORA_BENCH=OFF >/dev/null
cmake --build build-run --target senvora sigbridge
exec build-run/bin/senvora
