#!/usr/bin/env bash
# Builds the libFuzzer targets with the `fuzz` preset and runs each on its
# seed corpus in fuzz/corpus/<target>/ for a share of the time budget.
#
# Usage: fuzz/run.sh [SECONDS]   (the total budget, 30 by default)
#
# The targets are those of fuzz/targets.txt; KARVELO_JOBS sets how many jobs
# build them (default: one per processor); run by scripts/test, they take
# their jobs from the test run's shared pool instead.
#
# New inputs found along the way stay in a scratch directory; an input that
# makes a target fail is copied into the target's corpus, so that it is
# kept (commit it), and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${1:-30}
mapfile -t targets < fuzz/targets.txt
per=$((budget / ${#targets[@]}))
((per >= 1)) || per=1

cmake --preset fuzz >/dev/null
parallel=(-j"${KARVELO_JOBS:-$(nproc)}")
if [[ ${MAKEFLAGS:-} == *--jobserver-auth=* ]]; then parallel=(); fi
cmake --build --preset fuzz "${parallel[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for target in "${targets[@]}"; do
  corpus=fuzz/corpus/$target
  mkdir -p "$corpus" "$work/$target/new" "$work/$target/failed"
  status=0
  # Memory is bounded by the limits: a run that grows beyond them fails.
  "build/fuzz/fuzz/$target" -max_total_time="$per" -timeout=10 -rss_limit_mb=1024 \
    -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$work/$target/failed/" \
    "$work/$target/new" "$corpus" >"$work/$target/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$work/$target/log")
  kept=0
  for input in "$work/$target/failed"/*; do
    [[ -e $input ]] || continue
    cp "$input" "$corpus/"
    kept=$((kept + 1))
  done
  echo "$target: ${runs:-?} runs in $per s, peak ${rss:-?} MB, $kept failing inputs"
  if ((status != 0 || kept > 0)); then
    failed+=("$target")
    tail -n 40 "$work/$target/log"
    ((kept == 0)) || echo "the failing inputs are kept in $corpus"
  fi
done
if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all ${#targets[@]} fuzz targets ran without a failure"
