#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Several workers against one, on generated tables that are hard to cut.

Each case is a table and a program made from its own case number, so any case can be replayed:
    batch_differential.py VORNC --first N --cases 1 --keep DIR
For every case the table is run with --jobs 1 and with other worker counts, to an output file, to
standard output, from a pipe named as the table, and streamed (standard input from a pipe and from
a file, --output -); the table
bytes, the printed lines, the messages and the exit code must be those of one worker.
"""
import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

DELIMITERS = [",", ";", "\t", "|", "#", ""]
LINE_ENDS = ["\r\n", "\n", "\r"]
CUT_SIZE = 64 * 1024

PROGRAMS = {
    # independent records: one field read, one written
    "getset": ["v get a", "r := v*2+1/3", "r set b"],
    # no field read: every record's bytes pass through, whatever they hold
    "setonly": ["r := 7", "r set b"],
    # several printed lines per record
    "prints": ["v get a", "k := 0", "repeat", "inc k", "print v+k", "until k >= 4", "v set b"],
    # a syntax error on the records whose a is above 50, and the run goes on
    "syntax": ["v get a", "if v > 50 then bad", "goto ok", "label bad", "z := v+", "label ok", "v set b"],
    # the one column of a table without a delimiter
    "single": ["v get a", "w := v+1", "w set a"],
    # a field that is not in the header
    "newfield": ["v get a", "v set extra"],
    # reads the field, prints it and leaves the table as it was
    "printonly": ["v get a", "print v"],
    # touches no field: the table is read and written back
    "noop": ["x := 1"],
}


def number(rng):
    kind = rng.random()
    if kind < 0.5:
        return str(rng.randint(-999, 999))
    if kind < 0.8:
        return "%d.%d" % (rng.randint(0, 99), rng.randint(0, 99))
    if kind < 0.9:
        return "%de%d" % (rng.randint(1, 9), rng.randint(-3, 3))
    return '"%d"' % rng.randint(0, 99)


def quoted(rng, delim, breaks):
    parts = []
    for _ in range(rng.randint(0, 4)):
        parts.append(rng.choice(["x", "ab", delim or ",", '""', "\r\n", "\n", "\r", " ", "12", ";", "#", "|", "\t"]
                                if breaks else ["x", "ab", delim or ",", '""', " ", "12"]))
    return '"' + "".join(parts) + '"'


def chaos_field(rng, delim, opts):
    kind = rng.random()
    if kind < 0.25:
        return number(rng)
    if kind < 0.45:
        return quoted(rng, delim, True)
    if kind < 0.55:
        return ""
    if kind < 0.62 and opts["strays"]:
        return rng.choice(['ab"c', '"a"b"', 'x"', '"', '""x', 'a""b', '"x""', ' "a"', '"a" '])
    if kind < 0.67 and opts["oddbytes"]:
        return rng.choice(["\x00", "a\x00b", "\xff\xfe", "été", "\x80", "\x1a" if opts["ctrlz"] else "z"])
    if kind < 0.70 and opts["long"]:
        return "L" * rng.choice([1000, 5000, 20000, 70000])
    if kind < 0.73 and opts["long"]:
        return '"' + ("q\r\n" * rng.choice([500, 3000])) + '"'
    return rng.choice(["plain", "x y", "-", "0", "a b c", "text"])


def make_case(case):
    rng = random.Random(case * 1000003 + 17)
    delim = rng.choice(DELIMITERS)
    opts = {
        "strays": rng.random() < 0.25,
        "oddbytes": rng.random() < 0.2,
        "ctrlz": rng.random() < 0.1,
        "long": rng.random() < 0.1,
    }
    end_style = rng.choice(["crlf", "lf", "cr", "mixed"])
    columns = 1 if delim == "" else rng.choice([2, 3, 4, 5, 6, 2, 3, 4, 40])
    size_kind = rng.random()
    if size_kind < 0.25:
        target = rng.randint(0, 6000)
    elif size_kind < 0.55:
        target = CUT_SIZE + rng.randint(-3000, 3000)
    elif size_kind < 0.75:
        target = CUT_SIZE * rng.randint(2, 5) + rng.randint(-500, 500)
    else:
        target = rng.randint(CUT_SIZE, 6 * CUT_SIZE)
    # records around the ends of streamed chunks (4096 records each)
    rows_wanted = rng.choice([4096 * k + d for k in (1, 2, 3) for d in (-1, 0, 1)]) if rng.random() < 0.1 else None
    if rows_wanted:
        target = 1 << 40
    if rows_wanted or columns > 6:
        opts["long"] = False  # keeps such tables to a few megabytes
    if delim == "":
        program = rng.choice(["single", "single", "noop", "noop", "printonly", "syntax"])
    else:
        program = rng.choice([p for p in PROGRAMS if p != "single"])
    fail_at = rng.choice([None, None, "early", "middle", "late", "chunk"])
    bad_value = rng.choice(["x1", '"x"', "", "1+", "abc"])

    def line_end():
        if end_style == "mixed":
            return rng.choice(LINE_ENDS)
        return {"crlf": "\r\n", "lf": "\n", "cr": "\r"}[end_style]

    single_odd = rng.choice([0.0, 0.3, 1.0])
    names = ["a", "b"] + ["c%d" % i for i in range(2, columns)]
    if delim == "":
        names = ["a"]
    if rng.random() < 0.1:
        names = ['"%s"' % n for n in names]
    out = []
    if rng.random() < 0.1:
        out.append("\ufeff")
    out.append((delim or ",").join(names) if delim else names[0])
    if rng.random() < 0.05 and delim:
        out[-1] += delim  # a trailing delimiter on the header
    size = 0
    rows = []
    while size < target and (rows_wanted is None or len(rows) < rows_wanted):
        fields = [number(rng) if rng.random() < 0.95 else rng.choice(["", '"7"', "  3 "])]
        if delim == "" and len(rows) > 30 and rng.random() < single_odd:
            # a single column whose later rows hold what elsewhere is a delimiter
            fields = [rng.choice(["p,q", "p;q;r", "u|v", "x#y", "s\tt", '"p,q"', "1,2,3"])]
        for _ in range(1, columns):
            fields.append(chaos_field(rng, delim, opts))
        if delim and rng.random() < 0.05:
            fields.append("")  # a trailing delimiter
        if delim and rng.random() < 0.02:
            fields = fields[: rng.randint(1, columns)]  # a short row
        row = (delim.join(fields)) if delim else fields[0]
        if rng.random() < 0.02:
            row = ""  # an empty line
        rows.append(row)
        size += len(row.encode("utf-8", "surrogateescape")) + 2
    if rows and delim and rng.random() < 0.15:
        at = rng.randint(len(rows) * 3 // 4, len(rows) - 1)
        rows[at] = rows[at] + (delim + "w") * rng.randint(1, 5)  # a row wider than all before it
    if fail_at and rows:
        at = {"early": min(1, len(rows) - 1), "middle": len(rows) // 2, "late": len(rows) - 1,
              "chunk": min(len(rows) - 1, 4096 * rng.randint(1, 2) + rng.randint(-2, 1))}[fail_at]
        first = rows[at].split(delim, 1) if delim else [rows[at]]
        rows[at] = delim.join([bad_value] + first[1:]) if delim else bad_value
    if rng.random() < 0.05:
        rows = []  # the header alone
    if rng.random() < 0.03 and rows:
        rows = rows[:1]  # one record
    text = out[0] + out[1] if len(out) > 1 else out[0]
    pieces = [text]
    for row in rows:
        pieces.append(line_end())
        pieces.append(row)
    if rng.random() < 0.7:
        pieces.append(line_end())
    if rng.random() < 0.05:
        pieces.append(line_end() * rng.randint(1, 3))  # empty lines at the end
    body = "".join(pieces)
    if rng.random() < 0.01:
        body = rng.choice(["", "\r\n", "\n\n", "\x1a", "\ufeff", '"'])  # next to nothing
    data = body.encode("utf-8")
    # the odd bytes go in as themselves, not as UTF-8 of their code points
    data = data.replace("\xff".encode(), b"\xff").replace("\xfe".encode(), b"\xfe").replace("\x80".encode(), b"\x80")
    if opts["ctrlz"] and rng.random() < 0.5:
        at = rng.choice([rng.randint(0, min(len(data), 200)), rng.randint(0, len(data))])
        data = data[:at] + b"\x1a" + data[at:]
    if rng.random() < 0.05 and data:
        at = rng.randint(0, len(data))
        data = data[:at] + b'"' + data[at:]  # a quote anywhere, perhaps one never closed
    lines = PROGRAMS[program]
    program_end = rng.choice(["\r\n", "\n"])
    return data, program_end.join(lines) + program_end, program


def run(vornc, args, stdin_path=None, pipe_data=None, cwd=None):
    if pipe_data is not None:
        p = subprocess.run([vornc] + args, input=pipe_data, capture_output=True, cwd=cwd, timeout=120)
    elif stdin_path is not None:
        with open(stdin_path, "rb") as f:
            p = subprocess.run([vornc] + args, stdin=f, capture_output=True, cwd=cwd, timeout=120)
    else:
        p = subprocess.run([vornc] + args, stdin=subprocess.DEVNULL, capture_output=True, cwd=cwd, timeout=120)
    return p.returncode, p.stdout, p.stderr


MODES = ["file", "stdout", "pipe_in_file_out", "redirect_stream", "pipe_stream", "file_stream", "pipe_named"]


def run_mode(vornc, mode, jobs, table, data, prog, work):
    out = os.path.join(work, "out_%s_%d.csv" % (mode, jobs))
    if os.path.exists(out):
        os.remove(out)
    j = ["--jobs", str(jobs)]
    if mode == "file":
        r = run(vornc, j + ["--table", table, "--output", out, prog])
    elif mode == "stdout":
        r = run(vornc, j + ["--table", table, prog])
    elif mode == "pipe_in_file_out":
        r = run(vornc, j + ["--table", "-", "--output", out, prog], pipe_data=data)
    elif mode == "redirect_stream":
        r = run(vornc, j + ["--table", "-", "--output", "-", prog], stdin_path=table)
    elif mode == "pipe_stream":
        r = run(vornc, j + ["--table", "-", "--output", "-", prog], pipe_data=data)
    elif mode == "pipe_named":  # a pipe named as the table file
        r = run(vornc, j + ["--table", "/dev/stdin", "--output", out, prog], pipe_data=data)
    else:
        r = run(vornc, j + ["--table", table, "--output", "-", prog])
    written = None
    if os.path.exists(out):
        with open(out, "rb") as f:
            written = f.read()
    return r + (written,)


def first_difference(a, b):
    if a is None or b is None:
        return "one has no output file (%s / %s)" % (a is None, b is None)
    for i in range(min(len(a), len(b))):
        if a[i] != b[i]:
            return "byte %d: %r vs %r" % (i, a[max(0, i - 20):i + 20], b[max(0, i - 20):i + 20])
    return "lengths %d vs %d" % (len(a), len(b))


def check_case(vornc, case, jobs_list, keep=None):
    data, program, name = make_case(case)
    work = keep or tempfile.mkdtemp(prefix="vorn-diff-")
    os.makedirs(work, exist_ok=True)
    table = os.path.join(work, "table.csv")
    prog = os.path.join(work, "prog.kcp")
    with open(table, "wb") as f:
        f.write(data)
    with open(prog, "w", newline="") as f:
        f.write(program)
    faults = []
    try:
        for mode in MODES:
            ref = run_mode(vornc, mode, 1, table, data, prog, work)
            for jobs in jobs_list:
                got = run_mode(vornc, mode, jobs, table, data, prog, work)
                for what, i in (("exit code", 0), ("stdout", 1), ("stderr", 2), ("table", 3)):
                    if ref[i] != got[i]:
                        detail = "%r vs %r" % (ref[i], got[i]) if i == 0 else first_difference(ref[i], got[i])
                        faults.append("case %d (%s, %d bytes) %s jobs %d: %s differs: %s"
                                      % (case, name, len(data), mode, jobs, what, detail))
                if got[0] < 0 or got[0] >= 128:
                    faults.append("case %d %s jobs %d: ended by a signal (%d)" % (case, mode, jobs, got[0]))
                if faults:
                    return faults
    finally:
        if keep is None:
            for f in os.listdir(work):
                os.remove(os.path.join(work, f))
            os.rmdir(work)
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vornc")
    parser.add_argument("--first", type=int, default=0)
    parser.add_argument("--cases", type=int, default=100)
    parser.add_argument("--jobs", default="2,3,7,15")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--keep")
    parser.add_argument("--write", help="write the case's table and program here and stop")
    args = parser.parse_args()
    if args.write:
        data, program, name = make_case(args.first)
        os.makedirs(args.write, exist_ok=True)
        open(os.path.join(args.write, "table.csv"), "wb").write(data)
        open(os.path.join(args.write, "prog.kcp"), "w", newline="").write(program)
        print(name, len(data))
        return 0
    jobs_list = [int(j) for j in args.jobs.split(",")]
    vornc = os.path.abspath(args.vornc)
    cases = range(args.first, args.first + args.cases)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.workers) as pool:
        for faults in pool.map(lambda c: check_case(vornc, c, jobs_list, args.keep), cases):
            for fault in faults:
                print(fault, flush=True)
            failed += bool(faults)
    print("%d cases, %d with a difference" % (len(cases), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
