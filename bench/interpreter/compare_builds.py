#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One Google Benchmark case of two builds, run alternately; medians and their ratio.

Each round runs the case once with each binary, so a change in the machine's load touches both
alike. Reports the median CPU time of each and second / first.

    bench/interpreter/compare_builds.py BEFORE_BINARY AFTER_BINARY [--filter BM_CanonicalLoop] [-r 21]
"""
import argparse
import csv
import io
import statistics
import subprocess
import sys


def cpu_time(binary, case):
    result = subprocess.run([binary, f"--benchmark_filter={case}", "--benchmark_min_time=0.5",
                             "--benchmark_format=csv"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if result.returncode != 0:
        sys.exit(f"{binary} failed ({result.returncode})")
    rows = [row for row in csv.DictReader(io.StringIO(result.stdout)) if row.get("name")]
    if len(rows) != 1:
        sys.exit(f"{binary}: the filter '{case}' picks {len(rows)} cases, not one")
    return float(rows[0]["cpu_time"]), rows[0]["time_unit"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("--filter", default="BM_CanonicalLoop")
    parser.add_argument("-r", "--rounds", type=int, default=21)
    args = parser.parse_args()
    times = ([], [])
    unit = ""
    for _ in range(args.rounds):
        for index, binary in enumerate((args.first, args.second)):
            value, unit = cpu_time(binary, args.filter)
            times[index].append(value)
    first, second = (statistics.median(t) for t in times)
    # The lower quartile is less touched by rounds that shared the machine with others.
    low = [statistics.quantiles(t, n=4)[0] for t in times]
    print(f"{args.filter}, {args.rounds} rounds, CPU time: median (lower quartile, fastest)")
    print(f"  first:  {first:.3f} {unit} ({low[0]:.3f}, {min(times[0]):.3f})  {args.first}")
    print(f"  second: {second:.3f} {unit} ({low[1]:.3f}, {min(times[1]):.3f})  {args.second}")
    print(f"  second/first: median {second / first:.4f}, lower quartile {low[1] / low[0]:.4f}")


if __name__ == "__main__":
    main()
