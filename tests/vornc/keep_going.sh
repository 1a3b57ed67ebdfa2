#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --keep-going over a generated table with empty cells in 0.1% of its records: every worker count,
# to a file and streamed, gives the same table, the same failed records, the same messages in
# record order and exit 1; a failed record goes out as it was read, not as its run left it; the
# records that ran well are those of a run over the table without the bad ones. Without the
# option the first failure still stops the batch.
#   keep_going.sh VORNC [RECORDS]
set -u
vornc=$1
records=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
cd "$work"

# RECORDS records with fields id, a, b, kind and an empty result; with BAD 1, every 1000th record
# from the 500th on has an empty a; with BAD 0 those records are left out.
generate() {
    awk -v n="$1" -v bad="$2" 'BEGIN {
        printf "id,a,b,kind,result\r\n"
        for (i = 1; i <= n; i++) {
            empty = i % 1000 == 500
            if (empty && !bad) continue
            printf "r%d,%s,%d,%s,\r\n", i, (empty ? "" : (i * 7) % 1000 / 4), i % 13, (i % 3 ? "plain" : "odd")
        }
    }'
}
generate "$records" 1 >data.csv
generate "$records" 0 >good.csv
bad=$(( (records + 500) / 1000 ))

# Each record sets its result before it reads a, which fails on an empty cell: a failed record
# that went out as its run left it would hold -1. Every 13th record prints.
printf '%s\r\n' 'p := -1' 'p set result' 'v get a' 'w get b' 's := 0' 'k := 0' 'repeat' 'inc k' \
    's := s+v/k' 'until k >= w' 'r := s' 'r set result' 'if w > 0 then done' 'print r' 'label done' >prog.kcp

same() {  # NAME FILE1 FILE2
    if ! cmp -s "$2" "$3"; then
        echo "$1: $2 and $3 differ"; diff <(head -c 2000 "$2") <(head -c 2000 "$3") | head -10; failed=1
    fi
}
exit_is() {  # NAME ACTUAL EXPECTED
    if [ "$2" != "$3" ]; then echo "$1: exit code $2, expected $3"; failed=1; fi
}

# The reference: one worker over the good records alone.
"$vornc" --quiet --table good.csv --output ref.csv prog.kcp >ref.print 2>ref.err
exit_is reference $? 0

# NAME, then the options: to a file (its printed lines on stdout) or streamed (on stderr).
run_file() {
    local name=$1; shift
    "$vornc" --quiet --keep-going --failed "$name.failed" --table data.csv --output "$name.csv" "$@" prog.kcp \
        >"$name.print" 2>"$name.err"
    exit_is "$name" $? 1
}
run_stream() {
    local name=$1; shift
    "$vornc" --quiet --keep-going --failed "$name.failed" --table - --output - "$@" prog.kcp \
        <data.csv >"$name.csv" 2>"$name.err"
    exit_is "$name" $? 1
}
run_file file1 --jobs 1
for jobs in 2 4 0; do run_file "file$jobs" --jobs "$jobs"; done
for jobs in 1 3 0; do run_stream "stream$jobs" --jobs "$jobs"; done
# A file read streamed into stdout.
"$vornc" --quiet --keep-going --failed tostdout.failed --table data.csv --jobs 4 prog.kcp >tostdout.csv 2>tostdout.err
exit_is tostdout $? 1

for name in file2 file4 file0 stream1 stream3 stream0 tostdout; do
    same "$name table" file1.csv "$name.csv"
    same "$name failed records" file1.failed "$name.failed"
done
for name in file2 file4 file0; do
    same "$name printed lines" file1.print "$name.print"
    same "$name messages" file1.err "$name.err"
done
for name in stream3 stream0 tostdout; do same "$name messages and printed lines" stream1.err "$name.err"; done
# Streamed, the printed lines share stderr with the messages: both in record order.
same "printed and reported lines to a file and streamed" <(sort file1.print file1.err) <(sort stream1.err)

# The closing line, and one report for every bad record in record order.
expected_last="$bad of $records records failed"
last=$(tail -n 1 file1.err)
[ "$last" = "$expected_last" ] || { echo "closing line '$last', expected '$expected_last'"; failed=1; }
awk -v n="$records" 'BEGIN { for (i = 500; i <= n; i += 1000) printf "prog.kcp:3: row %d: invalid field value in a: the field is empty\n", i }' >expected.reports
grep ': row ' file1.err >reports
same "failure reports" expected.reports reports

# The failed records' table: the header, then the bad records as they were read, which read back
# cell for cell: their result empty, not the -1 their runs set.
{
    printf 'id,a,b,kind,result\r\n'
    awk -v n="$records" 'BEGIN { for (i = 500; i <= n; i += 1000) printf "r%d,\"\",%d,%s,\"\"\r\n", i, i % 13, (i % 3 ? "plain" : "odd") }'
} >expected.failed
same "failed records' table" expected.failed file1.failed
# In the output table the bad records stand as they were read; the rest as the good records' run left them.
grep -v -- '-1' file1.csv >/dev/null || true
if grep -q -- ',-1' file1.csv; then echo "a failed record went out as its run left it"; failed=1; fi
awk -F, 'NR > 1 && $2 != "\"\"" && $2 != ""' file1.csv >kept.rows
tail -n +2 ref.csv >ref.rows
same "the records that ran well" ref.rows kept.rows
[ "$(wc -l <file1.csv)" -eq $((records + 1)) ] || { echo "the output table lost records"; failed=1; }

# Without --keep-going: the first failure stops the batch, an output file is not written, and a
# stream holds the records before it; with every worker count.
for jobs in 1 4; do
    "$vornc" --quiet --table data.csv --output stop$jobs.csv --jobs $jobs prog.kcp >/dev/null 2>stop$jobs.err
    exit_is "stop to a file, --jobs $jobs" $? 1
    [ ! -e stop$jobs.csv ] || { echo "stop --jobs $jobs wrote its output file"; failed=1; }
    grep -q '^row 500: status: invalid field value in a$' stop$jobs.err || { echo "stop --jobs $jobs: no status line"; failed=1; }
    if grep -q 'records failed' stop$jobs.err; then echo "stop --jobs $jobs: a closing line"; failed=1; fi
    "$vornc" --quiet --table - --output - --jobs $jobs prog.kcp <data.csv >stopstream$jobs.csv 2>/dev/null
    exit_is "stop streamed, --jobs $jobs" $? 1
    [ "$(wc -l <stopstream$jobs.csv)" -eq 500 ] || { echo "stop streamed --jobs $jobs: not the 499 records before the failure"; failed=1; }
done

# With no failure: exit 0, a closing line of none, and the failed table the header alone.
head -n 400 data.csv >fine.csv
"$vornc" --quiet --keep-going --failed none.failed --table fine.csv --output none.csv prog.kcp >/dev/null 2>none.err
exit_is "no failure" $? 0
[ "$(tail -n 1 none.err)" = "0 of 399 records failed" ] || { echo "no failure: closing line '$(tail -n 1 none.err)'"; failed=1; }
same "no failure: the failed table" <(printf 'id,a,b,kind,result\r\n') none.failed

# Usage errors and a failed table that cannot be written.
usage() {  # EXPECTED-MESSAGE ARGS...
    local want=$1; shift
    local got
    got=$("$vornc" "$@" 2>&1 >/dev/null | head -n 1)
    local code=${PIPESTATUS[0]}
    "$vornc" "$@" >/dev/null 2>&1
    code=$?
    exit_is "vornc $*" "$code" 2
    [ "$got" = "$want" ] || { echo "vornc $*: '$got', expected '$want'"; failed=1; }
}
usage "vornc: --failed goes with --keep-going" --table fine.csv --failed x.csv prog.kcp
usage "vornc: --keep-going goes with --table" --keep-going prog.kcp
usage "vornc: --failed needs a file, not standard output" --table fine.csv --keep-going --failed - prog.kcp
"$vornc" --quiet --keep-going --failed "$work/no/such/dir/f.csv" --table fine.csv --output nodir.csv prog.kcp \
    >/dev/null 2>nodir.err
exit_is "failed table in a missing folder" $? 2
[ ! -e nodir.csv ] || { echo "a failed table that cannot be created still ran the batch"; failed=1; }
grep -q "f.csv" nodir.err || { echo "failed table in a missing folder: not reported"; failed=1; }

exit $failed
