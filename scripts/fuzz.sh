#!/usr/bin/env bash
# Builds the libFuzzer targets into build/fuzz and runs each for SECONDS (default 60), a few at a
# time (FUZZ_JOBS, default one per core), starting from the seed corpus in fuzz/corpus/<target>/.
# Fails when any target finds something: the input is left in build/fuzz/findings/<target>/ and the
# report in build/fuzz/logs/<target>.log. Names after SECONDS run only those targets.
#   bash scripts/fuzz.sh            # every target for a minute
#   bash scripts/fuzz.sh 600        # every target for ten minutes
#   bash scripts/fuzz.sh 30 TiledMapFuzz PreferencesFuzz
# FUZZ_BUILD=DIR builds elsewhere. FUZZ_KEEP_GOING=1 runs each target on after a finding
# (libFuzzer's fork mode), to gather every finding of a long run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz.sh: SECONDS must be a whole number of seconds, 1 or more (got '$seconds')" >&2
  exit 2
fi
jobs=${FUZZ_JOBS:-$(nproc)}
out=${FUZZ_BUILD:-build/fuzz}

# The libraries are built once with coverage and both sanitizers, optimised a little and with line
# tables, so that a report names file and line. scripts/test.sh's sanitizer pass configures its
# folder with these same options and hands it over as FUZZ_BUILD, so nothing is compiled twice.
source scripts/sanitizer-options.sh
cmake -S . -B "$out" "${SANITIZER_OPTIONS[@]}" >/dev/null
cmake --build "$out" -j "$jobs" --target fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*Fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

run_one() {
  local target=$1
  local corpus="$out/corpus/$target" findings="$out/findings/$target/" log="$out/logs/$target.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024
              -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings")
  [ "${FUZZ_KEEP_GOING:-0}" = 1 ] && args+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
  [ -f "fuzz/$target.dict" ] && args+=(-dict="fuzz/$target.dict")
  # New inputs go to the build folder's corpus; the committed seeds are only read.
  local work="$out/work/$target" status=0
  rm -rf "$work"
  mkdir -p "$work"
  TAGALONG_FUZZ_WORK="$PWD/$work" "$out/$target" "${args[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  rm -rf "$work"
  return $status
}

failed=()
pids=()
names=()
wait_for() {
  local i=$1
  if wait "${pids[$i]}"; then
    local runs
    runs=$(grep -oE '^#[0-9]+' "$out/logs/${names[$i]}.log" | tail -1 | tr -d '#')
    echo "fuzz: ${names[$i]}: nothing found in ${seconds} s (${runs:-?} inputs)"
  else
    failed+=("${names[$i]}")
    echo "fuzz: ${names[$i]}: FOUND something; see $out/logs/${names[$i]}.log and $out/findings/${names[$i]}/" >&2
    grep -m 5 -E "ERROR|runtime error|fuzz: |Test unit written" "$out/logs/${names[$i]}.log" >&2 || true
  fi
}
for target in "${targets[@]}"; do
  if [ ! -x "$out/$target" ]; then
    echo "fuzz.sh: no fuzz target '$target' (the targets are fuzz/*Fuzz.cpp)" >&2
    exit 2
  fi
  # At most `jobs` at once: wait for the oldest before starting another.
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait_for 0
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
  run_one "$target" &
  pids+=($!)
  names+=("$target")
done
for i in "${!pids[@]}"; do wait_for "$i"; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, nothing found"
