#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# keep_going.sh VORNC [RECORDS]: the --keep-going test at full size (default 10^6 records, 0.1% of
# them with an empty cell), then the seconds of --jobs 1 and --jobs 0 over that table with and
# without --keep-going (on the table without the bad records, since without it the first stops
# the batch): median of 3 runs each.
set -u
vornc=$(readlink -f "$1")
records=${2:-1000000}
here=$(dirname "$(readlink -f "$0")")
"$here/../../tests/vornc/keep_going.sh" "$vornc" "$records" && echo "keep_going.sh at $records records: passed" ||
    echo "keep_going.sh at $records records: FAILED"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
awk -v n="$records" 'BEGIN {
    printf "id,a,b,kind,result\r\n"
    for (i = 1; i <= n; i++) printf "r%d,%s,%d,%s,\r\n", i, (i % 1000 == 500 ? "" : (i * 7) % 1000 / 4), i % 13, (i % 3 ? "plain" : "odd")
}' >bad.csv
grep -v '^r[0-9]*500,,' bad.csv >good.csv
printf '%s\r\n' 'v get a' 'w get b' 's := 0' 'k := 0' 'repeat' 'inc k' 's := s+v/k' 'until k >= w' 'r := s' 'r set result' >prog.kcp
median() {  # COMMAND...: the median seconds of 3 runs
    local times=() r start end
    for r in 1 2 3; do
        start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N)
        times+=("$(echo "$end - $start" | bc -l)")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}
for jobs in 1 0; do
    plain=$(median "$vornc" --quiet --jobs $jobs --table good.csv --output out.csv prog.kcp)
    kept=$(median "$vornc" --quiet --jobs $jobs --keep-going --table good.csv --output out.csv prog.kcp)
    bad=$(median "$vornc" --quiet --jobs $jobs --keep-going --failed failed.csv --table bad.csv --output out.csv prog.kcp)
    printf -- '--jobs %s: %.3f s without, %.3f s with --keep-going (ratio %.3f), %.3f s with 0.1%% bad records\n' \
        "$jobs" "$plain" "$kept" "$(echo "$kept / $plain" | bc -l)" "$bad"
done
