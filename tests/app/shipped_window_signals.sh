#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped window ignores SIGXFSZ, so a save beyond the file-size limit fails with "File too
# large" in the error box instead of killing the window with its unsaved edits. The window runs
# offscreen as a process of its own; its signal mask is read from /proc once it has started.
#   shipped_window_signals.sh VORN
set -u
work=$(mktemp -d /tmp/vorn-signals.XXXXXX)
trap 'kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# A copy of its own, so that the window-state file beside it lands in the scratch folder.
cp "$1" "$work/vorn"
# Started with the default action, whatever this shell inherited, so the window's own setting shows.
QT_QPA_PLATFORM=offscreen perl -e '$SIG{XFSZ} = "DEFAULT"; exec @ARGV or die' "$work/vorn" >"$work/log" 2>&1 &
pid=$!
xfsz_bit=$((1 << (25 - 1)))  # SIGXFSZ is 25 on Linux
for _ in $(seq 100); do
    ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    if [ -n "$ignored" ] && (( 16#$ignored & xfsz_bit )); then
        echo "SIGXFSZ is ignored"
        exit 0
    fi
    sleep 0.1
done
echo "the window does not ignore SIGXFSZ (SigIgn: ${ignored:-none})"
cat "$work/log"
exit 1
