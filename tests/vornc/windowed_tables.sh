#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A table file streamed into an output file is read in bounded windows, each cut by its quotes and run
# by the workers; where a window cannot be cut, the rest streams as a pipe does (stdin always
# streams: the pipes here are cat's). Either way the outcome is a pipe's: the same table, printed lines, messages, exit code and failed records. The
# tables span several windows, with what matters placed past the first.
#   windowed_tables.sh VORNC
# Under the sanitizers (VORN_SANITIZED=1), whose vornc runs many times slower, the tables are about
# half as long, still several windows each, and run by three workers only.
set -u
vornc=$1
if [ "${VORN_SANITIZED:-0}" = 1 ]; then
    records=160000 worker_counts="3"
else
    records=300000 worker_counts="1 3 8"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
cd "$work"

# MODE decides what a record far into the table holds: an ordinary quote inside a field ("stray"),
# one more field ("ragged"), a Ctrl+Z ("ctrlz"), a value that is not a number, whose run fails
# ("bad"); every 7th record holds a quoted delimiter and line breaks, with doubled quotes ("quoted").
# Records from AT on hold it; "bad2" fails at two records, for --keep-going.
generate() {  # MODE AT
    awk -v mode="$1" -v at="$2" -v records="$records" 'BEGIN {
        printf "id,a,b,kind,result\r\n"
        for (i = 1; i <= records; i++) {
            kind = (i % 3 ? "plain" : "odd"); a = (i * 7) % 1000 / 4; extra = ""
            if (mode == "quoted" && i % 7 == 0) kind = "\"odd, \r\n\"\"" i "\"\"\nend\""
            if (mode == "stray" && i == at) kind = "say \"hi\""
            if (mode == "ragged" && i == at) extra = ",more,fields"
            if (mode == "ctrlz" && i == at) kind = "cut\032"
            if ((mode == "bad" || mode == "bad2") && i == at) a = "x1"
            if (mode == "bad2" && i == at + int(records * 0.3) + 1) a = "y2"
            printf "r%d,%s,%d,%s,\"\"%s\r\n", i, a, i % 13, kind, extra
        }
    }'
}
printf '%s\r\n' 'v get a' 'w get b' 'r := v*w+1/3' 'r set result' 'if w > 0 then done' 'if v < 249 then done' \
    'print r' 'label done' >prog.kcp

same() {  # NAME FILE1 FILE2
    if ! cmp -s "$2" "$3"; then
        echo "$1: $2 and $3 differ"; cmp "$2" "$3" | head -3; failed=1
    fi
}
exit_is() {  # NAME ACTUAL EXPECTED
    if [ "$2" != "$3" ]; then echo "$1: exit code $2, expected $3"; failed=1; fi
}

check() {  # NAME TABLE EXPECTED_EXIT [OPTIONS...]
    local name=$1 table=$2 expected=$3 jobs rc
    shift 3
    for jobs in $worker_counts; do
        rm -f piped.csv filed.csv
        cat "$table" | "$vornc" --jobs $jobs "$@" --table - --output piped.csv prog.kcp >piped.out 2>piped.err
        exit_is "$name, jobs $jobs, piped" $? "$expected"
        "$vornc" --jobs $jobs "$@" --table "$table" --output filed.csv prog.kcp >filed.out 2>filed.err
        rc=$?
        exit_is "$name, jobs $jobs" $rc "$expected"
        if [ "$expected" = 1 ]; then
            [ -e filed.csv ] && { echo "$name, jobs $jobs: an output file after a failure"; failed=1; }
        else
            same "$name, jobs $jobs: table" piped.csv filed.csv
        fi
        same "$name, jobs $jobs: printed lines" piped.out filed.out
        same "$name, jobs $jobs: messages" piped.err filed.err
        # Onto stdout: the records before a failure go out too.
        cat "$table" | "$vornc" --jobs $jobs "$@" --table - --output - prog.kcp >piped.csv 2>/dev/null
        "$vornc" --jobs $jobs "$@" --table "$table" --output - prog.kcp >filed.csv 2>/dev/null
        same "$name, jobs $jobs, onto stdout: table" piped.csv filed.csv
    done
}

generate plain 0 >plain.csv
check "plain table" plain.csv 0
generate quoted 0 >quoted.csv
check "quoted line breaks" quoted.csv 0
# Past the first window: the rest streams, from the record the windows reached.
for mode in stray ragged ctrlz; do
    generate $mode $((records * 14 / 15)) >$mode.csv
    check "$mode late" $mode.csv 0
done
generate stray 10 >stray_early.csv
check "stray early" stray_early.csv 0
generate bad $((records * 13 / 15)) >bad.csv
check "a failing record late" bad.csv 1
generate bad2 $((records / 2)) >bad2.csv
# --keep-going: the failed records in a table of their own, whose name the messages give.
keep() {
    local jobs
    for jobs in $worker_counts; do
        rm -f piped_failed.csv filed_failed.csv piped.csv filed.csv
        cat bad2.csv | "$vornc" --jobs $jobs --keep-going --failed piped_failed.csv --table - --output piped.csv \
            prog.kcp >piped.out 2>piped.err
        exit_is "keep going, jobs $jobs, piped" $? 1
        "$vornc" --jobs $jobs --keep-going --failed filed_failed.csv --table bad2.csv --output filed.csv prog.kcp \
            >filed.out 2>filed.err
        exit_is "keep going, jobs $jobs" $? 1
        same "keep going, jobs $jobs: table" piped.csv filed.csv
        same "keep going, jobs $jobs: failed records" piped_failed.csv filed_failed.csv
        same "keep going, jobs $jobs: printed lines" piped.out filed.out
        sed 's/piped_failed/failed/' piped.err >piped_named.err
        sed 's/filed_failed/failed/' filed.err >filed_named.err
        same "keep going, jobs $jobs: messages" piped_named.err filed_named.err
    done
}
keep
# An output file that a failure leaves keeps its old content.
printf 'old\r\n' >kept.csv
"$vornc" --jobs 4 --table bad.csv --output kept.csv prog.kcp >/dev/null 2>&1
[ "$(cat kept.csv)" = $'old\r' ] || { echo "a failure late in the table changed the output file"; failed=1; }
exit $failed
