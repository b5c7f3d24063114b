#!/usr/bin/env bash
# Builds and runs every test twice: optimised, then with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() {
  local dir=$1 target=$2; shift 2
  cmake -S . -B "$dir" -DTAGALONG_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" --target "$target"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}
run build/release all -DCMAKE_BUILD_TYPE=Release -DTAGALONG_UNITY=ON
# The sanitizer pass builds what the tests run (not the benchmarks), with line tables only for
# debug information: reports still name file and line, and the build is cheaper on a small machine.
# Both passes build the libraries as unity builds, to keep a two-core machine under twenty minutes.
run build/asan tagalong_tests -DCMAKE_BUILD_TYPE=Debug -DTAGALONG_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTAGALONG_UNITY=ON
# Every reader of files from outside the program fuzzed for ten seconds each, from the seed corpus
# (docs/fuzzing.md; `bash scripts/fuzz.sh 600` is the long run).
FUZZ_JOBS=$jobs bash scripts/fuzz.sh 10
