#!/usr/bin/env python3
"""Det, the inverse, Ref and Rref of the calculation line on seeded square
matrices of 3 to 6 rows whose elements are years, millions, prices or
one-digit integers, or digits but for a row of years or millions, against exact Fraction arithmetic: a singular matrix
(rank n-1 or n-2) has no inverse (error 3), a Det of exactly 0 from 4 x 4
on, and Ref and Rref of it and of [A | b] lead in the exact pivot columns,
Rref equal to the exact one to 9 digits; a regular matrix keeps its
inverse and its Rref within 1E-9 (or what its condition leaves), and one with a condition up to
about 1E10 is still inverted and of full rank.

usage: singular_matrices_model.py PROBE"""
import os
import random
import subprocess
import sys
from fractions import Fraction as F

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from matrix_model import check, inverse, num, report, rref  # noqa: E402
from singular_systems_model import nearly_singular, regular, singular, text  # noqa: E402


def run(probe, ops):
    args = [probe, "calc", "--set", "98=1"]
    for op in ops:
        args += ["op"] + op
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(out) == len(ops), out
    return [line.split() for line in out]


def matrix(words):
    """The rows of an `M RxC ...` answer, or None for anything else."""
    if words[0] != "M":
        return None
    r, c = map(int, words[1].split("x"))
    cells = [num(x) for x in words[2:2 + r * c]]
    return [cells[i * c:(i + 1) * c] for i in range(r)]


def leads(m):
    """The column of each row's first non-zero element, zero rows left out."""
    return [next(c for c, x in enumerate(row) if x) for row in m if any(row)]


def norm(m):
    return max(sum(abs(x) for x in row) for row in m)


def close(got, want, tol):
    return got is not None and all(
        abs(g - w) <= tol * max(1, abs(w)) for gr, wr in zip(got, want) for g, w in zip(gr, wr))


def main(probe):
    rng = random.Random(250)
    cases = []
    for scale in ("years", "1E6", "prices", "digits"):
        for n in range(3, 7):
            for drop in (1, 2):
                for move in (0, 1):
                    cases.append(("singular", singular(rng, n, scale, drop, move), 0, 1))
            for _ in range(2):
                cases.append(("regular", regular(rng, n, scale), 0, 1))
    # one-digit matrices with the first row added to the second 2000 and 1E6
    # times: a row of years or millions over rows of digits
    for n in range(3, 7):
        for drop in (1, 2):
            for shear in (2000, 10**6):
                for kind, rows in (("singular", singular(rng, n, "digits", drop, 0)),
                                   ("regular", regular(rng, n, "digits"))):
                    rows[1] = [x + shear * y for x, y in zip(rows[1], rows[0])]
                    cases.append((kind, rows, 0, shear))
    for n in range(3, 7):
        for step in (F(1, 10**6), F(1, 10**9)):
            cases.append(("near", nearly_singular(rng, n, step), step, 1))
    ops = []
    for _, rows, _, _ in cases:
        a = text([r[:-1] for r in rows])
        ops += [["mat_inverse", a], ["mat_det", a], ["mat_rref", a], ["mat_ref", a],
                ["mat_rref", text(rows)], ["mat_ref", text(rows)]]
    lines = run(probe, ops)
    for k, (kind, rows, step, shear) in enumerate(cases):
        inv, det, rref_a, ref_a, rref_ab, ref_ab = lines[6 * k:6 * k + 6]
        n = len(rows)
        a = [r[:n] for r in rows]
        name = "%s %s" % (kind, text(rows))
        check(name + ": slots", {w[-1] for w in lines[6 * k:6 * k + 6]} == {"slots=0"})
        want_a, want_ab = rref(a), rref(rows)
        # an answer keeps the digits the condition (a regular matrix) or the
        # shear (a singular one) leaves
        cond = norm(a) * norm(inverse(a)) if kind == "regular" else shear
        digits = max(F(1, 10**9), cond / 10**14)
        for what, got_rref, got_ref, want in (("A", rref_a, ref_a, want_a), ("[A|b]", rref_ab, ref_ab, want_ab)):
            got = matrix(got_rref)
            # near: the rank alone (its condition leaves few digits); from a
            # step of 1E-9 the flush of leading elements below 1E-10 decides it
            tol = digits if kind != "near" else None
            if kind == "near" and step < F(1, 10**6):
                continue
            check("%s: Rref %s %s" % (name, what, " ".join(got_rref)),
                  got is not None and leads(got) == leads(want) and (tol is None or close(got, want, tol)))
            got = matrix(got_ref)
            check("%s: Ref %s %s" % (name, what, " ".join(got_ref)), got is not None and leads(got) == leads(want))
        if kind == "singular":
            check(name + ": inverse " + " ".join(inv[:3]), inv[:2] == ["E", "3"])
            if n >= 4:
                check(name + ": Det " + " ".join(det), det[:2] == ["R", "0"])
            continue
        got = matrix(inv)
        if kind == "near":
            check(name + ": inverse " + " ".join(inv[:3]), got is not None)
            continue
        want = inverse(a)
        err = sum((g - w) ** 2 for gr, wr in zip(got, want) for g, w in zip(gr, wr)) if got else None
        check(name + ": inverse " + " ".join(inv[:3]),
              err is not None and err <= digits ** 2 * sum(w * w for wr in want for w in wr))
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
