#!/usr/bin/env bash
# Start-up to the first shown window, Vorn beside an empty Qt main window, alternating runs.
# Usage: bench/app/startup.sh [BUILD_DIR] [RUNS]; needs a display (xvfb-run bench/app/startup.sh).
set -euo pipefail
build=${1:-build}
runs=${2:-21}
probe="$build/bench/app/bench_app_startup_probe"
[ -x "$probe" ] || { echo "no $probe: build the target bench_app_startup_probe first" >&2; exit 2; }
empty=() label=() vorn=()
for ((i = 0; i < runs; ++i)); do
  empty+=("$("$probe" empty "$(date +%s%N)")")
  label+=("$("$probe" label "$(date +%s%N)")")
  vorn+=("$("$probe" vorn "$(date +%s%N)")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
me=$(median "${empty[@]}")
ml=$(median "${label[@]}")
mv=$(median "${vorn[@]}")
echo "runs: $runs"
echo "empty Qt main window:        median $me ms"
echo "the same with one text line: median $ml ms"
echo "Vorn window:                 median $mv ms"
awk -v a="$mv" -v b="$me" -v c="$ml" 'BEGIN { printf "ratio to the empty window: %.2f, to the one with text: %.2f\n", a / b, a / c }'
