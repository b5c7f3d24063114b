#!/usr/bin/env bash
# Plays 200 levels in a row with the automated player, headless, in the AddressSanitizer and
# UndefinedBehaviorSanitizer build (any report stops the run and fails it), on fresh preferences in
# a temporary folder, and reads the resident memory when levels 10, 100 and 200 load: more than 10%
# growth from level 10 to level 200 fails. `bash scripts/soak.sh [LEVELS]` plays another count
# (the samples stay at 10, 100 and the last level).
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-200}
if ! [[ $levels =~ ^[0-9]+$ ]] || [ "$levels" -le 100 ]; then
  echo "usage: bash scripts/soak.sh [LEVELS]   (more than 100 levels; 200 unless given)" >&2
  exit 2
fi
bash scripts/setup.sh
source scripts/sanitizer-options.sh
cmake -S . -B build/asan "${SANITIZER_OPTIONS[@]}" >/dev/null
cmake --build build/asan -j "$(nproc)" --target tagalong

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# AddressSanitizer keeps freed blocks aside (256 MB by default) to catch late uses; until that fills,
# resident memory climbs by what the levels free. 1 MB fills within the first level, so the
# figures from level 10 on show the game's own memory.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:quarantine_size_mb=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# A level of the catalogue takes about 20 game seconds on average with its finish and the next
# one's panel, its slowest about 45: 25 a level leaves room, and the run stops on its own clock so
# that the leak check at exit runs.
python3 scripts/level_rss.py --at "10,100,$levels" --finish "$levels" --max-growth 10 --fresh-prefs -- \
  build/asan/tagalong --headless --autoplay --seed 1 --seconds $((levels * 25)) --content content
