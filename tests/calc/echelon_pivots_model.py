#!/usr/bin/env python3
"""Ref and Rref pivot where the exact matrix does, against exact Fraction
arithmetic: a system of years without a solution (one row the sum of two
others, its constant off by 1) leads in the constants' column, real and
times (1+i), on the calculation line and by keys in the notebook
(`Rref Mat A`); seeded singular systems of years and prices, the constant
off by 1, and one of millions and small integers whose constant moved,
lead in the exact pivot columns; seeded regular systems whose
rows mix years, millions and thousandths keep their solution column within
the condition's share of 15 digits; unit-scale and exact matrices keep
their forms.

usage: echelon_pivots_model.py PROBE"""
import os
import random
import struct
import sys
import tempfile
from fractions import Fraction as F

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
from matrix_model import check, inverse, mtext, parse_value, report, rref  # noqa: E402
from notr_image import items  # noqa: E402
from orvcheck import run as run_process  # noqa: E402
from orvcheck import stored_real  # noqa: E402
from singular_matrices_model import leads, run  # noqa: E402
from singular_systems_model import rank, singular, text  # noqa: E402

# Row 2 is row 1 + row 3 but for its constant, off by 1: no solution.
YEARS = [[2070, 2078, 2082, -20732], [3994, 4011, 4154, -40276], [1924, 1933, 2072, -19545]]
# Rows of years and millions, of millions and thousandths (condition 49):
# x = (8, -1, -8).
# Millions and small integers, ranks 4 and 5: a constant moved.
MOVED = [[-21, 23, 2202515, 5044782, 8267038, 9566789, 9527595], [-56, 8115809, 8713690, 6944512, 64, 8289142, 95],
         [23, 62, -93, 76, 6210278, 6733410, 7013377],
         [14842403, 24347266, 28343843, 25878043, -4153347, 20967521, -271401],
         [-9895053, -8115576, -2106379, 8190068, 37221620, 33877961, 39791128], [4947546, -20, 24, -41, -7, 42, 1409158]]
MIXED = [[1933, 1844845, 2680225, -23271181], [8617158, F("0.664"), 3550538, F("40532959.336")],
         [4620135, F("0.365"), 5660123, F("-8319904.365")]]


def cells(words):
    """The rows of an `M`/`Mc RxC ...` answer (complex elements too), or None
    for anything else."""
    return parse_value(words)[1] if words[0] in ("M", "Mc") else None


def within(got, want, tol):
    """Every element within tol of the exact one, relative where it is above 1."""
    return got is not None and all(
        abs(complex(g) - complex(w)) <= tol * max(1, abs(w)) for gr, wr in zip(got, want) for g, w in zip(gr, wr))


def norm1(m):
    return max(sum(abs(row[j]) for row in m) for j in range(len(m[0])))


def complex_text(m, factor):
    """m times factor (a Gaussian integer) as the probe's complex matrix."""
    words = []
    for row in m:
        for x in row:
            z = complex(x) * factor
            words.append("%d,%d" % (z.real, z.imag))
    return "Mc %dx%d %s" % (len(m), len(m[0]), " ".join(words))


def fixed_lines(probe):
    want = rref(YEARS)
    ops = [["mat_rref", text(YEARS)], ["mat_ref", text(YEARS)], ["mat_rref", complex_text(YEARS, 1 + 1j)],
           ["mat_ref", complex_text(YEARS, 1 + 1j)], ["mat_rref", text(MIXED)], ["mat_ref", text(MIXED)],
           ["mat_rref", "M 2x2 1 2 3 4"], ["mat_ref", "M 2x2 1 2 3 4"],
           ["mat_rref", mtext([[1, 2, 3], [2, 4, 7], [3, 6, 11]])],
           ["mat_ref", mtext([[1, 2, 3], [2, 4, 7], [3, 6, 11]])], ["mat_rref", text(MOVED)]]
    got = run(probe, ops)
    for what, k in (("Rref", 0), ("Ref", 1), ("Rref (1+i)", 2), ("Ref (1+i)", 3)):
        m = cells(got[k])
        check("years %s: %s" % (what, " ".join(got[k])), m is not None and leads(m) == [0, 1, 3])
        if k % 2 == 0:
            check("years %s exact: %s" % (what, " ".join(got[k])), within(m, want, F(1, 10**10)))
    m = cells(got[4])
    check("mixed Rref y = -1: %s" % " ".join(got[4]), within(m, rref(MIXED), F(1, 10**12)))
    check("mixed Ref: %s" % " ".join(got[5]), cells(got[5]) is not None and leads(cells(got[5])) == [0, 1, 2])
    m = cells(got[10])
    check("moved Rref: %s" % " ".join(got[10]), m is not None and leads(m) == leads(rref(MOVED)))
    # The forms of unit-scale, exact matrices, as they were.
    for k, want in ((6, "M 2x2 1 0 0 1"), (7, "M 2x2 1 1.33333333333333 0 1"), (8, "M 3x3 1 2 0 0 0 1 0 0 0"),
                    (9, "M 3x3 1 2 3.66666666666667 0 0 1 0 0 0")):
        check("unchanged: %s want %s" % (" ".join(got[k]), want), " ".join(got[k][:-1]) == want)


def mat_ans_by_keys(probe, matrix, keys):
    """Mat A stored from the calculation line (`matrix`, as typed), then
    `keys` in the notebook: the rows of Mat Ans, or None."""
    with tempfile.TemporaryDirectory() as d:
        image, out = os.path.join(d, "a.img"), os.path.join(d, "b.img")
        run_process([probe, "calc", "--image", image, matrix + "->Mat A"], check=True)
        r = run_process([probe, "scene", "notes", "--load", image, "--image", out, "--documents",
                         os.path.join(d, "D"), "--clock", "virtual", "--timeout", "30", "--keys", keys])
        data = items(open(out, "rb").read()).get(("main", "MAT_ANS")) if r.returncode == 0 else None
    if data is None:
        return None
    rows, cols = struct.unpack_from("<HH", data, 8)
    flat = [F(stored_real(data[16 + 12 * k:28 + 12 * k].hex())) for k in range(rows * cols)]
    return [flat[i * cols:(i + 1) * cols] for i in range(rows)]


def by_keys(probe):
    """`Rref Mat A` typed on a calculation line of the notebook."""
    line = "[" + "".join("[" + ",".join(str(x).replace("-", "(-)") for x in row) + "]" for row in YEARS) + "]"
    got = mat_ans_by_keys(probe, line, "CODE:6 OPTN F2 F6 F5 SHIFT 2 ALPHA XTHETAT EXE")
    check("by keys Rref Mat A: %s" % got, got is not None and within(got, rref(YEARS), F(1, 10**10)))


def mixed_entry(rng):
    kind = rng.randrange(3)
    if kind == 0:
        return F(rng.randint(1940, 2030))
    if kind == 1:
        return F(rng.randint(-9999999, 9999999))
    return F(rng.randint(-999, 999), 1000)


def mixed_regular(rng, n):
    """[A | b] with rows of mixed scales, b = A x for a small integer x,
    and the condition of A in the 1-norm; None when A is singular."""
    a = [[mixed_entry(rng) for _ in range(n)] for _ in range(n)]
    if rank(a) < n:
        return None, None
    x = [F(rng.randint(-9, 9)) for _ in range(n)]
    rows = [row + [sum(c * v for c, v in zip(row, x))] for row in a]
    return rows, norm1(a) * norm1(inverse(a))


def seeded(probe):
    rng = random.Random(256)
    cases = []
    for scale in ("years", "prices"):
        for n in (3, 4):
            for drop in (1, 2):
                for _ in range(6):
                    cases.append(("singular", singular(rng, n, scale, drop, 1), None))
    while len([c for c in cases if c[0] == "regular"]) < 120:
        rows, cond = mixed_regular(rng, rng.randint(3, 6))
        if rows is not None and cond <= 10**8:
            cases.append(("regular", rows, cond))
    ops = []
    for _, rows, _ in cases:
        ops += [["mat_rref", text(rows)], ["mat_ref", text(rows)]]
    got = run(probe, ops)
    for k, (kind, rows, cond) in enumerate(cases):
        want = rref(rows)
        name = "%s %s" % (kind, text(rows))
        rref_got, ref_got = cells(got[2 * k]), cells(got[2 * k + 1])
        check(name + ": slots", got[2 * k][-1] == got[2 * k + 1][-1] == "slots=0")
        for what, m in (("Rref", rref_got), ("Ref", ref_got)):
            check("%s: %s leads %s" % (name, what, m and leads(m)), m is not None and leads(m) == leads(want))
        if kind == "regular":
            x = [row[-1] for row in want]
            tol = cond * F(1, 10**12) * max(abs(v) for v in x)
            ok = rref_got is not None and all(abs(row[-1] - v) <= tol for row, v in zip(rref_got, x))
            check("%s: solution column (condition %.3g) %s" % (name, cond, rref_got and [r[-1] for r in rref_got]),
                  ok)


def main(probe):
    fixed_lines(probe)
    by_keys(probe)
    seeded(probe)
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
