#!/usr/bin/env bash
# Builds the benchmark program optimised and prints the table of side-by-side figures with their
# goals. `bash scripts/bench.sh --smoke` runs every comparison once on tiny sizes (seconds).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target tagalong_bench
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
exec build/bench/tagalong_bench --table "$@"
