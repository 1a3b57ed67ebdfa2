#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line as a table of cases, each run against the built vornc: every option form, every
# exit code and every kind of message line.
#   option_cases.sh VORNC VERSION
# A case: NAME EXIT STDIN STDOUT STDERR -- ARGS...  STDIN is a file or "" (nothing); STDOUT and
# STDERR are the exact texts, or "~TEXT" for a text that must occur, or "*" for any.
set -u
vornc=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

check() {
    local name=$1 what=$2 expected=$3 actual=$4
    [ "$expected" = "*" ] && return 0
    if [ "${expected:0:1}" = "~" ]; then
        [[ "$actual" == *"${expected:1}"* ]] && return 0
    elif [ "$actual" = "$expected" ]; then
        return 0
    fi
    printf '%s: %s differs\n--- expected\n%s\n--- actual\n%s\n' "$name" "$what" "$expected" "$actual"
    return 1
}

case_() {
    local name=$1 exit_code=$2 input=$3 out=$4 err=$5
    shift 6
    [ -n "$input" ] || input=/dev/null
    "$vornc" "$@" <"$input" >"$work/out" 2>"$work/err"
    local actual=$?
    local ok=0
    # $(...) drops the final line end; the expected texts are written without it too.
    if [ "$actual" != "$exit_code" ]; then
        echo "$name: exit code $actual, expected $exit_code"; ok=1
    fi
    check "$name" stdout "$out" "$(cat "$work/out")" || ok=1
    check "$name" stderr "$err" "$(cat "$work/err")" || ok=1
    [ $ok = 0 ] || failed=1
}

P=programs T=table_cases
TRY="Try 'vornc --help'."
LOOP=$(cat $P/loop.out)
TOTALS=$(cat $T/prices_totals.csv)

# Option forms: any order, --opt value and --opt=value, --, "-" for stdin.
case_ var_before_eval        0 "" $'2'     "" -- --var X=1 --eval 'X+1'
case_ var_after_eval         0 "" $'2'     "" -- --eval 'X+1' --var X=1
case_ equals_forms           0 "" $'3'     "" -- --eval=X*2 --var=X=1.5
case_ eval_as_print          0 "" $'0.25'  "" -- --eval 1/4
# 363784/103836 reads 3.5034477445202 in extended precision, 3.50344774452021 as a double.
case_ eval_rounds_as_stored  0 "" $'3.50344774452021' "" -- --eval 363784/103836
case_ print_rounds_as_stored 0 $P/print_rounding.kcp $'3.50344774452021' "status: ready" -- -
case_ separator_for_eval     0 "" $'0,25'  "" -- --decimal-separator , --eval 1/4
case_ separator_in_eval_literal 0 "" $'1,5' "" -- --decimal-separator , --eval 1,5
case_ separator_eval_point_too 0 "" $'2,5'  "" -- --decimal-separator , --eval 1.5+1
case_ separator_equals_form  0 "" $'1,5'   "" -- --eval X --decimal-separator=, --var X=1,5
# --eval keeps its documented CLASS: MESSAGE form.
case_ eval_keeps_class_form  1 "" "" 'EZeroDivide: Floating point division by zero' -- --eval 1/0
case_ separator_for_program  0 $P/separator.in $'0,25\n0,5' "status: ready" -- $P/separator.kcp --decimal-separator ,
case_ version                0 "" "vornc $version" "" -- --version
case_ short_help             0 "" "~Usage:" "" -- -h
case_ long_help              0 "" "~Exit codes:" "" -- --help
case_ help_names_the_locale  0 "" "~the locale decides" "" -- --help
case_ program_after_dashes   0 "" "$LOOP" "status: ready" -- -- $P/loop.kcp
case_ program_from_stdin     0 $P/loop.kcp "$LOOP" "status: ready" -- -
case_ table_option_last      0 "" "$TOTALS" $'6\n6\n2.5' -- $T/total.kcp --table $T/prices.csv
case_ table_from_stdin       0 $T/prices.csv "$TOTALS" "*" -- --table - $T/total.kcp
case_ table_equals_form      0 "" "$TOTALS" "*" -- --table=$T/prices.csv --output=- $T/total.kcp
case_ record_from_stdin      0 $T/prices.csv "2.5" "~total=2.5" -- --row=3 --record - $T/total.kcp
case_ jobs_equals_form       0 "" "~item,price" "*" -- --jobs=2 --table $T/prices.csv $T/total.kcp
# Tables without records give the file back as it was, whichever way they are run.
HEADER_ALONE=$(cat $T/header_alone.csv)
EMPTY_TABLE=""
for jobs in 1 3; do
    case_ header_alone_jobs_$jobs          0 "" "$HEADER_ALONE" "" -- --jobs $jobs --table $T/header_alone.csv $T/fails.kcp
    case_ header_alone_streamed_jobs_$jobs 0 $T/header_alone.csv "$HEADER_ALONE" "" -- --jobs $jobs --table - $T/fails.kcp
    case_ empty_table_jobs_$jobs           0 "" "$EMPTY_TABLE" "" -- --jobs $jobs --table /dev/null $T/fails.kcp
    case_ empty_table_streamed_jobs_$jobs  0 "" "$EMPTY_TABLE" "" -- --jobs $jobs --table - --output - $T/fails.kcp
done

# GNU parallel's job number (PARALLEL_SEQ) makes a filter from stdin to stdout a piece of one table:
# only piece 1 writes the header line. --part wins, a table or output named as a file is no piece,
# and a value that is not a positive whole number is ignored.
ROWS=$(tail -n +2 $T/prices_totals.csv)
PARALLEL_SEQ=2 case_ seq_later_piece        0 $T/prices.csv "$ROWS" "*" -- --table - --output - $T/total.kcp
PARALLEL_SEQ=7 case_ seq_later_piece_stdout 0 $T/prices.csv "$ROWS" "*" -- --table - $T/total.kcp
# Two workers do not carry the counter "seq" over: the rows are those that --part 2 gives.
JOB_ROWS=$("$vornc" --jobs 2 --part 2 --table - --output - $T/total.kcp <$T/prices.csv 2>/dev/null)
PARALLEL_SEQ=2 case_ seq_later_piece_jobs   0 $T/prices.csv "$JOB_ROWS" "*" -- --jobs 2 --table - --output - $T/total.kcp
PARALLEL_SEQ=1 case_ seq_first_piece        0 $T/prices.csv "$TOTALS" "*" -- --table - --output - $T/total.kcp
PARALLEL_SEQ=2 case_ seq_part_wins          0 $T/prices.csv "$TOTALS" "*" -- --part 1 --table - --output - $T/total.kcp
PARALLEL_SEQ=1 case_ seq_part_wins_later    0 $T/prices.csv "$ROWS" "*" -- --part 2 --table - --output - $T/total.kcp
PARALLEL_SEQ=2 case_ seq_table_file         0 "" "$TOTALS" "*" -- --table $T/prices.csv --output - $T/total.kcp
PARALLEL_SEQ=2 case_ seq_output_file        0 $T/prices.csv "*" "*" -- --table - --output "$work/piece.csv" $T/total.kcp
check seq_output_file_table table "$TOTALS" "$(cat "$work/piece.csv")" || failed=1
for sequence in 0 -2 +2 " 2" 2x abc ""; do
    PARALLEL_SEQ=$sequence case_ "seq_ignored_'$sequence'" 0 $T/prices.csv "$TOTALS" "*" -- --table - --output - $T/total.kcp
done

# Exit 1 and the line of the failing statement, before the status line.
case_ failing_statement      1 "" "" $'programs/fresh_page.kcp:1: Set Error: no record is on the record page (give --record TABLE or --table TABLE)\nstatus: Set Error' -- $P/fresh_page.kcp
case_ stdin_is_named         1 $P/fresh_page.kcp "" $'<stdin>:1: Set Error: no record is on the record page (give --record TABLE or --table TABLE)\nstatus: Set Error' -- -
case_ failing_row            1 "" "" $'6\ntable_cases/total.kcp:1: row 2: invalid field value in price: "abc" is not a number (the decimal separator is ".")\nrow 2: status: invalid field value in price' -- --table $T/bad_price.csv $T/total.kcp
case_ end_of_input           1 "" "" $'../../examples/converter.kcp:3: end of input\nstatus: end of input' -- ../../examples/converter.kcp
case_ eval_error_on_stderr   1 "" "" "EZeroDivide: Floating point division by zero" -- --eval 1/0

# A loop's line that fails after many executions is reported at its own line, as on its first.
printf 'repeat\r\ninc k\r\ny := 1/(4-k)\r\nprint y\r\nuntil k >= 9\r\n' >"$work/assign_fails.kcp"
printf 'x := 1\r\nrepeat\r\ninc k\r\nx := x*1E30\r\nuntil k >= 99\r\n' >"$work/assign_overflows.kcp"
printf 'repeat\r\ninc k\r\nuntil k >= 2000+1/(1500-k)\r\nprint k\r\n' >"$work/right_side_fails.kcp"
printf 'repeat\r\ninc k\r\nuntil 1/(1500-k) > 5\r\nprint k\r\n' >"$work/left_side_fails.kcp"
case_ loop_assignment_fails  1 "" $'0.333333333333333\n0.5\n1' "$work/assign_fails.kcp:3: Assign Error: division by zero"$'\n'"status: Assign Error" -- "$work/assign_fails.kcp"
case_ loop_assignment_overflows 1 "" "" "$work/assign_overflows.kcp:4: Assign Error: the result lies beyond the range of numbers"$'\n'"status: Assign Error" -- "$work/assign_overflows.kcp"
case_ loop_right_side_fails  1 "" "" "$work/right_side_fails.kcp:3: comparison error: division by zero"$'\n'"status: comparison error" -- "$work/right_side_fails.kcp"
case_ loop_left_side_fails   1 "" "" "$work/left_side_fails.kcp:3: comparison error: division by zero"$'\n'"status: comparison error" -- "$work/left_side_fails.kcp"

# Exit 3: syntax errors on one line each, the run goes on and ends ready.
case_ syntax_error_goes_on   3 "" $'0\n10' $'programs/syntax_error.kcp:2: Syntax Error: "x+" at column 6 does not compile: the engine cannot read "x+"\nstatus: ready' -- $P/syntax_error.kcp
case_ control_char_shown     3 "" "0" $'programs/control_char.kcp:1: Syntax Error: "1+\\x01" at column 6 does not compile: the engine cannot read "1"\nstatus: ready' -- $P/control_char.kcp

# Exit 2: usage errors, one line and the hint; file errors.
case_ nothing_to_do          2 "" "" "vornc: nothing to do"$'\n'"$TRY" --
case_ unknown_long_option    2 "" "" "vornc: unknown option '--bogus'"$'\n'"$TRY" -- --bogus $P/loop.kcp
case_ unknown_short_option   2 "" "" "vornc: unknown option '-x'"$'\n'"$TRY" -- -x
case_ missing_value          2 "" "" "vornc: --table needs a value"$'\n'"$TRY" -- $P/loop.kcp --table
case_ value_not_taken        2 "" "" "vornc: unknown option '--version=2'"$'\n'"$TRY" -- --version=2
case_ var_without_eval       2 "" "" "vornc: --var goes with --eval"$'\n'"$TRY" -- --var X=1 $P/loop.kcp
case_ var_without_equals     2 "" "" "vornc: --var needs NAME=VALUE"$'\n'"$TRY" -- --eval 1 --var X
case_ eval_with_program      2 "" "" "vornc: --eval runs no program file ('$P/loop.kcp')"$'\n'"$TRY" -- --eval 1 $P/loop.kcp
case_ two_programs           2 "" "" "vornc: only one program file is run"$'\n'"$TRY" -- $P/loop.kcp $P/loop.kcp
case_ row_without_record     2 "" "" "vornc: --row goes with --record"$'\n'"$TRY" -- --row 2 $P/loop.kcp
case_ row_not_a_number       2 "" "" "vornc: --row needs a record number from 1"$'\n'"$TRY" -- --record $T/prices.csv --row 0 $T/total.kcp
case_ output_without_table   2 "" "" "vornc: --output goes with --table"$'\n'"$TRY" -- --output - $P/loop.kcp
case_ jobs_without_table     2 "" "" "vornc: --jobs goes with --table"$'\n'"$TRY" -- --jobs 2 $P/loop.kcp
case_ jobs_not_a_number      2 "" "" "~vornc: --jobs needs a number" -- --jobs x --table $T/prices.csv $T/total.kcp
case_ part_without_streaming 2 "" "" "vornc: --part goes with --table and --output -"$'\n'"$TRY" -- --part 2 --table $T/prices.csv $T/total.kcp
# A file name's control characters are escaped in the message, as in every other message.
case_ file_name_escaped       2 "" "" 'vornc: Cannot open file "p\x1B[2J.kcp". No such file or directory' -- $'p\e[2J.kcp'
case_ output_name_escaped     2 "" "*" 'vornc: Cannot create file "none/o\x1B]0;t\x07.csv". No such file or directory' -- --table table_cases/prices.csv --output $'none/o\e]0;t\a.csv' table_cases/total.kcp
case_ separator_too_long     2 "" "" "~vornc: --decimal-separator needs one" -- --decimal-separator ab --eval 1
case_ separator_a_digit      2 "" "" "~vornc: --decimal-separator needs one" -- --decimal-separator 7 --eval 1
case_ stdin_twice            2 "" "" "vornc: standard input holds either the program or the table, not both"$'\n'"$TRY" -- --table - -
case_ both_table_forms       2 "" "" "vornc: --record and --table are given once, not both"$'\n'"$TRY" -- --record a --table b $P/loop.kcp
case_ missing_program        2 "" "" "~vornc: Cannot open file" -- $P/no_such_program.kcp
case_ missing_table_jobs     2 "" "" "~vornc: Cannot open file" -- --jobs 4 --table $T/no_such_table.csv $T/total.kcp
case_ check_with_table       2 "" "" "vornc: --check goes with program files alone"$'\n'"$TRY" -- --check --table a $P/loop.kcp
case_ check_without_program  2 "" "" "vornc: --check needs a program file"$'\n'"$TRY" -- --check
case_ check_program_stdin    1 check_cases/traps.kcp "~<stdin>:1:3: warning: " "" -- --check -
case_ warnings_with_eval     2 "" "" "vornc: --warnings goes with a program run"$'\n'"$TRY" -- --warnings --eval 1

# Printed lines are gathered into blocks before they go out: more lines than a block holds, then a
# failure, with stdout and stderr in one file, still arrive complete and before the failure's lines.
printf 'i := 0\r\nrepeat\r\nprint i\r\ninc i\r\nuntil i >= 3000\r\ngoto nowhere\r\n' >"$work/many.kcp"
"$vornc" "$work/many.kcp" >"$work/both" 2>&1 </dev/null
expected_both="$(seq 0 2999)"$'\n'"$work/many.kcp:6: label nowhere not found"$'\n'"status: label nowhere not found"
check many_lines_then_failure "stdout and stderr" "$expected_both" "$(cat "$work/both")" || failed=1

# Printed lines of 1 to 17 bytes, short ones copied into the block in fixed pieces and longer ones
# in full, over several blocks: every byte arrives, in order.
printf 'i := 0\r\nthird := 1/3\r\nrepeat\r\ninc i\r\nprint i\r\nhalf := i + 0.5\r\nprint half\r\n%b' \
    'quarter := 0 - i - 0.25\r\nprint quarter\r\nwide := i * 100000000 + 0.5\r\nprint wide\r\nprint third\r\nuntil i >= 6000\r\n' \
    >"$work/lengths.kcp"
"$vornc" "$work/lengths.kcp" >"$work/lengths.out" 2>/dev/null </dev/null
awk 'BEGIN { for (i = 1; i <= 6000; i++) { print i; print i ".5"; print "-" i ".25"; print i "00000000.5"; print "0.333333333333333" } }' \
    >"$work/lengths.expected"
if ! cmp -s "$work/lengths.out" "$work/lengths.expected"; then
    echo "lines_of_every_length: stdout differs"; failed=1
fi

exit $failed
