#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --jobs and streamed tables give what one worker gives: the same table, the same printed lines in
# record order, the same messages and exit code; and GNU parallel's pieces join into the same table.
# The tables are generated, larger than one streamed round of several workers.
#   batch_equivalence.sh VORNC
set -u
vornc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
cd "$work"

# RECORDS records with fields id, a, b, kind and an empty result; DELIMITER between fields; the
# record BAD (0: none) holds a value that is not a number.
generate() {
    awk -v n="$1" -v d="$2" -v bad="$3" 'BEGIN {
        printf "id%sa%sb%skind%sresult\r\n", d, d, d, d
        for (i = 1; i <= n; i++)
            printf "r%d%s%s%s%d%s%s%s\"\"\r\n", i, d, (i == bad ? "x1" : (i * 7) % 1000 / 4), d, i % 13, d,
                   (i % 3 ? "plain" : "odd"), d
    }'
}

# Each record on its own: a branch, a loop, a print for every 13th record.
printf '%s\r\n' 'v get a' 'w get b' 's := 0' 'k := 0' 'repeat' 'inc k' 's := s+v/k' 'until k >= w' \
    'if s > 500 then big' 'r := s' 'goto store' 'label big' 'r := -s' 'label store' 'r set result' \
    'if w > 0 then done' 'print r' 'label done' >prog.kcp
# The same with a syntax error on the records where a is above 240.
sed 's/^label big\r$/label big\r\nz := v+\r/' prog.kcp >syntax.kcp
sed -i 's/^if s > 500 then big\r$/if v > 240 then big\r/' syntax.kcp

same() {  # NAME FILE1 FILE2
    if ! cmp -s "$2" "$3"; then
        echo "$1: $2 and $3 differ"; diff <(head -c 2000 "$2") <(head -c 2000 "$3") | head -10; failed=1
    fi
}
exit_is() {  # NAME ACTUAL EXPECTED
    if [ "$2" != "$3" ]; then echo "$1: exit code $2, expected $3"; failed=1; fi
}

run_cases() {  # TABLE PROGRAM EXPECTED_EXIT
    local table=$1 program=$2 expected=$3 rc
    rm -f ref.csv
    "$vornc" --table "$table" --output ref.csv "$program" >ref.out 2>ref.err
    exit_is "$table jobs 1" $? "$expected"
    "$vornc" --table "$table" "$program" >ref_stdout.csv 2>ref_stdout.err
    exit_is "$table jobs 1 to stdout" $? "$expected"
    for jobs in 2 3 0; do
        rm -f out.csv
        "$vornc" --jobs $jobs --table "$table" --output out.csv "$program" >out.out 2>out.err
        exit_is "$table jobs $jobs" $? "$expected"
        if [ "$expected" = 1 ]; then
            [ -e out.csv ] && { echo "$table jobs $jobs: an output file after a failure"; failed=1; }
        else
            same "$table jobs $jobs: table" ref.csv out.csv
        fi
        same "$table jobs $jobs: printed lines" ref.out out.out
        same "$table jobs $jobs: messages" ref.err out.err
        [ $jobs = 3 ] || continue
        "$vornc" --jobs=$jobs --table "$table" "$program" >out_stdout.csv 2>out_stdout.err
        exit_is "$table jobs $jobs to stdout" $? "$expected"
        same "$table jobs $jobs to stdout: table" ref_stdout.csv out_stdout.csv
        same "$table jobs $jobs to stdout: lines" ref_stdout.err out_stdout.err
    done
    # Streamed: the same lines; the same table, or after a failure the records before it.
    "$vornc" --table - --output - "$program" <"$table" >stream.csv 2>stream.err
    exit_is "$table streamed" $? "$expected"
    same "$table streamed: lines" ref_stdout.err stream.err
    [ "$expected" != 1 ] && same "$table streamed: table" ref_stdout.csv stream.csv
    for jobs in 2 4; do
        "$vornc" --jobs $jobs --table - --output - "$program" <"$table" >out.csv 2>out.err
        exit_is "$table streamed, jobs $jobs" $? "$expected"
        same "$table streamed, jobs $jobs: table" stream.csv out.csv
        same "$table streamed, jobs $jobs: lines" stream.err out.err
    done
    "$vornc" --jobs 4 --table "$table" --output - "$program" >out.csv 2>out.err
    same "$table from a file, streamed, jobs 4: table" stream.csv out.csv
}

# A whole table file with --jobs is cut into blocks by a count of its quotes; tables whose quotes
# the count cannot account for are read in one pass. Either way: one worker's table, lines and code.
same_as_one_worker() {  # NAME TABLE PROGRAM
    local name=$1 table=$2 program=$3 rc jobs
    rm -f ref.csv
    "$vornc" --table "$table" --output ref.csv "$program" >ref.out 2>ref.err
    rc=$?
    "$vornc" --table "$table" "$program" >ref_stdout.csv 2>ref_stdout.err
    for jobs in 2 5 0; do
        rm -f out.csv
        "$vornc" --jobs $jobs --table "$table" --output out.csv "$program" >out.out 2>out.err
        exit_is "$name, jobs $jobs" $? $rc
        if [ -e ref.csv ]; then same "$name, jobs $jobs: table" ref.csv out.csv; fi
        same "$name, jobs $jobs: printed lines" ref.out out.out
        same "$name, jobs $jobs: messages" ref.err out.err
        "$vornc" --jobs $jobs --table "$table" "$program" >out_stdout.csv 2>out_stdout.err
        same "$name, jobs $jobs to stdout: table" ref_stdout.csv out_stdout.csv
        same "$name, jobs $jobs to stdout: lines" ref_stdout.err out_stdout.err
    done
}
# MODE decides what some records hold: quoted delimiters, line breaks and doubled quotes ("quoted");
# an empty record at 16000, whose run fails ("blank"); an ordinary quote inside a field at record 9000 ("stray"); one more field at
# record 15000 ("ragged"); field names and texts with semicolons, which the table file then quotes
# ("careful"); a Ctrl+Z, which ends the text, at record 11000 ("ctrlz"); semicolons between the
# fields, quoted line breaks after them and a stray quote, so the lines are found in one pass with
# the semicolon ("semistray"); the same without the stray quote ("semiquoted").
generate_mode() {  # MODE
    awk -v mode="$1" 'BEGIN {
        d = (mode ~ /^semi/ ? ";" : ",")
        if (mode == "careful") printf "\"i;d;x;y;z;w\",a,b,kind,result\r\n"
        else printf "id%sa%sb%skind%sresult\r\n", d, d, d, d
        for (i = 1; i <= 17011; i++) {
            id = "r" i; kind = (i % 3 ? "plain" : "odd"); extra = ""
            if (mode == "quoted" && i % 7 == 0) kind = "\"odd, \r\n\"\"" i "\"\"\nend\""
            if (mode == "blank" && i == 16000) printf "\r\n"
            if (mode == "stray" && i == 9000) kind = "say \"hi\""
            if (mode == "ragged" && i == 15000) extra = ",more"
            if (mode == "careful") id = "\"r" i ";s;t;u;v;w\""
            if (mode == "ctrlz" && i == 11000) kind = "cut\032"
            if (mode ~ /^semi/ && i % 5 == 0) kind = "\"odd;\r\n\r\n" i "\""
            if (mode == "semistray" && i == 3) kind = "say \"hi\""
            printf "%s%s%s%s%d%s%s%s\"\"%s\r\n", id, d, (i * 7) % 1000 / 4, d, i % 13, d, kind, d, extra
        }
    }'
}
for mode in quoted blank stray ragged careful ctrlz semistray semiquoted; do
    generate_mode $mode >$mode.csv
    same_as_one_worker "$mode table" $mode.csv prog.kcp
    # Streamed, the lines are found with the table's own delimiter too, and the form of the file is
    # the one the first rows decide (one worker streamed still decides it per chunk).
    case $mode in quoted | semiquoted | stray) streamed_jobs="1 2 4" ;; careful) streamed_jobs="2 4" ;; *) continue ;; esac
    for jobs in $streamed_jobs; do
        "$vornc" --jobs $jobs --table - --output - prog.kcp <$mode.csv >out.csv 2>out.err
        exit_is "$mode table streamed, jobs $jobs" $? 0
        same "$mode table streamed, jobs $jobs: table" ref_stdout.csv out.csv
        same "$mode table streamed, jobs $jobs: lines" ref_stdout.err out.err
    done
done
# Layouts as producers write them, with a header holding blanks that GET finds without them: comma
# and LF; semicolons after a byte-order mark with empty cells written as nothing;
# tabs; every cell quoted, LF; line breaks inside quotes; quoted semicolons.
generate_layout() {  # LAYOUT
    awk -v layout="$1" 'BEGIN {
        d = ","; e = "\r\n"; q = ""; head = ""
        if (layout == "lf" || layout == "quoteall" || layout == "lfquoted") e = "\n"
        if (layout == "semibom" || layout == "semiquoted2") d = ";"
        if (layout == "semibom") head = "\357\273\277"
        if (layout == "tab") d = "\t"
        if (layout == "quoteall") q = "\""
        printf "%s%sid%s%s%sUnit Price%s%s%sQty %s%s%snote%s%s", head, q, q, d, q, q, d, q, q, d, q, q, e
        for (i = 1; i <= 17011; i++) {
            price = (i * 7) % 1000 / 4; note = "n" i
            if (layout == "semibom") note = ""
            if (layout == "lfquoted" && i % 5 == 0) note = "\"line\n" i "\""
            if (layout == "semiquoted2" && i % 3 == 1) note = "\"x;" i "\""
            printf "%sr%d%s%s%s%s%s%s%s%d%s%s%s%s%s%s", q, i, q, d, q, price, q, d, q, i % 13, q, d, q, note, q, e
        }
    }'
}
printf '%s\r\n' 'v get Unit Price' 'w get qty' 'r := v*w' 'if v > 240 then done' 'r set Unit Price' 'label done' >layout.kcp
for layout in lf semibom tab quoteall lfquoted semiquoted2; do
    generate_layout $layout >layout_$layout.csv
    "$vornc" --record layout_$layout.csv --row 2 layout.kcp >/dev/null 2>layout.err ||
        { echo "layout $layout: $(head -c 300 layout.err)"; failed=1; }
    same_as_one_worker "layout $layout" layout_$layout.csv layout.kcp
    for jobs in 1 4; do
        "$vornc" --jobs $jobs --table - --output - layout.kcp <layout_$layout.csv >out.csv 2>out.err
        same "layout $layout streamed, jobs $jobs: table" ref_stdout.csv out.csv
        same "layout $layout streamed, jobs $jobs: lines" ref_stdout.err out.err
    done
done
# An empty program gives each layout back byte for byte, whichever way the batch runs, and a later
# piece the bytes after its header line; the program above changes only the records it sets.
: >empty.kcp
for layout in lf semibom tab quoteall lfquoted semiquoted2; do
    table=layout_$layout.csv
    tail -n +2 $table >records_$layout.csv
    for way in "--table $table" "--jobs 4 --table $table" "--table $table --output out.csv" \
        "--jobs 4 --table $table --output out.csv" "--jobs 4 --table $table --output -"; do
        rm -f out.csv
        if [ "${way%out.csv}" != "$way" ]; then "$vornc" $way empty.kcp 2>/dev/null; else "$vornc" $way empty.kcp >out.csv 2>/dev/null; fi
        same "layout $layout, $way, empty program" $table out.csv
    done
    for jobs in 1 4; do
        "$vornc" --jobs $jobs --table - --output - empty.kcp <$table >out.csv 2>/dev/null
        same "layout $layout streamed, jobs $jobs, empty program" $table out.csv
        "$vornc" --jobs $jobs --part 2 --table - --output - empty.kcp <$table >out.csv 2>/dev/null
        same "layout $layout as a later piece, jobs $jobs, empty program" records_$layout.csv out.csv
    done
    # The records whose price the program leaves (above 240, 0, or times a quantity of 1) keep their
    # bytes; the others change.
    [ $layout = lfquoted ] && continue
    "$vornc" --jobs 4 --table $table --output - layout.kcp >out.csv 2>/dev/null
    awk -v d="$(case $layout in semi*) echo ';' ;; tab) printf '\t' ;; *) echo ',' ;; esac)" '
        NR == FNR { line[FNR] = $0; next }
        FNR > 1 {
            split(line[FNR], f, d); price = f[2]; qty = f[3]; gsub(/"/, "", price); gsub(/"/, "", qty)
            if ((price + 0 > 240 || qty + 0 == 1 || price + 0 == 0) != ($0 == line[FNR])) { print FILENAME ": record " FNR - 1 " kept wrongly"; bad = 1; exit }
        }
        END { exit bad }' $table out.csv || failed=1
done
# A CR LF split between two reads of a stream (the CR the last byte of the first 64 KiB) stays
# one line end.
awk 'BEGIN { printf "id,"; for (i = 3; i < 65535; i++) printf "x"; printf "\r\n";
             for (i = 1; i <= 5000; i++) printf "%d,a\r\n", i }' >split_crlf.csv
for jobs in 1 3; do
    "$vornc" --jobs $jobs --table - --output - empty.kcp <split_crlf.csv >out.csv 2>/dev/null
    same "a CR LF split between reads, jobs $jobs" split_crlf.csv out.csv
done

# A table named as a file that is a pipe is read in one pass, then cut the same way.
"$vornc" --table quoted.csv --output ref.csv prog.kcp >/dev/null 2>&1
"$vornc" --jobs 4 --table <(cat quoted.csv) --output out.csv prog.kcp >/dev/null 2>&1
exit_is "a pipe named as the table" $? 0
same "a pipe named as the table" ref.csv out.csv
"$vornc" --jobs 3 --table careful.csv --output careful_out.csv prog.kcp >/dev/null 2>&1
head -c 30 careful_out.csv | grep -q '^"i;d;x;y;z;w",a,b' || { echo "careful table: header not quoted"; failed=1; }

generate 17011 , 0 >plain.csv
generate 17011 ';' 0 >semicolons.csv
generate 17011 , 12000 >failing.csv
run_cases plain.csv prog.kcp 0
run_cases semicolons.csv prog.kcp 0
run_cases failing.csv prog.kcp 1
run_cases plain.csv syntax.kcp 3
grep -q 'Syntax Error' ref.err || { echo "syntax.kcp reported no syntax error"; failed=1; }
# The failing record's place is named, and the streamed table holds the header and the records before it.
"$vornc" --jobs 4 --table - --output - prog.kcp <failing.csv >out.csv 2>out.err
grep -q '^prog.kcp:1: row 12000: invalid field value in a: ' out.err || { echo "no line for row 12000"; failed=1; }
[ "$(wc -l <out.csv)" = 12000 ] || { echo "streamed table after a failure: $(wc -l <out.csv) lines"; failed=1; }

# Ctrl+C stops every worker of a cut table; the first row in record order is named, and no
# output file is written.
printf '%s\r\n' 'label top' 'inc n' 'goto top' >endless.kcp
rm -f out.csv
# The signal goes once the workers have run the endless loop for a while (half a second of CPU
# time), not after a fixed wait that a loaded machine may spend before the first record.
"$vornc" --jobs 3 --table plain.csv --output out.csv endless.kcp >out.out 2>out.err &
pid=$!
for _ in $(seq 600); do
    ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
    [ "${ticks:-0}" -ge 50 ] && break
    sleep 0.05
done
kill -INT "$pid"
(sleep 20; kill -KILL "$pid" 2>/dev/null) &
killer=$!
wait "$pid"
exit_is "Ctrl+C of a cut table" $? 130
kill "$killer" 2>/dev/null
[ "$(cat out.err)" = "row 1: stopped" ] || { echo "Ctrl+C of a cut table: $(head -c 300 out.err)"; failed=1; }
[ -e out.csv ] && { echo "Ctrl+C of a cut table: an output file"; failed=1; }

# Records that depend on each other: every block starts with fresh variables, so the same command
# gives the same table whichever worker took which block, and the count starts again in each block.
printf '%s\r\n' 'inc n' 'n set result' >counting.kcp
for jobs in 4 15; do
    for round in 1 2 3; do
        "$vornc" --jobs $jobs --table plain.csv --output counted$round.csv counting.kcp >/dev/null 2>&1
        exit_is "counting jobs $jobs" $? 0
    done
    same "counting jobs $jobs, first and second run" counted1.csv counted2.csv
    same "counting jobs $jobs, first and third run" counted1.csv counted3.csv
    starts=$(tr -d '\r' <counted1.csv | grep -c ',1$')
    [ "$starts" -gt 1 ] || { echo "counting jobs $jobs: the count started $starts times"; failed=1; }
done

# GNU parallel spreads the streamed filter over processes; --part {#} leaves the header to the first.
if ! command -v parallel >/dev/null; then
    echo "GNU parallel is not installed (scripts/ensure-deps.sh installs it)"; exit 1
fi
"$vornc" --table plain.csv --output - prog.kcp >one.csv 2>/dev/null
# The command as a user writes it: each job learns its piece from PARALLEL_SEQ.
parallel --pipe --header 1 -N 10000 --keep-order "$vornc" --table - --output - prog.kcp \
    <plain.csv >spread.csv 2>/dev/null
same "GNU parallel, pieces from PARALLEL_SEQ" one.csv spread.csv
# Without --keep-order the pieces come as they finish: the same lines, the header line once.
parallel --pipe --header 1 -N 1000 "$vornc" --table - --output - prog.kcp <plain.csv >spread.csv 2>/dev/null
sort one.csv >one.sorted
sort spread.csv >spread.sorted
same "GNU parallel, unordered" one.sorted spread.sorted
parallel --pipe --header 1 -N 10000 --keep-order "$vornc" --part '{#}' --table - --output - prog.kcp \
    <plain.csv >spread.csv 2>/dev/null
same "GNU parallel" one.csv spread.csv
parallel --pipe --header 1 -N 3000 --keep-order "$vornc" --jobs 2 --part '{#}' --table - --output - prog.kcp \
    <semicolons.csv >spread.csv 2>/dev/null
"$vornc" --table semicolons.csv --output - prog.kcp >one.csv 2>/dev/null
same "GNU parallel, semicolons" one.csv spread.csv
# A semicolon table whose pieces begin with a record that misleads the two-line rule of the piece's
# own first lines: an empty first field ("first"), or two semicolons side by side ("middle"). Each
# piece decides its delimiter on its own, by the header line the table shares, and the pieces join
# into the table one process gives (they used to come out unsplit).
for mode in first middle; do
    awk -v mode=$mode 'BEGIN {
        printf "id;a;b;kind;result\r\n"
        for (i = 1; i <= 5000; i++) {
            id = "r" i; kind = (i % 3 ? "plain" : "odd")
            if (i % 1000 == 1 && i > 1) { if (mode == "first") id = ""; else kind = "" }
            printf "%s;%s;%d;%s;\"\"\r\n", id, (i * 7) % 1000 / 4, i % 13, kind
        }
    }' >pieces_$mode.csv
    "$vornc" --table pieces_$mode.csv --output - prog.kcp >one.csv 2>one.err
    exit_is "pieces led by an empty field ($mode), one process" $? 0
    for jobs in 1 2; do
        parallel --pipe --header 1 -N 1000 --keep-order "$vornc" --jobs $jobs --table - --output - prog.kcp \
            <pieces_$mode.csv >spread.csv 2>spread.err
        exit_is "pieces led by an empty field ($mode), GNU parallel, jobs $jobs" $? 0
        same "pieces led by an empty field ($mode), GNU parallel, jobs $jobs" one.csv spread.csv
    done
done
exit $failed
