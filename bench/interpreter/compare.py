#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The canonical counting loop run by vornc beside python3, lua5.4, luajit and bc.

Each runtime executes the same loop of three statement lines per iteration
(inc i; x := x+i*2; until i >= N). Reports the median wall time of several
runs, executed lines per second (3 * N / time) and the ratio of vornc to each
of the others. The runs are interleaved (one of each runtime per round), so a
change in the machine's load touches all of them alike.

luajit runs the loop twice: with its compiler and with -joff (its interpreter
only).

With --mix the script times a program mix instead: compound interest over 10^6
periods, the trapezoid rule over SIN, Newton's square roots with IF and GOTO and
counting primes by trial division with MOD, each written for vornc, lua5.4 with
locals (also run by luajit, with and without its compiler), python3 in a
function and bc. Every printed result is checked against python3's (to 12
significant digits; bc, which computes in decimal at scale 20 and runs a
smaller size, to 9). It reports the median time per unit of work and vornc's
ratio to each peer.

    bench/interpreter/compare.py --vornc build/tools/vornc/vornc [-n 10000000] [-r 5]
        [--other-vornc LABEL=PATH]...
    bench/interpreter/compare.py --vornc build/tools/vornc/vornc --mix [-r 5] [--scale F]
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


# The program mix. Each entry: a name, the size at scale 1, the unit its time is
# divided by, and the program for each runtime, formatted with the size n.
MIX = [
    ("compound interest", 1_000_000, {
        "vornc": "n := {n}\r\nr := 0.05/n\r\nb := 1000\r\nk := 0\r\nrepeat\r\nb := b*(1+r)\r\ninc k\r\n"
                 "until k >= n\r\nprint b\r\n",
        "lua": "local n = {n}\nlocal r = 0.05 / n\nlocal b = 1000.0\nlocal k = 0\nrepeat\n  b = b * (1 + r)\n"
               "  k = k + 1\nuntil k >= n\nprint(string.format('%.15g', b))\n",
        "python": "def main():\n    n = {n}\n    r = 0.05 / n\n    b = 1000.0\n    k = 0\n    while True:\n"
                  "        b = b * (1 + r)\n        k += 1\n        if k >= n:\n            break\n"
                  "    print('%.15g' % b)\nmain()\n",
        "bc": "scale = 20\nn = {n}\nr = 0.05 / n\nb = 1000\nk = 0\nwhile (1) {{\n  b = b * (1 + r)\n"
              "  k = k + 1\n  if (k >= n) break\n}}\nb\nquit\n",
    }),
    ("trapezoid over SIN", 1_000_000, {
        "vornc": "n := {n}\r\nh := pi/n\r\ns := (sin(0)+sin(pi))/2\r\nk := 1\r\nrepeat\r\ns := s+sin(k*h)\r\n"
                 "inc k\r\nuntil k >= n\r\ns := s*h\r\nprint s\r\n",
        "lua": "local sin = math.sin\nlocal n = {n}\nlocal h = math.pi / n\nlocal s = (sin(0) + sin(math.pi)) / 2\n"
               "local k = 1\nrepeat\n  s = s + sin(k * h)\n  k = k + 1\nuntil k >= n\ns = s * h\n"
               "print(string.format('%.15g', s))\n",
        "python": "import math\ndef main():\n    sin = math.sin\n    n = {n}\n    h = math.pi / n\n"
                  "    s = (sin(0) + sin(math.pi)) / 2\n    k = 1\n    while True:\n        s = s + sin(k * h)\n"
                  "        k += 1\n        if k >= n:\n            break\n    s = s * h\n    print('%.15g' % s)\nmain()\n",
        "bc": "scale = 20\nn = {n}\np = 4 * a(1)\nh = p / n\ns = (s(0) + s(p)) / 2\nk = 1\nwhile (1) {{\n"
              "  s = s + s(k * h)\n  k = k + 1\n  if (k >= n) break\n}}\ns = s * h\ns\nquit\n",
    }),
    ("Newton, IF and GOTO", 50_000, {
        "vornc": "a := 0\r\ns := 0\r\nlabel next\r\ninc a\r\nx := a\r\nj := 0\r\nlabel step\r\nx := (x+a/x)/2\r\n"
                 "inc j\r\nif j < 20 then step\r\ns := s+x\r\nif a < {n} then next\r\nprint s\r\n",
        "lua": "local a = 0\nlocal s = 0.0\n::next::\na = a + 1\nlocal x = a\nlocal j = 0\n::step::\n"
               "x = (x + a / x) / 2\nj = j + 1\nif j < 20 then goto step end\ns = s + x\n"
               "if a < {n} then goto next end\nprint(string.format('%.15g', s))\n",
        "python": "def main():\n    a = 0\n    s = 0.0\n    while True:\n        a += 1\n        x = a\n        j = 0\n"
                  "        while True:\n            x = (x + a / x) / 2\n            j += 1\n            if not j < 20:\n"
                  "                break\n        s = s + x\n        if not a < {n}:\n            break\n"
                  "    print('%.15g' % s)\nmain()\n",
        "bc": "scale = 20\na = 0\ns = 0\nwhile (1) {{\n  a = a + 1\n  x = a\n  j = 0\n  while (1) {{\n"
              "    x = (x + a / x) / 2\n    j = j + 1\n    if (j >= 20) break\n  }}\n  s = s + x\n"
              "  if (a >= {n}) break\n}}\ns\nquit\n",
    }),
    ("primes by MOD", 30_000, {
        "vornc": "p := 1\r\nc := 0\r\nlabel nextp\r\ninc p\r\nd := 2\r\nlabel trial\r\nif d*d > p then prime\r\n"
                 "if pMODd = 0 then composite\r\ninc d\r\ngoto trial\r\nlabel prime\r\ninc c\r\n"
                 "label composite\r\nif p < {n} then nextp\r\nprint c\r\n",
        "lua": "local p = 1\nlocal c = 0\nlocal d\n::nextp::\np = p + 1\nd = 2\n::trial::\n"
               "if d * d > p then goto prime end\nif p % d == 0 then goto composite end\nd = d + 1\n"
               "goto trial\n::prime::\nc = c + 1\n::composite::\nif p < {n} then goto nextp end\nprint(c)\n",
        "python": "def main():\n    p = 1\n    c = 0\n    while True:\n        p += 1\n        d = 2\n"
                  "        while True:\n            if d * d > p:\n                c += 1\n                break\n"
                  "            if p % d == 0:\n                break\n            d += 1\n"
                  "        if not p < {n}:\n            break\n    print(c)\nmain()\n",
        "bc": "scale = 0\np = 1\nc = 0\nwhile (1) {{\n  p = p + 1\n  d = 2\n  while (1) {{\n"
              "    if (d * d > p) {{ c = c + 1; break; }}\n    if (p % d == 0) break\n    d = d + 1\n  }}\n"
              "  if (p >= {n}) break\n}}\nc\nquit\n",
    }),
]


def agrees(output, expected, tolerance):
    try:
        value = float(output.replace("\\\n", ""))
    except ValueError:
        return False
    return abs(value - expected) <= tolerance * max(1.0, abs(expected))


def run_mix(args):
    folder = tempfile.mkdtemp(prefix="vorn-mix-")
    python = shutil.which("python3", path="/usr/bin") or shutil.which("python3")
    if not python:
        sys.exit("python3 is needed: its results are the reference")
    runtimes = [("vornc", "vornc", [args.vornc])]
    for other in args.other_vornc:
        label, _, path = other.partition("=")
        runtimes.append((f"vornc, {label}", "vornc", [path]))
    if shutil.which("lua5.4"):
        runtimes.append(("lua5.4, locals", "lua", ["lua5.4"]))
    if shutil.which("luajit"):
        runtimes.append(("luajit", "lua", ["luajit"]))
        runtimes.append(("luajit -joff", "lua", ["luajit", "-joff"]))
    runtimes.append(("python3, in a function", "python", [python]))
    if shutil.which("bc"):
        runtimes.append(("bc", "bc", ["bc", "-lq"]))
    suffix = {"vornc": ".kcp", "lua": ".lua", "python": ".py", "bc": ".bc"}

    cases = []
    for index, (title, size, programs) in enumerate(MIX):
        n = max(1, int(size * args.scale))
        bc_n = max(1, n // 20)
        reference = {}
        for m in sorted({n, bc_n}):
            path = os.path.join(folder, f"ref{index}-{m}.py")
            with open(path, "w") as f:
                f.write(programs["python"].format(n=m))
            reference[m] = float(timed([python, path])[1])
        for label, language, command in runtimes:
            m = bc_n if language == "bc" else n
            path = os.path.join(folder, f"p{index}-{len(cases)}{suffix[language]}")
            with open(path, "w", newline="") as f:
                f.write(programs[language].format(n=m))
            cases.append((title, label, m, command + [path], reference[m], 1e-9 if language == "bc" else 1e-12))

    times = {(title, label): [] for title, label, *_ in cases}
    for _ in range(args.runs):
        for title, label, m, command, expected, tolerance in cases:
            elapsed, output = timed(command)
            if not agrees(output, expected, tolerance):
                sys.exit(f"{title}: {label} printed {output!r}, python3 {expected!r}")
            times[(title, label)].append(elapsed / m)

    print(f"{'program':<22} {'runtime':<24} {'size':>9} {'median s':>9} {'us/unit':>8} {'vornc/it':>9}")
    for title, *_ in MIX:
        rows = [(label, m) for t, label, m, *_ in cases if t == title]
        ours = statistics.median(times[(title, "vornc")])
        for label, m in rows:
            per = statistics.median(times[(title, label)])
            print(f"{title:<22} {label:<24} {m:>9} {per * m:>9.3f} {per * 1e6:>8.3f} {ours / per:>9.2f}")
        print()
    print("vornc/it: vornc's time per unit of work over the runtime's (below 1: vornc is faster)")
    shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vornc", required=True, help="path of the vornc executable")
    parser.add_argument("-n", type=int, default=10_000_000, help="loop iterations (default 10^7)")
    parser.add_argument("-r", "--runs", type=int, default=5, help="runs per runtime; the median is reported")
    parser.add_argument("--bc-n", type=int, default=None, help="iterations for bc, which is slow (default n/10)")
    parser.add_argument("--other-vornc", action="append", default=[], metavar="LABEL=PATH",
                        help="a further vornc build to run beside, such as an older one")
    parser.add_argument("--mix", action="store_true", help="time the program mix instead of the loop")
    parser.add_argument("--scale", type=float, default=1.0, help="with --mix: a factor on every program's size")
    args = parser.parse_args()
    if args.mix:
        run_mix(args)
        return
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
    if shutil.which("luajit"):
        cases.append(("luajit, locals", args.n, ["luajit", write("jit.lua", LUA_LOCALS.format(n=args.n))]))
        cases.append(("luajit -joff, locals", args.n,
                      ["luajit", "-joff", write("joff.lua", LUA_LOCALS.format(n=args.n))]))
    if shutil.which("bc"):
        cases.append(("bc", bc_n, ["bc", "-q", write("loop.bc", BC.format(n=bc_n))]))

    times = {name: [] for name, _, _ in cases}
    for _ in range(args.runs):
        for name, n, command in cases:
            elapsed, output = timed(command)
            expected = n * (n + 1)
            if not agrees(output, expected, 1e-12):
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
