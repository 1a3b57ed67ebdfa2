#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory per byte of a 10 MB table file opened in the window (File > Open's path, the grid
# painted), read into a record table alone, and in the window after an edit, a sort and a save: a
# narrow table (10 fields of numbers and short texts) and a wide one (1000 fields). Each figure is
# the median of RUNS processes.
# Usage: bench/app/table_memory.sh [BUILD_DIR] [RUNS]; runs headless (QT_QPA_PLATFORM=offscreen).
set -euo pipefail
build=${1:-build}
runs=${2:-5}
probe="$build/bench/app/bench_app_table_memory_probe"
[ -x "$probe" ] || { echo "no $probe: build the target bench_app_table_memory_probe first" >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
/usr/bin/python3 - "$folder" <<'PY'
import random, sys
random.seed(7)
words = ["apple", "pear", "quince", "fig", "plum", "cherry", "mango", "kiwi", "lime", "date"]
def write(path, header, record, target=10_000_000):
    lines = [header]
    size = len(header)
    while size < target:
        line = record()
        lines.append(line)
        size += len(line)
    open(path, "w", newline="").write("".join(lines))
count = iter(range(1, 10**9))
write(sys.argv[1] + "/narrow.csv", "id,name,price,count,date,code,note,city,weight,flag\r\n",
      lambda: f"{next(count)},{random.choice(words)},{random.randint(0, 99999) / 100},{random.randint(0, 500)},"
              f"2026-{random.randint(1, 12)}-{random.randint(1, 28)},K{random.randint(0, 999999)},"
              f"{random.choice(words)} x,{random.choice(words)}ville,{random.randint(0, 999)},"
              f"{random.choice(['yes', 'no'])}\r\n")
write(sys.argv[1] + "/wide.csv", ",".join(f"f{c}" for c in range(1000)) + "\r\n",
      lambda: ",".join(str(random.randint(0, 9999)) if c % 2 else random.choice(words) for c in range(1000)) + "\r\n")
PY
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# "window" and "table" open the file; "edit" opens it in the window, then edits a cell, sorts, saves,
# deletes and inserts a column: its figures are those after the save and the highest peak.
printf '%-8s %-7s %12s %10s\n' table path "settled B/B" "peak B/B"
for table in narrow wide; do
  for path in window table edit; do
    settled=() peak=()
    for ((i = 0; i < runs; ++i)); do
      report=$("$probe" "$path" "$folder/$table.csv" 2>/dev/null)
      if [ "$path" = edit ]; then
        line=$(grep '^after a save' <<<"$report")
        settled+=("$(awk '{ print $5 }' <<<"$line")")
        peak+=("$(grep '^after' <<<"$report" | awk '{ print $NF }' | sort -g | tail -1)")
      else
        line=$(grep '^settled' <<<"$report")
        settled+=("$(awk '{ print $2 }' <<<"$line")")
        peak+=("$(awk '{ print $7 }' <<<"$line")")
      fi
    done
    printf '%-8s %-7s %12s %10s\n' "$table" "$path" "$(median "${settled[@]}")" "$(median "${peak[@]}")"
  done
done
