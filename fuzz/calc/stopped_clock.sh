#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The compile-time target counts CPU time: a run that is stopped again and again for longer than
# its budget (a loaded machine, a debugger, SIGSTOP) still passes, as its texts are no slower.
#   stopped_clock.sh TARGET CORPUS DICTIONARY WORK
target=$1 corpus=$2 dict=$3 work=$4
rm -rf "$work" "$work.found" && cp -r "$corpus" "$work" && mkdir "$work.found" || exit 1
"$target" -max_len=10000 -len_control=0 -dict="$dict" -timeout=60 -max_total_time=12 \
    -artifact_prefix="$work.found/" "$work" >"$work.log" 2>&1 &
pid=$!
sleep 1
# Pauses of 0.7 s, beyond the 500 ms budget, with a moment of running between them.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -STOP "$pid" 2>/dev/null || break
    sleep 0.7
    kill -CONT "$pid" 2>/dev/null || break
    sleep 0.05
done
wait "$pid"
status=$?
if [ "$status" != 0 ]; then
    tail -n 20 "$work.log"
    echo "the run failed while it was stopped and continued (exit $status)"
    exit 1
fi
echo "stopped and continued ten times, the run passed"
