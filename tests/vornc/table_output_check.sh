#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs vornc --table with --output into a fresh folder and compares the output file.
#   table_output_check.sh VORNC EXPECTED_EXIT EXPECTED_OUTPUT EXPECTED_STDOUT EXPECTED_STDERR PREVIOUS -- ARGS...
# ARGS name the output file as OUT. PREVIOUS, when not empty, is copied to OUT before the run; after a
# failing run OUT must still hold exactly it. An empty EXPECTED_* file name skips that comparison.
set -u
vornc=$1 expected_exit=$2 expected_output=$3 expected_stdout=$4 expected_stderr=$5 previous=$6
shift 7

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/OUT.csv"
[ -n "$previous" ] && cp "$previous" "$out"

args=()
for arg in "$@"; do
    if [ "$arg" = OUT ]; then args+=("$out"); else args+=("$arg"); fi
done
"$vornc" "${args[@]}" </dev/null >"$work/stdout" 2>"$work/stderr"
actual_exit=$?

failed=0
if [ "$actual_exit" != "$expected_exit" ]; then
    echo "exit code $actual_exit, expected $expected_exit"; failed=1
fi
if [ -n "$expected_output" ] && ! cmp -s "$out" "$expected_output"; then
    echo "output file differs:"; diff "$expected_output" "$out" | head -20; failed=1
fi
if [ -n "$expected_stdout" ] && ! cmp -s "$work/stdout" "$expected_stdout"; then
    echo "stdout differs:"; diff "$expected_stdout" "$work/stdout" | head -20; failed=1
fi
if [ -n "$expected_stderr" ] && ! cmp -s "$work/stderr" "$expected_stderr"; then
    echo "stderr differs:"; diff "$expected_stderr" "$work/stderr" | head -20; failed=1
fi
# Nothing but the output file may be left in the folder (no temporary file of the save).
leftover=$(ls -A "$work" | grep -v -x -e OUT.csv -e stdout -e stderr)
if [ -n "$leftover" ]; then
    echo "left in the folder: $leftover"; failed=1
fi
exit $failed
