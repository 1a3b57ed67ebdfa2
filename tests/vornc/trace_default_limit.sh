#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The default trace limit: 10000 traced lines, then one line saying so, and the run goes on.
#   trace_default_limit.sh VORNC PROGRAM
set -u
vornc=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$vornc" --trace "$program" >"$work/out" 2>"$work/err" || { echo "exit code $?"; exit 1; }
traced=$(grep -c '^[0-9]*: ' "$work/err")
[ "$traced" = 10000 ] || { echo "$traced traced lines, expected 10000"; exit 1; }
[ "$(tail -2 "$work/err")" = $'trace: stopped after 10000 lines, the run goes on\nstatus: ready' ] ||
    { echo "ends with:"; tail -3 "$work/err"; exit 1; }
[ "$(cat "$work/out")" = 20000 ] || { echo "printed $(cat "$work/out")"; exit 1; }
