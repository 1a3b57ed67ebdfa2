#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vornc --chart writes a PNG and an SVG that parse, prints the run's lines as without it, and
# keeps the status line last.
#   chart_check.sh VORNC PROGRAM
set -u
vornc=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

"$vornc" "$program" >"$work/plain.out" 2>"$work/plain.err"
for kind in png svg; do
    "$vornc" --chart "$work/chart.$kind" "$program" >"$work/$kind.out" 2>"$work/$kind.err"
    code=$?
    [ "$code" = 0 ] || fail "$kind: exit code $code"
    cmp -s "$work/plain.out" "$work/$kind.out" || fail "$kind: the printed lines differ from a run without --chart"
    cmp -s "$work/plain.err" "$work/$kind.err" || { fail "$kind: stderr differs:"; cat "$work/$kind.err"; }
done
python3 - "$work/chart.png" "$work/chart.svg" <<'PY' || failed=1
import struct, sys, xml.etree.ElementTree as tree
png = open(sys.argv[1], "rb").read()
assert png[:8] == b"\x89PNG\r\n\x1a\n" and png[12:16] == b"IHDR", "not a PNG"
width, height = struct.unpack(">II", png[16:24])
assert (width, height) == (800, 500), (width, height)
root = tree.parse(sys.argv[2]).getroot()
assert root.tag.endswith("svg"), root.tag
# The line of 40 values is drawn as a path or polyline.
assert any(e.tag.endswith(("path", "polyline")) for e in root.iter()), "no line in the SVG"
PY

# A name of another kind is a usage error; so is --chart with a batch; a folder that does not exist is a file error.
"$vornc" --chart "$work/chart.jpg" "$program" >/dev/null 2>"$work/err"; code=$?
[ "$code" = 2 ] || fail ".jpg: exit code $code"
grep -q "^vornc: --chart needs a file name ending in .png or .svg$" "$work/err" || fail ".jpg: no message"
"$vornc" --chart "$work/chart.png" --table table_cases/prices.csv "$program" >/dev/null 2>&1; code=$?
[ "$code" = 2 ] || fail "--table: exit code $code"
"$vornc" --chart "$work/none/chart.png" "$program" >/dev/null 2>"$work/err"; code=$?
[ "$code" = 2 ] || fail "missing folder: exit code $code"
[ "$(tail -n 1 "$work/err")" = "status: ready" ] || fail "missing folder: the status line is not last"
grep -q "^vornc: cannot write the chart " "$work/err" || fail "missing folder: no message"

# The chart is drawn by vornc-chart beside vornc (or in libexec/vorn): a vornc without it runs the
# program as ever and reports the chart it cannot write.
mkdir "$work/alone"
cp "$vornc" "$work/alone/vornc"
"$work/alone/vornc" --chart "$work/alone.png" "$program" >"$work/alone.out" 2>"$work/err"; code=$?
[ "$code" = 2 ] || fail "no vornc-chart: exit code $code"
cmp -s "$work/plain.out" "$work/alone.out" || fail "no vornc-chart: the printed lines differ"
grep -q "^vornc: cannot write the chart $work/alone.png: vornc-chart is not installed beside vornc$" "$work/err" ||
    fail "no vornc-chart: $(cat "$work/err")"
[ "$(tail -n 1 "$work/err")" = "status: ready" ] || fail "no vornc-chart: the status line is not last"
[ -e "$work/alone.png" ] && fail "no vornc-chart: a chart was written"
exit $failed
