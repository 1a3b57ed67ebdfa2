#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the first shown window, Vorn beside an empty Qt main window, interleaved runs.
# Usage: bench/app/startup.sh [BUILD_DIR] [RUNS]; needs a display (xvfb-run bench/app/startup.sh).
# Each round starts the three windows once, in an order that rotates from round to round, so a
# slow moment of the machine falls on each of them alike.
set -euo pipefail
build=${1:-build}
runs=${2:-21}
probe="$build/bench/app/bench_app_startup_probe"
[ -x "$probe" ] || { echo "no $probe: build the target bench_app_startup_probe first" >&2; exit 2; }
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  # Without it Qt warns on every start; the warning is not part of what is measured.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
kinds=(empty label vorn)
declare -A times=([empty]="" [label]="" [vorn]="")
ratios=()
for ((i = 0; i < runs; ++i)); do
  declare -A round=()
  for ((k = 0; k < 3; ++k)); do
    kind=${kinds[(i + k) % 3]}
    round[$kind]=$("$probe" "$kind" "$(date +%s%N)")
    times[$kind]+="${round[$kind]} "
  done
  ratios+=("$(awk -v a="${round[vorn]}" -v b="${round[empty]}" 'BEGIN { printf "%.4f", a / b }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# shellcheck disable=SC2086  # the lists are blank-separated numbers
me=$(median ${times[empty]})
# shellcheck disable=SC2086
ml=$(median ${times[label]})
# shellcheck disable=SC2086
mv=$(median ${times[vorn]})
mr=$(median "${ratios[@]}")
echo "runs: $runs"
echo "empty Qt main window:        median $me ms"
echo "the same with one text line: median $ml ms"
echo "Vorn window:                 median $mv ms"
awk -v a="$mv" -v b="$me" -v c="$ml" -v r="$mr" 'BEGIN {
  printf "ratio of the medians to the empty window: %.2f, to the one with text: %.2f\n", a / b, a / c
  printf "median of the per-round ratios to the empty window: %.2f\n", r }'
