#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --table over a terminal draws its progress bar on stderr and wipes it; --quiet and a stderr that
# is not a terminal show none. Runs vornc under a pseudo-terminal (script).
#   progress_on_terminal.sh VORNC PROGRAM TABLE
set -u
if ! command -v script >/dev/null; then
    echo "script is not installed: skipped"
    exit 0
fi
vornc=$1 program=$2 table=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

timeout 20 script -qec "'$vornc' --table '$table' --output '$work/out.csv' '$program'" /dev/null >"$work/tty"
grep -aq $'\r\[[#.]*\] [0-9]*/3 records  [0-9]*/s  left ' "$work/tty" || fail "no progress bar"
grep -aq '3/3 records' "$work/tty" || fail "the bar never reached the end"
# Wiped at the end: the last bytes take the bar off its line.
[ "$(tail -c 4 "$work/tty" | od -An -c | tr -d ' ')" = '\r033[K' ] || fail "the bar is not wiped at the end"

timeout 20 script -qec "'$vornc' --quiet --table '$table' --output '$work/out.csv' '$program'" /dev/null >"$work/quiet"
grep -aq 'records' "$work/quiet" && fail "--quiet shows a bar"
"$vornc" --table "$table" --output "$work/out.csv" "$program" >/dev/null 2>"$work/err" </dev/null
[ -s "$work/err" ] && fail "a bar on a stderr that is not a terminal"
# Under --keep-going the bar of --jobs counts the records failed so far (every 1000th from the
# 500th has an empty cell that GET cannot read).
awk 'BEGIN { printf "id,a,r\r\n"; for (i = 1; i <= 20000; i++) printf "%d,%s,\r\n", i, (i % 1000 == 500 ? "" : i) }' \
    >"$work/bad.csv"
printf 'v get a\r\nv set r\r\n' >"$work/bad.kcp"
timeout 20 script -qec "'$vornc' --keep-going --jobs 2 --table - --output - '$work/bad.kcp' <'$work/bad.csv' >/dev/null" \
    /dev/null >"$work/failing"
grep -aq $'\r [0-9]* records  [0-9]*/s  [1-9][0-9]* failed' "$work/failing" || fail "no count of failed records on the bar"
# The closing line starts its own line, or follows the wipe of a bar drawn on that line.
grep -aqE $'(^|\r\033\\[K)20 of 20000 records failed' "$work/failing" || fail "no closing line under the bar"
[ "$failed" = 0 ] || { printf 'terminal output was:\n'; od -c "$work/tty" | head -20; }
exit $failed
