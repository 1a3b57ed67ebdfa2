#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A 10 MB table opened in the window, edited, sorted and saved, stays within 2.5 bytes resident per
# byte of its file: a save that held the table's text and a second table beside it, or a read that
# kept its pieces, shows as some 4 bytes. The bound has a margin over today's figure (about 2.1).
# Usage: table_memory_bound.sh PROBE
set -euo pipefail
probe=$1
export QT_QPA_PLATFORM=offscreen
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export XDG_RUNTIME_DIR=$folder/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# 10 fields of numbers and short texts, some 40 bytes a record.
awk 'BEGIN {
  srand(11); print "id,name,price,count,code,flag,a,b,c,d\r"
  split("ab pear fig kiwi x", words, " ")
  for (size = 0; size < 10000000; ) {
    line = sprintf("%d,%s,%d.%02d,%d,K%d,%s,%d,%s,%d,%s\r", NR + size % 7, words[int(rand() * 5) + 1],
                   int(rand() * 999), int(rand() * 99), int(rand() * 500), int(rand() * 99999),
                   rand() < 0.5 ? "yes" : "no", int(rand() * 999), words[int(rand() * 5) + 1],
                   int(rand() * 99), words[int(rand() * 5) + 1])
    print line; size += length(line) + 1
  }
}' >"$folder/table.csv"
report=$("$probe" edit "$folder/table.csv" 2>/dev/null)
echo "$report"
awk '
  /^settled/ { if ($2 > 2.5) { print "opened: " $2 " bytes per byte"; bad = 1 } }
  /^after/ { for (i = 1; i <= NF; ++i) if ($i == "resident" && $(i + 1) > 2.5) { print $0; bad = 1 } }
  END { exit bad }' <<<"$report"
