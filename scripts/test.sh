#!/usr/bin/env bash
# Builds and runs every test twice: optimised, then with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DTAGALONG_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}
run build/release -DCMAKE_BUILD_TYPE=Release
run build/asan -DCMAKE_BUILD_TYPE=Debug -DTAGALONG_SANITIZE=ON
