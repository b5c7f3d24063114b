#!/usr/bin/env bash
# Builds the benchmark program optimised and prints the table of side-by-side figures with their
# goals. `bash scripts/bench.sh --smoke` runs every comparison once on tiny sizes (seconds).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target tagalong_bench
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
build/bench/tagalong_bench --table "$@"

# The web build's row: the headless catalogue under node against the native program, start-up
# included, each the best of three, interleaved (scripts/web.sh builds it; its libraries are cached).
bash scripts/web.sh >/dev/null
smoke=0
for a in "$@"; do [ "$a" = --smoke ] && smoke=1; done
seconds=900 rounds=3
[ "$smoke" = 1 ] && seconds=5 rounds=1
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
best() { sort -g | head -n 1; }
wall() {   # wall seconds of one run of the command
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
native=() node=()
for i in $(seq "$rounds"); do
  run=(--headless --autoplay --seconds "$seconds" --content content)
  native+=("$(wall build/bench/tagalong "${run[@]}" --prefs "$prefs/native-$i.json")")
  node+=("$(wall node build/web/tagalong.js "${run[@]}" --prefs "$prefs/node-$i.json")")
done
n=$(printf '%s\n' "${native[@]}" | best) w=$(printf '%s\n' "${node[@]}" | best)
awk -v s="$seconds" -v n="$n" -v w="$w" 'BEGIN {
  printf "| %-46s | %12.0f | %12.0f | %10.2f | %-26s |\n", "catalogue: node / native (game s / wall s)", s / w, s / n, n / w, ">= 0.3 (start-up in)"
}'
