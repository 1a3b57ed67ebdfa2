#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records per second of vornc --table over 10^6 records at --jobs 1, 2, 4, 8 and all cores, beside
the hand split of today (the table cut into one piece per process, a vornc per piece run side by
side, the pieces' outputs joined), and the peak memory of a streamed table at 10^6 and 10^7 records.

Usage: batch_scaling.py --vornc build/tools/vornc/vornc [--before OLD/vornc] [--pin 0-7] [-n 1000000]
                        [-r 3] [--stream-records N]... [--series-only]

Every case runs R times in a fresh process; the median wall time is reported, with records per
second, the ratio to --jobs 1 and the peak resident memory (VmHWM) of the vornc process(es). The
--jobs series runs twice: with --output FILE (the safe save, fsyncs included) and with the table on
stdout (to /dev/null). With --before, a second vornc runs each case of the series side by side with
the first, their runs interleaved, and the ratio of the medians is shown. With --pin CPUS, the cases
of up to 8 jobs run under taskset on those CPUs; the all-cores case always runs unpinned.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PROGRAM = "p get price\r\nc get count\r\nt := p*c+1/3\r\nt set total\r\n"
# Writes a table of N records to stdout, as fast as awk goes.
GENERATOR = ['awk', '-v', 'n={n}', 'BEGIN { printf "item,price,count,total\\r\\n";'
             ' for (i = 0; i < n; i++) printf "i%d,%g,%d,\\"\\"\\r\\n", i, i % 97 + 0.5, i % 13 }']


def generator(n):
    return [part.replace("{n}", str(n)) for part in GENERATOR]


class PeakMemory:
    """The largest VmHWM of running processes, read from /proc while they run: the rusage of a child
    of this (large) Python process would count the memory it had before it started vornc."""

    def __init__(self, pids):
        self.pids = list(pids)
        self.peak_kb = 0
        self.done = threading.Event()
        self.thread = threading.Thread(target=self._poll, daemon=True)
        self.thread.start()

    def _poll(self):
        while not self.done.is_set():
            for pid in self.pids:
                try:
                    with open(f"/proc/{pid}/status") as f:
                        for line in f:
                            if line.startswith("VmHWM:"):
                                self.peak_kb = max(self.peak_kb, int(line.split()[1]))
                except OSError:
                    pass
            self.done.wait(0.005)

    def stop(self):
        self.done.set()
        self.thread.join()
        return self.peak_kb


def run_timed(commands, stdin_path=None, stdout_path=None):
    """Starts the commands side by side, each reading stdin_path or nothing; gives the wall time and
    the largest peak memory (kB) among them, and raises when one fails."""
    start = time.perf_counter()
    children = []
    for i, command in enumerate(commands):
        stdin = open(stdin_path if stdin_path else os.devnull, "rb")
        out_path = stdout_path[i] if isinstance(stdout_path, list) else (stdout_path or os.devnull)
        stdout = open(out_path, "wb")
        children.append((subprocess.Popen(command, stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL),
                         stdin, stdout))
    memory = PeakMemory(child.pid for child, _, _ in children)
    for child, stdin, stdout in children:
        child.wait()
        stdin.close()
        stdout.close()
    seconds = time.perf_counter() - start
    peak = memory.stop()
    for child, _, _ in children:
        if child.returncode != 0:
            raise RuntimeError(f"{child.args} exited with {child.returncode}")
    return seconds, peak


def hand_split(vornc, program, table, pieces, folder):
    """Today's way: one piece per process, each with the header; gives the run time and the whole
    time with cutting and joining."""
    whole_start = time.perf_counter()
    with open(table, "rb") as f:
        header = f.readline()
        lines = f.readlines()
    size = (len(lines) + pieces - 1) // pieces
    inputs = []
    for i in range(pieces):
        path = os.path.join(folder, f"piece{i}.csv")
        with open(path, "wb") as f:
            f.write(header)
            f.writelines(lines[i * size:(i + 1) * size])
        inputs.append(path)
    del lines
    outputs = [p + ".out" for p in inputs]
    commands = [[vornc, "--table", p, "--output", o, program] for p, o in zip(inputs, outputs)]
    seconds, peak = run_timed(commands)
    with open(os.path.join(folder, "joined.csv"), "wb") as joined:
        for i, path in enumerate(outputs):
            with open(path, "rb") as f:
                if i > 0:
                    f.readline()
                joined.write(f.read())
    return seconds, time.perf_counter() - whole_start, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vornc", required=True)
    parser.add_argument("--before", help="another vornc, timed side by side with the first in the --jobs series")
    parser.add_argument("--pin", help="CPUs (taskset -c) for the cases of up to 8 jobs, e.g. 0-7")
    parser.add_argument("--series-only", action="store_true", help="the --jobs series alone")
    parser.add_argument("-n", type=int, default=1000000, help="records of the table")
    parser.add_argument("-r", type=int, default=3, help="runs per case")
    parser.add_argument("--stream-records", type=int, action="append", default=None,
                        help="records streamed for the memory figures (default 10^6 and 10^7)")
    args = parser.parse_args()
    vornc = os.path.abspath(args.vornc)
    cores = os.cpu_count() or 1
    stream_records = args.stream_records or [1000000, 10000000]

    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "prog.kcp")
        with open(program, "w", newline="") as f:
            f.write(PROGRAM)
        table = os.path.join(folder, "table.csv")
        with open(table, "wb") as f:
            subprocess.run(generator(args.n), stdout=f, check=True)
        out = os.path.join(folder, "out.csv")

        print(f"{args.n} records, {cores} cores, median of {args.r} runs")
        print(f"{'case':<44} {'seconds':>8} {'records/s':>11} {'vs jobs 1':>9} {'max RSS':>10}")
        results = {}

        def report(name, seconds_list, peak):
            median = statistics.median(seconds_list)
            results[name] = median
            base = results.get("--jobs 1", median)
            print(f"{name:<44} {median:8.3f} {args.n / median:11.0f} {base / median:9.2f} {peak // 1024:7d} MB",
                  flush=True)

        reference = None
        binaries = [("after", vornc)] + ([("before", os.path.abspath(args.before))] if args.before else [])
        for target in ["--output FILE", "stdout"]:
            print(f"--jobs series, table to {target}")
            base = {}
            for jobs in [1, 2, 4, 8, 0]:
                pinned = args.pin and 0 < jobs <= 8
                prefix = ["taskset", "-c", args.pin] if pinned else []
                times = {label: [] for label, _ in binaries}
                peaks = {label: 0 for label, _ in binaries}
                for _ in range(args.r):
                    for label, binary in binaries:
                        command = prefix + [binary, "--jobs", str(jobs), "--table", table]
                        if target == "stdout":
                            seconds, rss = run_timed([command + [program]])
                        else:
                            seconds, rss = run_timed([command + ["--output", out, program]])
                        times[label].append(seconds)
                        peaks[label] = max(peaks[label], rss)
                        if target != "stdout":
                            with open(out, "rb") as f:
                                content = f.read()
                            if reference is None:
                                reference = content
                            elif content != reference:
                                sys.exit(f"{label} --jobs {jobs} wrote another table than --jobs 1")
                name = f"--jobs {jobs}" + (f" (all: {cores})" if jobs == 0 else "") + (f" on CPUs {args.pin}" if pinned else "")
                for label, _ in binaries:
                    median = statistics.median(times[label])
                    base.setdefault(label, median)
                    shown = f"{name} [{label}]" if args.before else name
                    print(f"{shown:<44} {median:8.3f} {args.n / median:11.0f} {base[label] / median:9.2f} "
                          f"{peaks[label] // 1024:7d} MB", flush=True)
                    if target == "--output FILE" and jobs == 1 and label == "after":
                        results["--jobs 1"] = median
                if args.before:
                    ratio = statistics.median(times["before"]) / statistics.median(times["after"])
                    print(f"{'  before / after':<44} {ratio:8.2f}", flush=True)
            print()
        if args.series_only:
            return

        for pieces in sorted({8, cores}):
            runs, wholes, peak = [], [], 0
            for _ in range(args.r):
                seconds, whole, rss = hand_split(vornc, program, table, pieces, folder)
                runs.append(seconds)
                wholes.append(whole)
                peak = max(peak, rss)
            with open(os.path.join(folder, "joined.csv"), "rb") as f:
                if f.read() != reference:
                    sys.exit("the hand split joined another table")
            report(f"hand split, {pieces} processes (runs alone)", runs, peak)
            report(f"hand split, {pieces} processes (cut, runs, join)", wholes, peak)

        for jobs in [1, 0]:
            times, peak = [], 0
            for _ in range(args.r):
                seconds, rss = run_timed([[vornc, "--jobs", str(jobs), "--table", "-", "--output", "-", program]],
                                         stdin_path=table, stdout_path=out)
                times.append(seconds)
                peak = max(peak, rss)
            report(f"streamed, --table - --output -, --jobs {jobs}", times, peak)

        print()
        print("Streamed memory: awk | vornc --table - --output - > /dev/null")
        print(f"{'records':>10} {'jobs':>5} {'seconds':>8} {'max RSS':>10}")
        for n in stream_records:
            for jobs in [1, 0]:
                gen = subprocess.Popen(generator(n), stdout=subprocess.PIPE)
                start = time.perf_counter()
                child = subprocess.Popen([vornc, "--jobs", str(jobs), "--table", "-", "--output", "-", program],
                                         stdin=gen.stdout, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                gen.stdout.close()
                memory = PeakMemory([child.pid])
                child.wait()
                gen.wait()
                seconds = time.perf_counter() - start
                peak = memory.stop()
                if child.returncode != 0:
                    sys.exit("the streamed run failed")
                print(f"{n:>10} {jobs if jobs else cores:>5} {seconds:8.2f} {peak // 1024:7d} MB", flush=True)


if __name__ == "__main__":
    main()
