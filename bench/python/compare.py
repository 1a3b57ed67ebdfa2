#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Vorn's Python module side by side with simpleeval and asteval (one evaluation per call) and with
numexpr (one expression over 10^6 rows), in one run. Run with Debian's Python, the module's folder of
the build tree on PYTHONPATH:

    PYTHONPATH=build/python /usr/bin/python3 bench/python/compare.py [--rows N] [--repeats N]

Every figure is the median of the repeats. Per call: "text" compiles or parses the text at every
call (vorn.eval, simple_eval, asteval's eval); "compiled" evaluates a text compiled once (an
Expression's call; asteval's run of a parsed tree; simpleeval's _eval of a parsed tree, which it
offers only as a private method). Bulk: the rows on one thread, and on every core (numexpr with its
own thread count). The bulk results are compared with numexpr's bit for bit; a row differs where
Vorn's 80-bit steps, each rounded to a double, round otherwise than numexpr's double arithmetic.
"""
import argparse
import ast
import math
import statistics
import threading
import time
import timeit
from importlib.metadata import version

import numpy as np
import numexpr
import simpleeval
from asteval import Interpreter

import vorn

# The four expressions of the engine's own benchmark, in Vorn's and in Python's spelling.
EXPRESSIONS = [
    ("X+Y", "X+Y"),
    ("SIN(X)+COS(Y)*2-X/3", "sin(X)+cos(Y)*2-X/3"),
    ("((X+1)*(Y-2)/(X*Y+3))^2", "((X+1)*(Y-2)/(X*Y+3))**2"),
    ("+".join(["X"] * 20), "+".join(["X"] * 20)),
]
X0, Y0 = 0.7, 1.3


def per_call_ns(function, repeats):
    """The median time of one call, in nanoseconds."""
    timer = timeit.Timer(function)
    loops, _ = timer.autorange()
    loops = max(loops, 10)
    return statistics.median(t / loops * 1e9 for t in timer.repeat(repeat=repeats, number=loops))


def median_seconds(function, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def per_call(repeats):
    print("Per call (median ns per evaluation; ratio = the other's time / Vorn's)")
    print(f"{'expression':28} {'mode':9} {'vorn':>9} {'simpleeval':>11} {'ratio':>7} {'asteval':>9} {'ratio':>7}")
    functions = {"sin": math.sin, "cos": math.cos}
    for vorn_text, python_text in EXPRESSIONS:
        calculator = vorn.Calculator()
        calculator["X"], calculator["Y"] = X0, Y0
        compiled = calculator.compile(vorn_text)
        simple = simpleeval.SimpleEval(names={"X": X0, "Y": Y0}, functions=functions)
        parsed_tree = ast.parse(python_text.strip()).body[0].value
        interpreter = Interpreter(minimal=True, use_numpy=False)
        interpreter.symtable.update({"X": X0, "Y": Y0, "sin": math.sin, "cos": math.cos})
        asteval_tree = interpreter.parse(python_text)
        assert math.isclose(compiled(), simple.eval(python_text), rel_tol=1e-14)
        assert math.isclose(compiled(), interpreter.run(asteval_tree), rel_tol=1e-14)

        rows = [
            ("text",
             per_call_ns(lambda: vorn.eval(vorn_text, X=X0, Y=Y0), repeats),
             per_call_ns(lambda: simple.eval(python_text), repeats),
             per_call_ns(lambda: interpreter.eval(python_text), repeats)),
            ("compiled",
             per_call_ns(compiled, repeats),
             per_call_ns(lambda: simple._eval(parsed_tree), repeats),  # pylint: disable=protected-access
             per_call_ns(lambda: interpreter.run(asteval_tree), repeats)),
        ]
        label = vorn_text if len(vorn_text) <= 28 else "20-term sum X+X+...+X"
        for mode, ours, simple_ns, asteval_ns in rows:
            print(f"{label:28} {mode:9} {ours:9.0f} {simple_ns:11.0f} {simple_ns / ours:6.1f}x"
                  f" {asteval_ns:9.0f} {asteval_ns / ours:6.1f}x")
    print()


def differing_rows(ours, theirs):
    differ = ours.view(np.uint64) != theirs.view(np.uint64)
    ulps = np.abs(ours.view(np.int64) - theirs.view(np.int64))[differ]
    return int(np.count_nonzero(differ)), int(ulps.max()) if ulps.size else 0


def bulk(rows, repeats):
    rng = np.random.default_rng(2027)
    x = rng.uniform(-10, 10, rows)
    y = rng.uniform(-10, 10, rows)
    cores = numexpr.detect_number_of_cores()
    print(f"Bulk, {rows} rows (median ms; ratio = Vorn's time / numexpr's; numexpr on all cores uses "
          f"{numexpr.nthreads} threads, Vorn threads=0 one per core of {cores})")
    print(f"{'expression':28} {'threads':8} {'vorn':>9} {'numexpr':>9} {'ratio':>7}   rows differing (max ulps)")
    for vorn_text, python_text in EXPRESSIONS:
        expression = vorn.Calculator().compile(vorn_text)
        label = vorn_text if len(vorn_text) <= 28 else "20-term sum X+X+...+X"
        for threads_label, vorn_threads, numexpr_threads in (("1", 1, 1), ("all", 0, numexpr.nthreads)):
            numexpr.set_num_threads(numexpr_threads)
            theirs = numexpr.evaluate(python_text, local_dict={"X": x, "Y": y})
            ours = expression.evaluate({"X": x, "Y": y}, threads=vorn_threads, errors="nan")
            ours_s = median_seconds(lambda: expression.evaluate({"X": x, "Y": y}, threads=vorn_threads, errors="nan"),
                                    repeats)
            theirs_s = median_seconds(lambda: numexpr.evaluate(python_text, local_dict={"X": x, "Y": y}), repeats)
            differ, ulps = differing_rows(ours, theirs)
            print(f"{label:28} {threads_label:8} {ours_s * 1e3:9.2f} {theirs_s * 1e3:9.2f} {ours_s / theirs_s:6.2f}x"
                  f"   {differ} ({ulps})")
        numexpr.set_num_threads(numexpr.detect_number_of_cores())
    numexpr.set_num_threads(min(8, cores))
    print()


def gil(rows, repeats):
    """Two Python threads, each a bulk call on a calculator of its own: with the interpreter lock
    released they run side by side and take about the time of one."""
    x = np.linspace(0.1, 10, rows)
    expressions = [vorn.Calculator().compile("SIN(X)+COS(X)*2-X/3") for _ in range(2)]

    def one(index):
        expressions[index](X=x)

    alone = median_seconds(lambda: one(0), repeats)

    def both():
        threads = [threading.Thread(target=one, args=(i,)) for i in range(2)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

    together = median_seconds(both, repeats)
    print(f"Interpreter lock: one bulk call {alone * 1e3:.2f} ms; two on two Python threads {together * 1e3:.2f} ms"
          f" ({together / alone:.2f}x the time of one; 2x would mean the lock was held)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--repeats", type=int, default=7)
    options = parser.parse_args()
    versions = ", ".join(f"{name} {version(name)}" for name in ("simpleeval", "asteval", "numexpr", "numpy"))
    print(f"vorn {vorn.__version__}, {versions}\n")
    per_call(options.repeats)
    bulk(options.rows, options.repeats)
    gil(options.rows, options.repeats)


if __name__ == "__main__":
    main()
