#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run-long.sh [SECONDS] [TARGET...]: runs every fuzz target (or the ones named) for SECONDS each
# (default 600), all at once, each on a copy of its corpus in <build>/long-runs/, where <build> is
# build-fuzz or $VORN_FUZZ_BUILD. Whatever the fuzzer finds lands in long-runs/<target>/findings/;
# a finding goes into the target's corpus folder in the tree, beside a fix, as a regression case.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true

build=${VORN_FUZZ_BUILD:-build-fuzz}
"$root/scripts/build.sh" "$build" -DVORN_FUZZ=ON -DVORN_WITH_QT=OFF -DVORN_BUILD_TESTS=OFF \
  -DVORN_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The build lists every target it made: name, executable, corpus folder in the tree.
list=$root/$build/fuzz/targets.txt
[ -s "$list" ] || { echo "run-long.sh: the build wrote no $list" >&2; exit 2; }
for wanted in "$@"; do
  cut -f1 "$list" | grep -qxF "$wanted" || { echo "run-long.sh: no fuzz target '$wanted'" >&2; exit 2; }
done

# Undefined behaviour stops the run like a crash, so it leaves a finding.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
runs=$root/$build/long-runs
pids=()
while IFS=$'\t' read -r name executable corpus; do
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  work=$runs/$name
  rm -rf "$work" && mkdir -p "$work/findings"
  cp -r "$corpus" "$work/corpus"
  ( cd "$work" && "$executable" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=findings/ corpus >log 2>&1 ) &
  pids+=($!)
done <"$list"

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in "$runs"/*/log; do
  name=$(basename "$(dirname "$log")")
  echo "$name: $(grep -Eo 'stat::number_of_executed_units: [0-9]+' "$log" | grep -Eo '[0-9]+$') executions," \
       "$(ls "$(dirname "$log")/findings" | wc -l) findings"
done
exit $status
