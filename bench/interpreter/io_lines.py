#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""GET, SET and PRINT lines per second in vornc, with PRINT's output to /dev/null and to a file.

Each program runs a loop of eight lines of one kind (and the loop's INC and UNTIL lines) N
times over a one-record table (--record), so the rate is executed lines over wall time. The
runs are interleaved (one of each case per round) and the median is reported; a second vornc
(--other-vornc LABEL=PATH, such as an older build) runs beside for a ratio.

    bench/interpreter/io_lines.py --vornc build/tools/vornc/vornc [-n 1000000] [-r 5]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

BODY = {"print": "print x", "get": "x get price", "set": "x set price"}


def program(kind, n):
    lines = ["x := 12.5", "i := 0", "repeat"] + [BODY[kind]] * 8 + ["inc i", f"until i >= {n}"]
    return "\r\n".join(lines) + "\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vornc", required=True)
    parser.add_argument("--other-vornc", action="append", default=[], metavar="LABEL=PATH")
    parser.add_argument("-n", type=int, default=1_000_000)
    parser.add_argument("-r", "--runs", type=int, default=5)
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="vorn-io-")
    table = os.path.join(folder, "t.csv")
    with open(table, "w", newline="") as f:
        f.write("price\r\n12.5\r\n")
    builds = [("vornc", args.vornc)] + [tuple(o.split("=", 1)) for o in args.other_vornc]
    cases = []
    for kind in BODY:
        path = os.path.join(folder, f"{kind}.kcp")
        with open(path, "w", newline="") as f:
            f.write(program(kind, args.n))
        for sink in (["/dev/null", "file"] if kind == "print" else ["/dev/null"]):
            for label, vornc in builds:
                cases.append((f"{kind} > {sink}", label, [vornc, "--record", table, path], sink))
    times = {(c[0], c[1]): [] for c in cases}
    for _ in range(args.runs):
        for name, label, command, sink in cases:
            out_path = os.devnull if sink == "/dev/null" else os.path.join(folder, "out.txt")
            with open(out_path, "w") as out:
                start = time.perf_counter()
                result = subprocess.run(command, stdout=out, stderr=subprocess.PIPE, text=True)
                elapsed = time.perf_counter() - start
            if result.returncode != 0:
                sys.exit(f"{label} failed on {name}: {result.stderr.strip()}")
            times[(name, label)].append(elapsed)
    lines = 10 * args.n
    print(f"{'case':<18} {'build':<14} {'median s':>9} {'M lines/s':>10}")
    for (name, label), values in times.items():
        median = statistics.median(values)
        print(f"{name:<18} {label:<14} {median:>9.3f} {lines / median / 1e6:>10.1f}")


if __name__ == "__main__":
    main()
