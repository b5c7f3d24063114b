#!/usr/bin/env bash
# Plays a shorter chain of levels (15 unless given) with the automated player, headless, under
# valgrind's memcheck, in an optimised build with debug information and no sanitizers. Fails on any
# memcheck error or on memory definitely or indirectly lost; what the system's libraries keep for
# the life of the process is left out by scripts/valgrind.supp, each entry with its reason. Prints
# valgrind's error and leak summaries. `bash scripts/valgrind.sh [LEVELS]`.
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-15}
if ! [[ $levels =~ ^[0-9]+$ ]] || [ "$levels" -lt 1 ]; then
  echo "usage: bash scripts/valgrind.sh [LEVELS]   (1 or more; 15 unless given)" >&2
  exit 2
fi
# TAGALONG_BINARY names a program already built without sanitizers (the short test's own).
binary=${TAGALONG_BINARY:-}
if [ -z "$binary" ]; then
  bash scripts/setup.sh
  # The release flags with debug information added, so that reports name file and line.
  cmake -S . -B build/valgrind -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG -g" \
    -DTAGALONG_UNITY=ON -DTAGALONG_WERROR=ON >/dev/null
  cmake --build build/valgrind -j 6 --target tagalong
  binary=build/valgrind/tagalong
fi
command -v valgrind >/dev/null || { echo "valgrind.sh: valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
start=$(date +%s)
status=0
# 20 game seconds a level leaves room for the slowest; the run stops on its own clock, so the
# leak check sees a normal exit.
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --suppressions=scripts/valgrind.supp --num-callers=30 \
  --log-file="$work/memcheck.txt" \
  "$binary" --headless --autoplay --seed 1 --seconds $((levels * 20)) \
  --content content --prefs "$work/prefs.json" --trace "$work/trace.jsonl" 2>"$work/stderr.txt" || status=$?
wall=$(( $(date +%s) - start ))
finished=$(grep -c '"channel":"FinishedGameEvent"' "$work/trace.jsonl" || true)
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|suppressed:" "$work/memcheck.txt" | sed 's/^==[0-9]*== *//'
echo "levels finished: $finished; wall ${wall} s"
if [ "$status" -ne 0 ] || [ -s "$work/stderr.txt" ] || [ "$finished" -lt "$levels" ]; then
  echo "FAIL: exit status $status, $finished of $levels levels finished" >&2
  cat "$work/stderr.txt" >&2
  grep -A40 -E "Invalid|uninitialised|definitely lost in|indirectly lost in|Mismatched" "$work/memcheck.txt" | head -200 >&2 || true
  exit 1
fi
