#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The canonical counting loop run by vornc beside python3, lua5.4 and bc.

Each runtime executes the same loop of three statement lines per iteration
(inc i; x := x+i*2; until i >= N). Reports the median wall time of several
runs, executed lines per second (3 * N / time) and the ratio of vornc to each
of the others. The runs are interleaved (one of each runtime per round), so a
change in the machine's load touches all of them alike.

    bench/interpreter/compare.py --vornc build/tools/vornc/vornc [-n 10000000] [-r 5]
        [--other-vornc LABEL=PATH]...
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAM = "i := 0\r\nx := 0\r\nrepeat\r\ninc i\r\nx := x+i*2\r\nuntil i >= {n}\r\nprint x\r\n"

PYTHON_TOP = "i = 0\nx = 0\nwhile True:\n    i += 1\n    x = x + i * 2\n    if i >= {n}:\n        break\nprint(x)\n"
PYTHON_FUNCTION = ("def main():\n    i = 0\n    x = 0\n    while True:\n        i += 1\n        x = x + i * 2\n"
                   "        if i >= {n}:\n            break\n    print(x)\nmain()\n")
LUA_GLOBALS = "i = 0\nx = 0\nrepeat\n  i = i + 1\n  x = x + i * 2\nuntil i >= {n}\nprint(x)\n"
LUA_LOCALS = "local i = 0\nlocal x = 0\nrepeat\n  i = i + 1\n  x = x + i * 2\nuntil i >= {n}\nprint(x)\n"
BC = "i = 0\nx = 0\nwhile (1) {{\n  i = i + 1\n  x = x + i * 2\n  if (i >= {n}) break\n}}\nx\nquit\n"


def timed(command, stdin=None):
    start = time.perf_counter()
    result = subprocess.run(command, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed ({result.returncode}): {result.stderr.strip()}")
    return elapsed, result.stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vornc", required=True, help="path of the vornc executable")
    parser.add_argument("-n", type=int, default=10_000_000, help="loop iterations (default 10^7)")
    parser.add_argument("-r", "--runs", type=int, default=5, help="runs per runtime; the median is reported")
    parser.add_argument("--bc-n", type=int, default=None, help="iterations for bc, which is slow (default n/10)")
    parser.add_argument("--other-vornc", action="append", default=[], metavar="LABEL=PATH",
                        help="a further vornc build to run beside, such as an older one")
    args = parser.parse_args()
    bc_n = args.bc_n or max(1, args.n // 10)

    folder = tempfile.mkdtemp(prefix="vorn-bench-")
    def write(name, text):
        path = os.path.join(folder, name)
        with open(path, "w", newline="") as f:
            f.write(text)
        return path

    python = shutil.which("python3", path="/usr/bin") or shutil.which("python3")
    program = write("loop.kcp", PROGRAM.format(n=args.n))
    cases = [("vornc", args.n, [args.vornc, program])]
    for other in args.other_vornc:
        label, _, path = other.partition("=")
        cases.append((f"vornc, {label}", args.n, [path, program]))
    if python:
        cases.append(("python3, top level", args.n, [python, write("top.py", PYTHON_TOP.format(n=args.n))]))
        cases.append(("python3, in a function", args.n, [python, write("fn.py", PYTHON_FUNCTION.format(n=args.n))]))
    if shutil.which("lua5.4"):
        cases.append(("lua5.4, globals", args.n, ["lua5.4", write("globals.lua", LUA_GLOBALS.format(n=args.n))]))
        cases.append(("lua5.4, locals", args.n, ["lua5.4", write("locals.lua", LUA_LOCALS.format(n=args.n))]))
    if shutil.which("bc"):
        cases.append(("bc", bc_n, ["bc", "-q", write("loop.bc", BC.format(n=bc_n))]))

    times = {name: [] for name, _, _ in cases}
    for _ in range(args.runs):
        for name, n, command in cases:
            elapsed, output = timed(command)
            expected = str(n * (n + 1))
            if output.replace(".0", "") != expected:
                sys.exit(f"{name} printed {output!r}, expected {expected}")
            times[name].append(elapsed)

    rates = {}
    print(f"{'runtime':<28} {'iterations':>12} {'median s':>10} {'M lines/s':>10}")
    for name, n, _ in cases:
        median = statistics.median(times[name])
        rates[name] = 3 * n / median
        print(f"{name:<28} {n:>12} {median:>10.3f} {rates[name] / 1e6:>10.2f}")

    print()
    print("vornc's rate against the others (above 1: vornc is faster)")
    for name, rate in rates.items():
        if name != "vornc":
            print(f"  vornc / {name:<26} {rates['vornc'] / rate:6.2f}")
    shutil.rmtree(folder)


if __name__ == "__main__":
    main()
