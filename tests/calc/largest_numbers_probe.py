#!/usr/bin/env python3
"""The largest numbers in list, matrix, vector, solve and statistics
results: a value just below 1E100 (mantissas 9.99999999999991 to
9.99999999999999, either sign), which the tidy of trailing digits would
carry to 1E100, comes out as computed from every function below, not as
error 3; sums and products that reach 1E100 stay error 3; the neighbours
9.9999999999999E99 and 1E-99 take the same roads unchanged. The
simultaneous equations typed in by keys store the solution as computed.

usage: largest_numbers_probe.py PROBE"""
import os
import subprocess
import sys
import tempfile
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, finish, run  # noqa: E402

PI = "3.1415926535898"


def identity_with(n, row, col, value):
    """An n x n identity with one off-diagonal cell set, as program text
    and as the probe's cells."""
    cells = [["1" if i == j else "0" for j in range(n)] for i in range(n)]
    cells[row][col] = value
    return "[" + "".join("[" + ",".join(r) + "]" for r in cells) + "]", [c for r in cells for c in r]


def rows_for(v, typed):
    """(program line, expected value) for the value v, typed as program text."""
    neg = v.startswith("-")
    rows = [
        ("Sum {%s}" % typed, "R " + v),
        ("Cuml {%s}" % typed, "L 1 " + v),
        ("Dlist {0,%s}" % typed, "L 1 " + v),
        ("Percent {%s}" % typed, "E 16" if neg else "L 1 100"),  # a negative element is 16
        ("Mean({%s})" % typed, "R " + v),
        ("Median({%s})" % typed, "R " + v),
        ("Seq(%s,X,1,1,1)" % typed, "L 1 " + v),
        ("Sigma(%s,X,1,1)" % typed, "R " + v),
        ("Rref [[1,%s]]" % typed, "M 1x2 1 " + v),
        ("Ref [[1,%s]]" % typed, "M 1x2 1 " + v),
        ("Trn [[%s,1]]" % typed, "M 2x1 %s 1" % v),
        ("[[%s]]+[[0]]" % typed, "M 1x1 " + v),
        ("{%s}+0" % typed, "L 1 " + v),
        ("DotP([[%s,0]],[[1,0]])" % typed, "R " + v),
        ("Norm([[%s,0]])" % typed, "R " + v.lstrip("-")),
        ("CrossP([[%s,0,0]],[[0,1,0]])" % typed, "M 1x3 0 0 " + v),
        ("Pol(%s,0)" % typed, "L 2 %s %s" % (v.lstrip("-"), PI if neg else "0")),
        ("Rec(%s,0)" % typed, "L 2 %s 0" % v),
    ]
    for n in range(2, 6):
        text, _ = identity_with(n, 0, 0, typed)
        rows.append(("Det " + text, "R " + v))
        text, _ = identity_with(n, 0, n - 1, typed)
        _, cells = identity_with(n, 0, n - 1, ("" if neg else "-") + v.lstrip("-"))
        rows.append((text + "^<-1>", "M %dx%d %s" % (n, n, " ".join(cells))))
    return rows


def same(got, want):
    """Equal word by word, numbers as decimals."""
    a, b = got.split(), want.split()
    if len(a) != len(b):
        return False
    for x, y in zip(a, b):
        try:
            if Decimal(x) != Decimal(y):
                return False
        except ArithmeticError:
            if x != y:
                return False
    return True


def values():
    """(printed, typed) of every value checked, both signs."""
    out = []
    for mantissa in ["9.99999999999%d" % m for m in range(991, 1000)] + ["9.9999999999999"]:
        out.append((mantissa + "E99", mantissa + "Exp99"))
    out.append(("1E-99", "1Exp-99"))
    return out + [("-" + p, "(-)" + t) for p, t in out]


M = "9.99999999999999Exp99"
# Sums and products that reach 1E100 stay error 3.
OVERFLOW = ["Sum {%s,%s}" % (M, M), M + "*10", "Det [[%s,0][0,10]]" % M, "Mean({%s,%s})" % (M, M),
            "Median({%s,%s})" % (M, M), "{%s}*10" % M, "Cuml {%s,%s}" % (M, M)]


def lines_and_ops(probe):
    rows = [row for v, typed in values() for row in rows_for(v, typed)]
    rows += [(line, "E 3") for line in OVERFLOW]
    out = subprocess.run([probe, "calc", "--set", "98=0"] + [line for line, _ in rows], capture_output=True,
                         text=True, check=True).stdout.splitlines()
    check(len(out) == len(rows), "%d lines printed for %d" % (len(out), len(rows)))
    for (line, want), got in zip(rows, out):
        value, _, slots = got.rpartition(" slots=")
        check(same(value, want) and slots == "0", "%s: got %r want %r" % (line, got, want))
    # The matrix workers and the solve, as their commands.
    ops, wants = [], []
    for v, _ in values():
        ops += ["op", "mat_det", "M 2x2 %s 0 0 1" % v, "op", "mat_rref", "M 1x2 1 " + v,
                "op", "eq_simul_solve", "2", "M 2x3 1 0 %s 0 1 0" % v]
        wants += ["R " + v, "M 1x2 1 " + v, "code 0 count 1 M 2x1 %s 0" % v]
    out = subprocess.run([probe, "calc"] + ops, capture_output=True, text=True, check=True).stdout.splitlines()
    for op, want, got in zip(range(len(wants)), wants, out):
        check(same(got.rpartition(" slots=")[0], want), "op %d: got %r want %r" % (op, got, want))


def digit_keys(text):
    names = {".": "DOT", "-": "NEG", "E": "EXP"}
    return " ".join(names.get(c, c) for c in text)


def by_keys(probe):
    """x = 9.99999999999999E99, y = 1 typed into the Equation application."""
    for v in ("9.99999999999999E99", "-9.99999999999991E99"):
        keys = "F1 1 EXE 0 EXE %s EXE 0 EXE 1 EXE 1 EXE F1 AC EXIT EXIT" % digit_keys(v)
        with tempfile.TemporaryDirectory() as d:
            r = run([probe, "scene", "equation", "--lang", "0", "--documents", os.path.join(d, "D"), "--clock",
                     "virtual", "--timeout", "60", "--keys", keys])
        out = dict(line.split(" ", 1) for line in r.stdout.decode().splitlines() if " " in line)
        check(r.returncode == 0 and same(out.get("SIMLRSLT", "-"), "M 2x1 %s 1" % v),
              "by keys x = %s: %s" % (v, out.get("SIMLRSLT")))


def main(probe):
    lines_and_ops(probe)
    by_keys(probe)
    finish()


if __name__ == "__main__":
    main(sys.argv[1])
