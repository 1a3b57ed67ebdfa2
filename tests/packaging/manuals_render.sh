#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# manuals_render.sh PREFIX: the installed manual pages render with man and groff without a warning.
set -euo pipefail
prefix=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
export LC_ALL=C.UTF-8 MANWIDTH=80
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for page in vorn vornc; do
    file="$prefix/share/man/man1/$page.1.gz"
    text=$(man --warnings -l "$file" 2>"$err") || fail "man -l $page.1 failed"
    if [ -s "$err" ]; then fail "man -l $page.1: $(cat "$err")"; fi
    grep -q "^NAME" <<<"$text" || fail "$page.1 renders no NAME section"
    grep -q "^ *$page - " <<<"$text" || fail "$page.1 names another command"
    # groff with every warning on, also those man leaves off.
    zcat "$file" | groff -man -ww -z -Tutf8 2>"$err" || fail "groff $page.1 failed"
    if [ -s "$err" ]; then fail "groff -ww $page.1: $(cat "$err")"; fi
done
exit $failed
