#!/usr/bin/env bash
# The long kill test: autoplay runs killed with SIGKILL at random moments, KILLS times (default 200),
# in CHAINS folders at once (default: the number of cores), each run continuing from the file the
# last one left. CTest runs a short version of the same test. Re-run a failure with the seed it printed:
#   TAGALONG_KILL_SEED=N bash scripts/kill-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${KILLS:-200}
chains=${CHAINS:-$(nproc)}
build=${BUILD:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAGALONG_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target tagalong_tests
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TAGALONG_KILLS=$kills TAGALONG_KILL_CHAINS=$chains
time "$build/tagalong_tests" --gtest_filter='CrashSafeProgress.KilledAtRandomMoments*'
