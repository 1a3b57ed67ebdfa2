#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of vornc beside lua5.4 and bc: the time of a start and the memory it holds.

Each runtime computes 1+1 and prints 2: `vornc --eval 1+1`, `lua5.4 -e 'print(1+1)'` and bc with
"1+1" on stdin. The starts are interleaved (one of each runtime per round), so a change in the
machine's load touches all of them alike. Reports the median wall time of a start, the median
peak resident memory (the kernel's maxrss of that one process) and vornc's ratios to the others.

    bench/vornc/startup.py --vornc build/tools/vornc/vornc [-r 200] [--before OLD/vornc]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_once(argv, stdin_path):
    """Wall seconds of one run, stdout and stderr to /dev/null."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as null:
        actions = [(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0), (os.POSIX_SPAWN_DUP2, null.fileno(), 1),
                   (os.POSIX_SPAWN_DUP2, null.fileno(), 2)]
        begin = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - begin
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} failed with {os.waitstatus_to_exitcode(status)}")
    return elapsed


def resident_once(argv, stdin_path):
    """Peak resident kilobytes of one run, as GNU time reports it. A child of this script would
    count the script's own memory (the kernel keeps the peak of the process from before its exec),
    a child of the small time program does not."""
    with open(stdin_path, "rb") as stdin:
        result = subprocess.run(["/usr/bin/time", "-f", "%M", "--"] + argv, stdin=stdin, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True, check=True)
    return int(result.stderr.strip().splitlines()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--vornc", required=True, help="path of the vornc executable")
    parser.add_argument("-r", "--runs", type=int, default=200, help="starts per runtime (default 200)")
    parser.add_argument("-m", "--memory-runs", type=int, default=20, help="runs for the resident memory")
    parser.add_argument("--before", metavar="PATH", help="an earlier vornc build to start beside")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="vorn-startup-")
    sum_file = os.path.join(folder, "sum.bc")
    with open(sum_file, "w") as f:
        f.write("1+1\n")

    runtimes = [("vornc", [os.path.abspath(args.vornc), "--eval", "1+1"])]
    if args.before:
        runtimes.append(("vornc before", [os.path.abspath(args.before), "--eval", "1+1"]))
    for name, argv in (("lua5.4", ["lua5.4", "-e", "print(1+1)"]), ("bc", ["bc", "-q"])):
        path = shutil.which(argv[0])
        if path:
            runtimes.append((name, [path] + argv[1:]))
        else:
            print(f"{argv[0]} not found: left out", file=sys.stderr)

    # Every runtime gives the same answer before anything is timed.
    for name, argv in runtimes:
        with open(sum_file, "rb") as stdin:
            out = subprocess.run(argv, stdin=stdin, capture_output=True, text=True).stdout.strip()
        if out != "2":
            sys.exit(f"{name} printed {out!r}, not 2")

    times = {name: [] for name, _ in runtimes}
    memory = {name: [] for name, _ in runtimes}
    for _ in range(args.runs):
        for name, argv in runtimes:
            times[name].append(start_once(argv, sum_file))
    measure_memory = os.access("/usr/bin/time", os.X_OK)
    if not measure_memory:
        print("GNU time (/usr/bin/time) not found: no resident memory", file=sys.stderr)
    for _ in range(args.memory_runs if measure_memory else 0):
        for name, argv in runtimes:
            memory[name].append(resident_once(argv, sum_file))
    os.remove(sum_file)
    os.rmdir(folder)

    vornc_time = statistics.median(times["vornc"])
    median_rss = {name: statistics.median(values) if values else float("nan") for name, values in memory.items()}
    vornc_rss = median_rss["vornc"]
    print(f"{args.runs} starts each, interleaved; medians")
    print(f"{'runtime':<14}{'ms/start':>10}{'resident MB':>13}{'vornc time x':>14}{'vornc memory x':>16}")
    for name, _ in runtimes:
        t = statistics.median(times[name])
        m = median_rss[name]
        print(f"{name:<14}{t * 1e3:>10.2f}{m / 1024:>13.1f}{vornc_time / t:>14.2f}{vornc_rss / m:>16.2f}")


if __name__ == "__main__":
    main()
