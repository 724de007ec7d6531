#!/usr/bin/env python3
"""Makes the inputs of the simultaneous-equation families: the Equation
application's solver (the probe's `eq_simul_solve` op) on systems of 2 to 6
unknowns: textbook ones, small solutions beside large ones (as typed,
reordered, an equation times 1E6 or 1E-6, an unknown added), rows that mix
millions, millionths and money in billions, complex ones and singular ones;
in the natural input mode (exact results, values as the number library
keeps them) and in the linear one. `ledger_inputs_systems.py PROBE
FAMILY...` writes <family>.tsv anew with today's answers.

usage: ledger_inputs_systems.py PROBE FAMILY...   (FAMILY: see FAMILIES)"""
import os
import sys
from decimal import Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ledger_inputs import write_file  # noqa: E402

TEXTBOOK = [
    [[1, 1, 2], [1, -1, 0]],
    [[3, 1, 1], [1, 2, 0]],
    [[2, 3, 5], [4, 9, 13]],
    [[2, 1, -1, 8], [-3, -1, 2, -11], [-2, 1, 2, -3]],
    [[1, 2, 3, 1], [0, 3, 1, 2], [1, 0, 7, 0]],
    [[4, 1, 0, 2, 7], [1, 3, 1, 0, 5], [0, 1, 5, 1, 7], [2, 0, 1, 6, 9]],
    [[2, 1, 0, 0, 1, 4], [1, 3, 1, 0, 0, 5], [0, 1, 4, 1, 0, 6], [0, 0, 1, 5, 1, 7], [1, 0, 0, 1, 6, 8]],
    [[3, 1, 0, 0, 0, 1, 5], [1, 4, 1, 0, 0, 0, 6], [0, 1, 5, 1, 0, 0, 7], [0, 0, 1, 6, 1, 0, 8],
     [0, 0, 0, 1, 7, 1, 9], [1, 0, 0, 0, 1, 8, 10]],
]
# A small solution beside a large one.
SMALL_BESIDE_LARGE = [
    [[1, 1, 1000000], [2, 5, "2000000.03"]],
    [[1, 1, 1, 100000], [1, 2, 3, "200000.01"], [2, 3, 7, 300000]],
    [[23, -16, "-125903.9991973"], [-12, "49.52", "389672.8795812"]],
    [[1, 1, "1000000.5"], [2, 5, 2000001]],
    [[3, 7, 2, "3000.7500021"], [5, 1, 9, "5001.2500003"], [4, 8, 6, "4001.0000024"]],
]
# Rows of millions, millionths, prices and money in billions (4 unknowns);
# the first equation typed 1E6 times its size.
MIXED_ROWS = [
    [[19, -9877897, 10, 98, -91], ["0.00000197", "0.00000798", "0.00000139", "0.00000391", "0.00000821"],
     ["524.38", "620.45", "995.04", "75.91", "-7.83"],
     ["-4941456581.62", "4760382319.03", "2854682234.10", "9915752192.02", "4192716363.09"]],
    [["588.33", "511.00", "770.87", "-330.78", "192.05"], [34, -6081372, 6080858, -93, 45],
     [58, 9750123, 73, 38, 6], [-9, -3, 9, 0, 0]],
    [[55000000, 7398478000000, 15000000, 6786858000000, 89000000], [56, 64, 57, 64, -1],
     ["-0.00000734", "-0.00000307", "-0.00000691", "0.00000809", "0.00000756"], [-8, -8, -8, -5, 7]],
]
SINGULAR = [
    [[1, 2, 3], [2, 4, 6]],
    [[1, 2, 3], [2, 4, 7]],
    [[1, 1, 1000000], [2, 2, "2000000.02"]],
    [[1, 1, 1, 1000000], [2, 2, 2, "2000000.02"], [1, 2, 3, 4]],
    [[1, 1, 1, 1000000], [2, 2, 2, 2000000], [1, 2, 3, 4]],
    [[1, 2, 3, 4, 10], [2, 4, 6, 8, 20], [1, 0, 1, 0, 2], [0, 1, 0, 1, 4]],
]
# (1 + i)x + y = 1000000, 2x + 5y = 2000000.03; x + iy = 1, x - y = 0.000001;
# complex constants, their equations turned real for the solve: x + y =
# 1 + i, x - y = i (with 2 and 4 unknowns), x + y = 1000000 + i.
COMPLEX = ["Mc 2x3 1,1 1,0 1000000,0 2,0 5,0 2000000.03,0", "Mc 2x3 1,0 0,1 1,0 1,0 -1,0 0.000001,0",
           "Mc 2x3 1,0 1,0 1,1 1,0 -1,0 0,1",
           "Mc 4x5 1,0 1,0 0,0 0,0 1,1 1,0 -1,0 0,0 0,0 0,1 0,0 0,0 1,0 0,0 0,0 0,0 0,0 0,0 1,0 0,0",
           "Mc 2x3 1,0 1,0 1000000,1 2,0 5,0 2000000.03,0"]


def decimals(rows):
    return [[Decimal(str(v)) for v in row] for row in rows]


def text(rows):
    words = [format(v.normalize(), "f") for row in rows for v in row]
    return "M %dx%d %s" % (len(rows), len(rows[0]), " ".join(words))


def op(matrix):
    return "op eq_simul_solve %s %s" % (matrix.split()[1].split("x")[0], matrix)


def variants(rows):
    """As typed, reversed, the first equation times 1E6, the last times
    1E-6, and an unknown T added (a row T = 0, a zero column)."""
    n = len(rows)
    grown = [row[:n] + [Decimal(0)] + row[n:] for row in rows] + [[Decimal(int(j == n)) for j in range(n + 2)]]
    return [rows, rows[::-1], [[v * 10**6 for v in rows[0]]] + rows[1:],
            rows[:-1] + [[v / 10**6 for v in rows[-1]]], grown]


def systems():
    matrices = [text(decimals(rows)) for rows in TEXTBOOK]
    matrices += [text(v) for rows in SMALL_BESIDE_LARGE for v in variants(decimals(rows))]
    matrices += [text(decimals(rows)) for rows in MIXED_ROWS + SINGULAR]
    return [op(m) for m in matrices + COMPLEX]


FAMILIES = {
    "simultaneous": (["calc", "--exact", "--set", "83=0"], systems),
    "simultaneous_linear": (["calc", "--set", "83=1"], systems),
}


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    for family in sys.argv[2:]:
        command, make = FAMILIES[family]
        write_file(sys.argv[1], family, command, make())
