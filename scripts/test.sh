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
# The web build (its libraries are built from Debian's sources once and cached) and its checks: a
# node run's trace against the native one, and the page's start screen in headless Chromium.
bash scripts/web.sh
bash scripts/web-check.sh build/release/tagalong
# The sanitizer pass (clang: AddressSanitizer, UndefinedBehaviorSanitizer and fuzzing coverage)
# builds what the tests run; its objects then give the fuzz targets, and every reader of files from
# outside the program is fuzzed for ten seconds from the seed corpus (docs/fuzzing.md;
# `bash scripts/fuzz.sh 600` is the long run). Both passes build the libraries as unity builds, to
# keep a two-core machine under twenty minutes.
source scripts/sanitizer-options.sh
run build/asan tagalong_tests "${SANITIZER_OPTIONS[@]}"
FUZZ_BUILD=build/asan FUZZ_JOBS=$jobs bash scripts/fuzz.sh 10
