#!/usr/bin/env python3
"""Ref of systems [A | b] of real-scale data shows the forward elimination's
rows, leading 1s with the entries above them, against that elimination in
exact Fraction arithmetic (the starting order by leading column and, for a
real matrix, by magnitude in the first column; leading 1s; the
division-free elimination; leading 1s again): a system of measurements
near 1E6, a diagonally dominant one and one of years on the calculation
line, times (1+i) through the worker and `Ref Mat A` by keys in the
notebook; a system of years without a solution, whose pivots the
pivoted elimination decides, shows that elimination's rows, the entries
above its leading 1s kept; seeded systems of years, of measurements near
1E6 and diagonally dominant ones (2 to 5 unknowns, condition up to 1E6):
never the cleared form where the elimination leaves an entry above a
leading 1, its rows within 1E-9 of each column's largest up to condition
1E4, and always an echelon form whose reduced form solves the system
within the condition's share of 1E-10. Textbook and exact lines keep
their forms.

usage: ref_rows_model.py PROBE"""
import os
import random
import sys
from fractions import Fraction as F

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
from det_residue_model import program  # noqa: E402
from echelon_pivots_model import YEARS as NO_SOLUTION  # noqa: E402
from echelon_pivots_model import cells, complex_text, mat_ans_by_keys, norm1  # noqa: E402
from matrix_model import check, inverse, report, rref  # noqa: E402
from orvcheck import run as run_process  # noqa: E402
from singular_matrices_model import leads, run  # noqa: E402
from singular_systems_model import rank, text  # noqa: E402

MEASURED = [[1000007, 1000577, 7000], [999040, 1000276, 6000]]
DOMINANT = [[100000, 1, 2, 3], [1, 100000, 3, 4], [2, 3, 100000, 5]]
YEARS = [[1988, 1997, 2021, 1982, 1990, 2], [2005, 2026, 1967, 2017, 1981, 9], [2013, 2013, 2003, 1999, 1979, 2],
         [1967, 2005, 2008, 1978, 1969, 2], [1998, 2022, 1950, 2009, 1995, 2]]
# Lines whose forms stay as they were, with what they show.
KEPT = [("Ref [[2,1,1,5][4,3,3,13][2,5,7,25]]", "M 3x4 1E0 7.5E-1 7.5E-1 3.25E0 0 1E0 1E0 3E0 0 0 1E0 4E0"),
        ("Ref [[10,1,2,1][1,10,3,2][2,3,10,3]]",
         "M 3x4 1E0 1E-1 2E-1 1E-1 0 1E0 3.42857142857143E0 1E0 0 0 1E0 2.56880733944954E-1"),
        ("Ref [[1000007,1000577][999040,1000276]]", "M 2x2 1E0 1.00056999601003E0 0 1E0"),
        ("Rref [[1,2][3,4]]", "M 2x2 1E0 0 0 1E0"), ("Ref [[1,2][3,4]]", "M 2x2 1E0 1.33333333333333E0 0 1E0")]
FAMILIES = ("years", "1E6", "dominant")


# ---- the elimination in exact fractions -------------------------------------------------

def by_leading_column(m):
    for t in range(len(m) - 1):
        found = next(((c, r) for c in range(len(m[0])) for r in range(t, len(m)) if m[r][c]), None)
        if found and found[1] != t:
            m[t], m[found[1]] = m[found[1]], m[t]


def by_magnitude(m):
    c0 = next((c for c, x in enumerate(m[0]) if x), None)
    if c0 is None:
        return
    for r in range(len(m) - 1):
        s = r + 1
        while s < len(m):
            if not m[s][c0]:
                return
            if abs(m[s][c0]) > abs(m[r][c0]):
                m[r], m[s] = m[s], m[r]
                s = r + 1
                continue
            s += 1


def leading_one(row, tolerance=False):
    for c, x in enumerate(row):
        if tolerance and x and abs(x) < F(1, 10**10):
            row[c] = x = F(0)
        if x:
            lead = x
            return row[:c] + [F(1)] + [v / lead for v in row[c + 1:]]
    return row


def echelon(m):
    rows, cols = len(m), len(m[0])
    if cols == 1:
        return [[F(1) if m[0][0] else F(0)]] + [[F(0)] for _ in range(rows - 1)]
    if not m[0][0]:
        rest = echelon([row[1:] for row in m])
        return [[F(0)] + row for row in rest]
    k = 0
    while k < rows - 1 and k < cols:
        top = [list(row) for row in m[:k + 1]]
        if k > 0 and not m[k][k]:
            sub = echelon([row[k:] for row in m[k:]])
            return top + [[F(0)] * k + row for row in sub[1:]]
        for i in range(k + 1, rows):
            new = [F(0)] * (k + 1) + [m[k][k] * m[i][j] - m[k][j] * m[i][k] for j in range(k + 1, cols)]
            top.append(leading_one(new, tolerance=True))
        if k < rows - 2:
            by_leading_column(top)
        m = top
        k += 1
    return m


def part_ref(rows, real=True):
    """The elimination's row echelon form of rows (a complex matrix gets no
    ordering by magnitude)."""
    m = [[F(x) for x in row] for row in rows]
    by_leading_column(m)
    if real:
        by_magnitude(m)
    m = [leading_one(row) for row in m]
    return [leading_one(row) for row in echelon(m)]


# ---- judging a shown form ------------------------------------------------------------

def distance(x, y):
    if isinstance(x, complex) or isinstance(y, complex):
        return F(abs(complex(x) - complex(y)))
    return abs(x - y)


def near_rows(got, want, tol=F(1, 10**9)):
    """Every element within tol of its column's largest (of the wanted form)."""
    if got is None or len(got) != len(want) or any(len(g) != len(w) for g, w in zip(got, want)):
        return False
    for c in range(len(want[0])):
        scale = max(1, max(abs(row[c]) for row in want))
        if any(distance(g[c], w[c]) > tol * scale for g, w in zip(got, want)):
            return False
    return True


def echelon_shape(m):
    """Leading 1s, zeros below them, zero rows last."""
    seen = [next((c for c, x in enumerate(row) if x), None) for row in m]
    nonzero = [c for c in seen if c is not None]
    return (seen[:len(nonzero)] == nonzero and nonzero == sorted(set(nonzero))
            and all(m[r][c] == 1 for r, c in enumerate(nonzero)))


def above_leads(m, tol=F(0)):
    """Whether some entry above a leading 1 exceeds tol of its column's largest."""
    return any(abs(m[i][c]) > tol * max(1, max(abs(row[c]) for row in m))
               for r, c in enumerate(leads(m)) for i in range(r))


def solves(m, rows, cond):
    """The reduced form of the shown rows gives A^-1 b within cond x 1E-10
    of the largest |x|."""
    n = len(rows)
    x = [row[-1] for row in rref(rows)]
    red = rref([[F(v) for v in row] for row in m])
    tol = F(cond) * F(1, 10**10) * max(abs(v) for v in x)
    return (all(red[i][j] == (i == j) for i in range(n) for j in range(n))
            and all(abs(red[i][-1] - x[i]) <= tol for i in range(n)))


# ---- the fixed lines -----------------------------------------------------------------

def line(m):
    return "[" + "".join("[" + ",".join(str(x) for x in row) + "]" for row in m) + "]"


def fixed(probe):
    r = run_process([probe, "calc", "--set", "98=0"] + ["Ref " + line(m) for m in (MEASURED, DOMINANT, YEARS)] +
                    [k for k, _ in KEPT], text=True)
    got = r.stdout.splitlines()
    check("one answer a line: %s" % got, len(got) == 3 + len(KEPT))
    got += [""] * (3 + len(KEPT) - len(got))
    for m, words in zip((MEASURED, DOMINANT, YEARS), got):
        check("Ref %s: %s" % (line(m), words), near_rows(cells(words.split()), part_ref(m)))
    for (typed, want), words in zip(KEPT, got[3:]):
        check("kept %s: %s" % (typed, words), words.rsplit(" ", 1)[0] == want)
    ops = [["mat_ref", complex_text(m, 1 + 1j)] for m in (MEASURED, DOMINANT, YEARS)]
    ops += [["mat_ref", text(NO_SOLUTION)], ["mat_ref", complex_text(NO_SOLUTION, 1 + 1j)]]
    got = run(probe, ops)
    for m, words in zip((MEASURED, DOMINANT, YEARS), got):
        check("Ref of %s times (1+i): %s" % (line(m), " ".join(words)),
              words[0] == "M" and near_rows(cells(words), part_ref(m, real=False)))
    # Pivots the elimination takes from rounding: the pivoted elimination's
    # own rows, the entries above its leading 1s kept.
    for words in got[3:]:
        m = cells(words)
        check("Ref of the system without a solution: %s" % " ".join(words),
              words[0] == "M" and echelon_shape(m) and leads(m) == [0, 1, 3] and above_leads(m)
              and near_rows(rref(m), rref(NO_SOLUTION), F(1, 10**10)))


def by_keys(probe):
    """`Ref Mat A` on a calculation line of the notebook: Mat Ans."""
    got = mat_ans_by_keys(probe, program(MEASURED), "CODE:6 OPTN F2 F6 F4 OPTN F2 F1 ALPHA XTHETAT EXE")
    check("by keys Ref Mat A: %s" % got, near_rows(got, part_ref(MEASURED)))


# ---- the seeded systems -----------------------------------------------------------------

def system(rng, family, n):
    """[A | b] of the family, and the condition of A in the 1-norm; None
    when A is singular."""
    if family == "years":
        a = [[rng.randint(1940, 2030) for _ in range(n)] for _ in range(n)]
        b = [rng.randint(-9, 9) for _ in range(n)]
    elif family == "1E6":
        a = [[10**6 + rng.randint(-5000, 5000) for _ in range(n)] for _ in range(n)]
        b = [rng.randint(1000, 9999) for _ in range(n)]
    else:
        a = [[rng.randint(-9, 9) for _ in range(n)] for _ in range(n)]
        for i in range(n):
            a[i][i] = rng.choice((1, -1)) * rng.randint(10, 10**rng.randint(2, 7))
        b = [rng.randint(-9, 9) for _ in range(n)]
    if rank(a) < n:
        return None, None
    return [row + [v] for row, v in zip(a, b)], norm1(a) * norm1(inverse(a))


def seeded(probe):
    rng = random.Random(288)
    cases = []
    while len(cases) < 150:
        family, n = FAMILIES[len(cases) % 3], 2 + len(cases) // 3 % 4
        rows, cond = system(rng, family, n)
        if rows is not None and cond <= 10**6:
            cases.append((family, rows, cond))
    got = run(probe, [["mat_ref", text(rows)] for _, rows, _ in cases])
    for (family, rows, cond), words in zip(cases, got):
        want, m = part_ref(rows), cells(words)
        name = "%s %s (condition %.3g): %s" % (family, text(rows), cond, " ".join(words))
        check(name + ": an echelon form", m is not None and echelon_shape(m) and solves(m, rows, cond))
        if m is None:
            continue
        check(name + ": not cleared", not above_leads(want, F(1, 10**9)) or above_leads(m))
        if cond <= 10**4:
            check(name + ": the elimination's rows", near_rows(m, want))


def main(probe):
    fixed(probe)
    by_keys(probe)
    seeded(probe)
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
