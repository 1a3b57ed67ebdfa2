#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives the same random texts to two builds of compile_outcomes and compares what they make of
them. Texts of the grammar (up to the nesting and level limits), token soup and short patterns
repeated, up to LENGTH characters. Every accepted text must give the same operations; a refused
text may differ only by the newer build refusing it as too complex.
  compile_differential.py OLD NEW [--count N] [--start S] [--length L]"""
import argparse
import random
import subprocess
import sys

ATOMS = ["A", "B", "X", "AA", "E", "AE", "LONG_NAME", "AMOD", "1", "2.5", "1E3", "1E-3", "0.5E+2", "PI", "-PI", "-1"]
TOKENS = ATOMS + ["DIV", "MOD", "+", "-", "*", "/", "^", "(", ")", ",", "SIN(", "MAX(", "#", "E-", "1E+", "0."]


def grammar_text(r, budget, depth=0):
    """A sum of products of factors; brackets and calls open deeper levels."""
    def factor(b, d):
        k = r.random()
        if b < 8 or d > 22 or k < 0.55:
            return r.choice(ATOMS[:8]) if k < 0.3 else r.choice(ATOMS)
        if k < 0.7:
            return "(" + grammar_text(r, b - 2, d + 1) + ")"
        if k < 0.8:
            return "SIN(" + grammar_text(r, b - 5, d + 1) + ")"
        if k < 0.9:
            left = r.randint(1, max(1, b - 7))
            return "MAX(" + grammar_text(r, left, d + 1) + "," + grammar_text(r, max(1, b - 6 - left), d + 1) + ")"
        return r.choice(["A", "B", "SIN(X)", "(A+B)"]) + "^" + r.choice(ATOMS + ["(B)"])

    def product(b, d):
        parts = r.randint(1, 5)
        text = factor(b // parts, d)
        for _ in range(parts - 1):
            text += r.choice(["*", "/", "DIV", "MOD"]) + factor(b // parts, d)
        return text

    parts = r.randint(1, 8) if budget > 20 else r.randint(1, 2)
    text = ("-X*" if r.random() < 0.1 else "") + product(budget // parts, depth)
    for _ in range(parts - 1):
        text += r.choice(["+", "-"]) + product(budget // parts, depth)
    return text


def nested_levels(r, length):
    """Texts near the limits: up to 19 bracket levels of up to 49 operations of long operands."""
    levels = r.randint(1, 19)
    per = r.randint(1, 49)
    text = r.choice(ATOMS)
    for _ in range(levels):
        op = r.choice(["+", "-", "*", "/", "DIV", "MOD"])
        operands = [r.choice(ATOMS + ["SIN(A)", "MAX(1E-3,B)", "A^2"]) for _ in range(per)]
        text = op.join(operands) + op + "(" + text + ")"
        if len(text) > length:
            break
    return text


def widest_tree(r, length):
    """A tree of operations at the limits: 20 levels, at most 50 operations a level, every
    operand bracketed or bare, leaves long or short."""
    width = [0] * 22
    long_leaf = r.random() < 0.3

    def node(level):
        if level > 20 or width[level] >= 50 or r.random() < 0.05:
            leaf = r.choice(ATOMS)
            return leaf * 1 if not long_leaf else r.choice(["LONG_NAME", "1.2345678901234567890E-3", "123456789012345"])
        width[level] += 1
        op = r.choice(["+", "-", "*", "/", "DIV", "MOD", "^", "SIN", "MAX"])
        left, right = node(level + 1), node(level + 1)
        if op == "SIN":
            return "SIN(" + left + ")"
        if op == "MAX":
            return "MAX(" + left + "," + right + ")"
        if op == "^":
            return "(" + left + ")^(" + right + ")"
        return "(" + left + ")" + op + "(" + right + ")"

    return node(1)


def soup(r, length):
    text = ""
    while len(text) < length:
        text += r.choice(TOKENS)
    return balanced(text)


def pattern(r, length):
    unit = "".join(r.choice(TOKENS) for _ in range(r.randint(1, 8)))
    return balanced(unit * max(1, length // len(unit)))


def balanced(text):
    depth, out = 0, []
    for c in text:
        if c == ")" and depth == 0:
            continue
        depth += (c == "(") - (c == ")")
        out.append(c)
    return "".join(out) + ")" * depth


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--count", type=int, default=20000)
    parser.add_argument("--start", type=int, default=1)
    parser.add_argument("--length", type=int, default=10000)
    args = parser.parse_args()
    r = random.Random(args.start)
    texts = []
    for i in range(args.count):
        length = int(args.length ** r.random())
        kind = i % 6
        if kind == 5:
            texts.append(widest_tree(r, length))
        elif kind == 4:
            texts.append(nested_levels(r, length))
        elif kind < 2:
            texts.append(grammar_text(r, length))
        elif kind == 2:
            texts.append(soup(r, length))
        else:
            texts.append(pattern(r, length))
    data = "".join(t + "\n" for t in texts).encode()
    old = subprocess.run([args.old], input=data, capture_output=True, check=True).stdout.decode().splitlines()
    new = subprocess.run([args.new], input=data, capture_output=True, check=True).stdout.decode().splitlines()
    assert len(old) == len(new) == len(texts)
    accepted = sum(o.startswith("accepted") for o in old)
    longest = max((len(t) for t, o in zip(texts, old) if o.startswith("accepted")), default=0)
    bound = "EExpressionTooComplex: Expression is too complex"
    faults, by_bound = [], 0
    for text, o, n in zip(texts, old, new):
        if o == n:
            continue
        if n == bound and not o.startswith("accepted"):
            by_bound += 1
            continue
        faults.append((text, o, n))
    print(f"{len(texts)} texts, {accepted} accepted by the old build (the longest {longest} characters); identical: {len(texts) - by_bound - len(faults)}, "
          f"refused by the new work bound instead: {by_bound}, other differences: {len(faults)}")
    for text, o, n in faults[:10]:
        print(f"  {len(text)} chars {text[:80]!r}\n    old: {o[:120]}\n    new: {n[:120]}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
