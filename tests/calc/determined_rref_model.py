#!/usr/bin/env python3
"""Ref and Rref of regular systems [A | b] whose condition runs from 1E6
to 1E9 show every solution value, against exact Fraction arithmetic: the
five-unknown system of millions (solution 1, -1, 7, -9, 3) on the
calculation line, through the worker and by keys in the notebook
(`Rref Mat A`, `Ref Mat A`); seeded systems of 4 to 9 unknowns whose last
row is the sum or difference of two others moved by 1E-2 .. 1E-8 of its
size, rows of years, prices, millions, millionths or of different ones of
those: the identity beside a solution column within the condition's share
of 1E-12 of the largest solution value.

usage: determined_rref_model.py PROBE"""
import os
import random
import sys
from decimal import Decimal, getcontext
from fractions import Fraction as F

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
from det_residue_model import program  # noqa: E402
from echelon_pivots_model import cells, mat_ans_by_keys, norm1  # noqa: E402
from matrix_model import check, inverse, report, rref  # noqa: E402
from orvcheck import run as run_process  # noqa: E402
from singular_matrices_model import run  # noqa: E402
from singular_systems_model import rank, text  # noqa: E402

# Regular, condition 1.9E7: x = 1, -1, 7, -9, 3.
SYSTEM = [[3616135, 5723488, 6434659, 2904964, 2943455, 25620949],
          [7367480, 4912025, 4922979, 7356526, 2681645, -21247491],
          [9964929, 7387720, 11158529, 6194120, 2683853, 32991391],
          [6545821, 6558149, 7111010, 5992960, 5842307, 13355023],
          [2628385, 2400602, F("-3060523.842"), 8089522, 7219626, F("-72342703.894")]]
FAMILIES = ("years", "prices", "1E6", "1E-6", "mixed")
getcontext().prec = 15


def entry(rng, family):
    if family == "years":
        return F(rng.randint(1940, 2030))
    if family == "prices":
        return F(rng.randint(-99999, 99999), 100)
    if family == "1E6":
        return F(rng.randint(-9999999, 9999999))
    return F(rng.randint(-9999999, 9999999), 10**12)


def row_of(rng, family, n):
    if family == "mixed":
        family = rng.choice(("1E6", "years", "1E-6"))
    return [entry(rng, family) for _ in range(n)]


def nearly_singular(rng, n, family):
    """[A | b], A regular with its last row the sum or difference of two
    others moved by 1E-2 .. 1E-8 of its size in one coefficient, b = A x
    for small integers x; and A's condition. None when A is singular."""
    a = [row_of(rng, family, n) for _ in range(n - 1)]
    i, j = rng.sample(range(n - 1), 2)
    sign = rng.choice((1, -1))
    last = [x + sign * y for x, y in zip(a[i], a[j])]
    size = max(abs(x) for x in last)
    last[rng.randrange(n)] += size * F(1, 10**rng.randint(2, 8)) * rng.choice((1, -1))
    a.append([digits15(v) for v in last])
    rng.shuffle(a)
    if rank(a) < n:
        return None, None
    x = [F(rng.choice([v for v in range(-9, 10) if v])) for _ in range(n)]
    return [row + [digits15(sum(c * v for c, v in zip(row, x)))] for row in a], norm1(a) * norm1(inverse(a))


def digits15(v):
    """v rounded to the 15 significant digits a typed number holds."""
    if not v:
        return v
    return F(Decimal(v.numerator) / Decimal(v.denominator))


def solution_ok(m, rows, cond):
    """The identity beside a solution column within cond x 1E-12 of the
    largest solution value."""
    n = len(rows)
    x = [row[-1] for row in rref(rows)]
    tol = F(cond) * F(1, 10**12) * max(abs(v) for v in x)
    return (m is not None and all(m[i][j] == (i == j) for i in range(n) for j in range(n))
            and all(abs(m[i][-1] - x[i]) <= tol for i in range(n)))


def fixed(probe):
    cond = norm1([r[:5] for r in SYSTEM]) * norm1(inverse([r[:5] for r in SYSTEM]))
    got = run(probe, [["mat_rref", text(SYSTEM)], ["mat_ref", text(SYSTEM)]])
    check("worker Rref of the system: %s" % " ".join(got[0]), solution_ok(cells(got[0]), SYSTEM, cond))
    m = cells(got[1])
    check("worker Ref of the system leads in every column: %s" % " ".join(got[1]),
          m is not None and all(m[i][i] == 1 and not any(m[i][:i]) for i in range(5)))
    r = run_process([probe, "calc", "Rref " + program(SYSTEM)], text=True)
    words = r.stdout.split()
    check("line Rref of the system: %s" % r.stdout.strip(), solution_ok(cells(words) if words else None, SYSTEM, cond))


def by_keys(probe):
    """`Rref Mat A` on a calculation line of the notebook: Mat Ans."""
    cond = norm1([r[:5] for r in SYSTEM]) * norm1(inverse([r[:5] for r in SYSTEM]))
    got = mat_ans_by_keys(probe, program(SYSTEM), "CODE:6 OPTN F2 F6 F5 SHIFT 2 ALPHA XTHETAT EXE")
    check("by keys Rref Mat A: %s" % got, solution_ok(got, SYSTEM, cond))


def seeded(probe):
    rng = random.Random(267)
    cases = []
    while len(cases) < 150:
        family, n = FAMILIES[len(cases) % len(FAMILIES)], 4 + len(cases) % 6
        rows, cond = nearly_singular(rng, n, family)
        if rows is not None and 10**4 <= cond <= 10**9:
            cases.append((family, rows, cond))
    got = run(probe, [["mat_rref", text(rows)] for _, rows, _ in cases])
    for (family, rows, cond), words in zip(cases, got):
        check("%s %s (condition %.3g): %s" % (family, text(rows), cond, " ".join(words)),
              solution_ok(cells(words), rows, cond))


def main(probe):
    fixed(probe)
    by_keys(probe)
    seeded(probe)
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
