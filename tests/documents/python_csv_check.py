#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Vorn's table files beside Python's csv module: Python reads the files Vorn writes from random
tables, and Vorn reads the files Python writes, into the same cells.

Usage: python_csv_check.py TABLE_CELLS_TOOL [--tables N]

Cells are bytes, carried through latin-1. Line breaks inside cells are CR LF, the form in which Vorn
reads every line break inside quotes (a lone CR or LF that Python wrote comes back as CR LF, which is
checked too). Tables that Python writes hold no semicolon, "#", TAB or "|": Python quotes only what
its own delimiter needs, so those could decide Vorn's delimiter detection. Ctrl+Z ends a table file
for Vorn and stays out of the cells.
"""
import csv
import io
import os
import random
import subprocess
import sys
import tempfile

ANY_BYTE = [chr(b) for b in range(256) if b not in (26, 13, 10)] + ["\r\n"]
FORMAT_BYTES = list('a ,;#\t|"') + ["\r\n"]
PYTHON_SAFE = list('ab ,"\xe9\x00') + ["\r\n", "\n", "\r"]


def random_table(rng, alphabet):
    cols, rows = rng.randint(1, 5), rng.randint(2, 7)
    return [["".join(rng.choice(alphabet) for _ in range(rng.randint(0, 7))) for _ in range(cols)]
            for _ in range(rows)]


def vorn_write(tool, table, folder):
    cells = os.path.join(folder, "cells.txt")
    out = os.path.join(folder, "vorn.csv")
    with open(cells, "w") as f:
        f.write("%d %d\n" % (len(table[0]), len(table)))
        for row in table:
            f.write(" ".join(c.encode("latin-1").hex() or "-" for c in row) + "\n")
    subprocess.run([tool, "write", cells, out], check=True)
    return out


def vorn_read(tool, path):
    out = subprocess.run([tool, "read", path], check=True, capture_output=True, text=True).stdout.split("\n")
    cols, rows = map(int, out[0].split())
    return [[bytes.fromhex(h).decode("latin-1") if h != "-" else "" for h in line.split(" ")]
            for line in out[1:1 + rows]]


def crlf_breaks(text):
    return text.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "\r\n")


def main():
    tool = sys.argv[1]
    tables = int(sys.argv[sys.argv.index("--tables") + 1]) if "--tables" in sys.argv else 300
    rng = random.Random(4180)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="vorn-python-csv-") as folder:
        for step in range(tables):
            # Vorn writes, Python reads.
            table = random_table(rng, ANY_BYTE if step % 2 else FORMAT_BYTES)
            path = vorn_write(tool, table, folder)
            with open(path, newline="", encoding="latin-1") as f:
                read = list(csv.reader(f))
            if read != table:
                failures += 1
                print("Python read %r from Vorn's file of %r" % (read, table), file=sys.stderr)

            # Python writes, Vorn reads.
            table = random_table(rng, PYTHON_SAFE)
            path = os.path.join(folder, "python.csv")
            with open(path, "w", newline="", encoding="latin-1") as f:
                csv.writer(f).writerows(table)
            read = vorn_read(tool, path)
            expected = [[crlf_breaks(c) for c in row] for row in table]
            if read != expected:
                failures += 1
                with open(path, "rb") as f:
                    print("Vorn read %r from Python's file %r" % (read, f.read()), file=sys.stderr)
    print("%d tables each way, %d differ" % (tables, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
