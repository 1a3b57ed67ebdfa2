#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# INPUT's prompt goes to the terminal when stdin is one: runs vornc under a pseudo-terminal
# (script) and looks for both prompts, the printed value and the status line.
#   prompt_on_terminal.sh VORNC PROGRAM
set -u
if ! command -v script >/dev/null; then
    echo "script is not installed: skipped"
    exit 0
fi
output=$(printf '2.5\n4\n' | timeout 20 script -qec "'$1' '$2'" /dev/null | tr -d '\r')
failed=0
for expected in "Enter the width " "Enter the height " $'10\nstatus: ready'; do
    if [[ "$output" != *"$expected"* ]]; then
        echo "missing: $expected"
        failed=1
    fi
done
[ "$failed" = 0 ] || printf 'output was:\n%s\n' "$output"
exit $failed
