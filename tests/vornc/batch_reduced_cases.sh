#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Small tables on which several workers once gave another table than one worker, each run with
# --jobs 1 and with more workers, to an output file, to stdout and streamed; then a bounded run of
# the generated hard-to-cut tables.
#   batch_reduced_cases.sh VORNC
set -u
vornc=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
cd "$work"

printf '%s\r\n' 'r := 7' 'r set b' >setonly.kcp
printf '%s\r\n' 'v get a' 'w := v*2' 'w set b' >getset.kcp
printf '%s\r\n' 'x := 1' >noop.kcp

# records COUNT [WIDE_AT] [ODD_AT]: numbered records a,b; record WIDE_AT has three more fields, and
# record ODD_AT holds a stray quote (a table the cut cannot account for).
records() {
    awk -v n="$1" -v wide="${2:-0}" -v odd="${3:-0}" 'BEGIN {
        printf "a,b\r\n"
        for (i = 1; i <= n; i++) printf "%d,%s%s\r\n", i, (i == odd ? "x\"y" : "t"), (i == wide ? ",p,q,r" : "")
    }'
}

# A bare CR ends the second line, and an empty line opens the second block.
printf 'a,b\n1,2\r333333333\n\n5,6\n' >bare_cr.csv
# A single column whose later rows hold commas: a block or chunk read on its own would take the
# comma for the delimiter.
single_commas() {
    awk -v n="$1" 'BEGIN { printf "a\r\n"; for (i = 1; i <= n; i++) printf "%d\r\n", i; for (i = 1; i <= n; i++) printf "p,q\r\n" }'
}
single_commas 300 >single_commas_small.csv
single_commas 9000 >single_commas.csv
# Rows whose own first lines ask for the careful form (one column whose cells hold stray quotes and
# '|'), in a block of their own, and in the second chunk.
printf 'a|b|c2\r-126||404\r14.76|" "|plain' >careful_block.csv
awk 'BEGIN { printf "a|b|c2\r\n"; for (i = 1; i <= 4095; i++) printf "%d\r\n", i; for (i = 1; i <= 30; i++) printf "14.76|\" \"|plain\r\n" }' \
    >careful_chunk.csv
# A row wider than all before it in the second chunk of 4096 records.
records 6000 5000 >wide_later.csv
# The same, with a stray quote, and a failing first record.
records 6000 5000 4500 | sed '2s/^1,/x1,/' >wide_later_failing.csv

cases=(
    # table            program      jobs
    "bare_cr.csv       setonly.kcp  2"
    "single_commas_small.csv noop.kcp 2 3"
    "single_commas.csv noop.kcp     2 3"
    "careful_block.csv noop.kcp     2 3"
    "careful_chunk.csv noop.kcp     2 3"
    "wide_later.csv    getset.kcp   2 3"
    "wide_later_failing.csv getset.kcp 2 3"
)

compare() {  # NAME: ref.* against got.*
    for part in rc out err; do
        cmp -s "ref.$part" "got.$part" || { echo "$1: $part differs from one worker's"; failed=1; }
    done
    if [ -e ref.csv ] || [ -e got.csv ]; then
        cmp -s ref.csv got.csv || { echo "$1: the table differs from one worker's"; failed=1; }
    fi
}

run() {  # JOBS MODE TABLE PROGRAM OUTPUT_PREFIX
    local jobs=$1 mode=$2 table=$3 program=$4 to=$5
    rm -f "$to.csv"
    case $mode in
        file) "$vornc" --jobs "$jobs" --table "$table" --output "$to.csv" "$program" ;;
        stdout) "$vornc" --jobs "$jobs" --table "$table" "$program" ;;
        stream) "$vornc" --jobs "$jobs" --table - --output - "$program" <"$table" ;;
        pipe) cat "$table" | "$vornc" --jobs "$jobs" --table - --output - "$program" ;;
    esac >"$to.out" 2>"$to.err"
    echo $? >"$to.rc"
}

for entry in "${cases[@]}"; do
    read -r table program jobs_list <<<"$entry"
    for mode in file stdout stream pipe; do
        run 1 $mode "$table" "$program" ref
        for jobs in $jobs_list; do
            run "$jobs" $mode "$table" "$program" got
            compare "$table $mode jobs $jobs"
        done
    done
done

# Streamed, one worker writes what it writes reading the whole table, when no row is wider than the
# first chunk's (a wider one cannot widen the rows already written).
for table in single_commas_small.csv single_commas.csv; do
    run 1 file "$table" noop.kcp whole
    run 1 stream "$table" noop.kcp streamed
    cmp -s whole.csv streamed.out || { echo "$table: one worker streaming differs from the whole table's run"; failed=1; }
done

# A chunk written in another form than the header line keeps its records: no empty one appears.
run 1 file careful_chunk.csv noop.kcp whole
run 1 stream careful_chunk.csv noop.kcp streamed
[ "$(wc -l <whole.csv)" = "$(wc -l <streamed.out)" ] ||
    { echo "careful_chunk.csv: one worker streaming wrote another number of lines"; failed=1; }

# Generated tables of every kind the generator makes, from a fixed first case.
python3 "$here/batch_differential.py" "$vornc" --first 0 --cases "${VORN_DIFFERENTIAL_CASES:-40}" \
    --jobs 2,3,7 --workers 3 || failed=1

exit $failed
