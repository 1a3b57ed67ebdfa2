#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Vorn's table reader and writer beside Python's csv module, on the same files.

Usage: compare_csv.py BUILD_DIR [--runs N] [--keep DIR]

Generates a 50 MB table (500,000 records of 10 fields) and a 10 MB line of 1,000,000 fields
(with a short second line of as many fields, so the comma is detected), then runs each reader
and writer N times in a fresh process and reports the median time and the peak memory (max RSS).
Python reads into lists of lists (csv.reader) and writes them back (csv.writer.writerows).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

PYTHON_RUN = r'''
import csv, resource, sys, time
mode, path = sys.argv[1], sys.argv[2]
start = time.perf_counter()
with open(path, newline="", encoding="latin-1") as f:
    rows = list(csv.reader(f))
if mode == "write":
    start = time.perf_counter()
    with open(sys.argv[3], "w", newline="", encoding="latin-1") as f:
        csv.writer(f).writerows(rows)
seconds = time.perf_counter() - start
cells = sum(len(r) for r in rows)
cell_bytes = sum(len(c) for r in rows for c in r)
print("seconds=%.4f cells=%d cell_bytes=%d max_rss_kb=%d" % (
    seconds, cells, cell_bytes, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss))
'''


def make_tall(path):
    names = ["id", "name", "price", "count", "city", "code", "date", "flag", "note", "total"]
    with open(path, "w", newline="", encoding="latin-1") as f:
        f.write(",".join(names) + "\r\n")
        for i in range(500000):
            # Rows from the third on sometimes hold a quoted comma (the first two decide the delimiter).
            note = '"a, b"' if i % 10 == 5 and i > 1 else "note text %d" % (i % 97)
            f.write("%d,item number %06d,%d.%02d,%d,city of %03d,CODE-NUMBER-%05d,2024-%02d-%02d,%s,%s,%d.5\r\n" % (
                i, i, i % 1000, i % 100, i % 50, i % 400, i % 99991, 1 + i % 12, 1 + i % 28,
                "yes" if i % 3 else "no", note, i * 3))


def make_wide(path):
    fields = 1000000
    with open(path, "w", newline="", encoding="latin-1") as f:
        f.write(",".join("fld%06d" % i for i in range(fields)) + "\r\n")
        f.write(",".join("1" for _ in range(fields)) + "\r\n")


def run(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return {k: float(v) for k, v in (item.split("=") for item in out.split())}


def measure(command, runs):
    results = [run(command) for _ in range(runs)]
    return {
        "seconds": statistics.median(r["seconds"] for r in results),
        "rss_mb": max(r["max_rss_kb"] for r in results) / 1024,
        "cells": results[0]["cells"],
        "cell_mb": results[0]["cell_bytes"] / 1e6,
    }


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--generate":
        (make_tall if sys.argv[2] == "tall" else make_wide)(sys.argv[3])
        return
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep", help="folder for the generated files (kept)")
    args = parser.parse_args()
    tool = os.path.join(args.build_dir, "bench", "documents", "table_file_tool")
    folder = args.keep or tempfile.mkdtemp(prefix="vorn-csv-")
    os.makedirs(folder, exist_ok=True)
    tall, wide = os.path.join(folder, "tall.csv"), os.path.join(folder, "wide.csv")
    # Generated in a child process: a child's peak memory starts from its parent's at the fork, so
    # this process stays small for the measured runs.
    for path, kind in ((tall, "tall"), (wide, "wide")):
        if not os.path.exists(path):
            subprocess.run([sys.executable, __file__, "--generate", kind, path], check=True)
    out = os.path.join(folder, "out.csv")

    print("| file | operation | Vorn s | Python csv s | Python / Vorn | Vorn max RSS MB | Python max RSS MB "
          "| cell MB | Vorn RSS / cell bytes |")
    print("|---|---|---|---|---|---|---|---|---|")
    for name, path in (("500,000 x 10, %.0f MB" % (os.path.getsize(tall) / 1e6), tall),
                       ("1 line of 1,000,000 fields, %.0f MB" % (os.path.getsize(wide) / 1e6), wide)):
        for mode in ("read", "write"):
            extra = [out] if mode == "write" else []
            ours = measure([tool, mode, path] + extra, args.runs)
            theirs = measure([sys.executable, "-c", PYTHON_RUN, mode, path] + extra, args.runs)
            if ours["cells"] < theirs["cells"]:
                print("warning: Vorn read %d cells, Python %d" % (ours["cells"], theirs["cells"]), file=sys.stderr)
            print("| %s | %s | %.3f | %.3f | %.1fx | %.0f | %.0f | %.1f | %.2f |" % (
                name, mode, ours["seconds"], theirs["seconds"], theirs["seconds"] / ours["seconds"],
                ours["rss_mb"], theirs["rss_mb"], ours["cell_mb"], ours["rss_mb"] / ours["cell_mb"]))
    if not args.keep:
        for path in (tall, wide, out):
            if os.path.exists(path):
                os.remove(path)
        os.rmdir(folder)


if __name__ == "__main__":
    main()
