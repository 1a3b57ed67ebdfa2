#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs vornc once and compares its stdout, stderr and exit code with the expected ones.
#   run_vornc.sh VORNC EXPECTED_EXIT EXPECTED_STDOUT EXPECTED_STDERR STDIN INTERRUPT_AFTER -- ARGS...
# An empty EXPECTED_STDOUT or EXPECTED_STDERR file name skips that comparison; STDIN may be
# /dev/null; INTERRUPT_AFTER is 0 or the seconds after which Ctrl+C (SIGINT) is sent.
set -u
vornc=$1 expected_exit=$2 expected_stdout=$3 expected_stderr=$4 input=$5 interrupt_after=$6
shift 7

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$interrupt_after" != 0 ]; then
    timeout --foreground --preserve-status -s INT -k 20 "$interrupt_after" "$vornc" "$@" <"$input" >"$work/out" 2>"$work/err"
else
    "$vornc" "$@" <"$input" >"$work/out" 2>"$work/err"
fi
actual_exit=$?

failed=0
if [ "$actual_exit" != "$expected_exit" ]; then
    echo "exit code $actual_exit, expected $expected_exit"
    failed=1
fi
if [ -n "$expected_stdout" ] && ! cmp -s "$work/out" "$expected_stdout"; then
    echo "stdout differs:"; diff "$expected_stdout" "$work/out" | head -20
    failed=1
fi
if [ -n "$expected_stderr" ] && ! cmp -s "$work/err" "$expected_stderr"; then
    echo "stderr differs:"; diff "$expected_stderr" "$work/err" | head -20
    failed=1
fi
exit $failed
