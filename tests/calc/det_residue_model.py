#!/usr/bin/env python3
"""Det and the inverse of 3 x 3 matrices whose products run past 15 digits,
against exact Fraction arithmetic. A singular matrix (one row or column k
times another, k = 2, 3, -1, 1/2, or the sum or difference of two others;
rows of years, prices, millions, millionths, or rows of different ones of
those; real and times a Gaussian integer) has Det 0 and no inverse
(error 3), on the calculation line, through the workers and by keys in the
notebook (`Det Mat A`, `Mat A^-1`, which stores no Mat Ans); the same rows
bordered to 4 x 4 alike, and the simultaneous equations answer "Infinitely
Many Solutions". A regular matrix (condition up to 1E8) keeps its Det
within 1E-13 of the Hadamard bound and its inverse within the condition's
share of 1E-12.

usage: det_residue_model.py PROBE"""
import os
import random
import re
import sys
import tempfile
from fractions import Fraction as F

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
from echelon_pivots_model import norm1  # noqa: E402
from matrix_model import check, det, inverse, parse_value, report  # noqa: E402
from notr_image import items  # noqa: E402
from orvcheck import run as run_process  # noqa: E402
from singular_matrices_model import run  # noqa: E402
from singular_systems_model import rank, t, text  # noqa: E402

# Row 2 is twice row 1.
A1 = [[9013194, 2932885, 1946], [18026388, 5865770, 3892], [2084, 2006, 3937509]]
# Row 3 is row 1 + row 2: millions, units and thousandths.
MIXED = [[5016552, 5559910, F("0.663")], [F("-5016551.64"), -5557872, F("0.182")], [F("0.36"), 2038, F("0.845")]]
FAMILIES = ("years", "prices", "1E6", "1E-6", "mixed")


def program(m):
    """A matrix as program text."""
    return "[" + "".join("[" + ",".join(t(F(x)).replace("-", "(-)") for x in row) + "]" for row in m) + "]"


def ctext(m, factor):
    """m times a Gaussian integer as the probe's complex matrix."""
    words = []
    for row in m:
        for x in row:
            x = F(x)
            words.append("%s,%s" % (t(x * int(factor.real)), t(x * int(factor.imag))))
    return "Mc %dx%d %s" % (len(m), len(m[0]), " ".join(words))


def entry(rng, family):
    if family == "years":
        return F(rng.randint(1940, 2030))
    if family == "prices":
        return F(rng.randint(-99999, 99999), 100)
    if family == "1E6":
        return F(rng.randint(-9999999, 9999999))
    return F(rng.randint(-9999999, 9999999), 10**12)  # millionths


def row_of(rng, family):
    if family == "mixed":
        family = rng.choice(("1E6", "years", "thousandths"))
        if family == "thousandths":
            return [F(rng.randint(-999999, 999999), 1000) for _ in range(3)]
    return [entry(rng, family) for _ in range(3)]


def dependent(rng, family):
    """A 3 x 3 of exact rank 2: a row k times another or a sum or difference
    of the two others; transposed half the time (columns)."""
    while True:
        a, b = row_of(rng, family), row_of(rng, family)
        how = rng.choice(("2", "3", "-1", "1/2", "sum", "difference"))
        if how in ("sum", "difference"):
            sign = 1 if how == "sum" else -1
            c = [x + sign * y for x, y in zip(a, b)]
        else:
            c = [F(how) * x for x in a]
        m = [a, b, c]
        rng.shuffle(m)
        if rng.random() < 0.5:
            m = [list(col) for col in zip(*m)]
        if rank(m) == 2:
            return m, how


def regular(rng, family):
    """A regular 3 x 3, every other one nearly singular (a dependent row
    moved by 1E-3 .. 1E-7 of its size), and its condition."""
    while True:
        if rng.random() < 0.5:
            m = [row_of(rng, family) for _ in range(3)]
        else:
            m, _ = dependent(rng, family)
            i, j = rng.randrange(3), rng.randrange(3)
            m[i][j] += (m[i][j] or 1) * F(1, 10**rng.randint(3, 7))
        if rank(m) == 3:
            cond = norm1(m) * norm1(inverse(m))
            if cond <= 10**8:
                return m, cond


def hadamard(m):
    p = 1.0
    for row in m:
        p *= sum(abs(complex(x))**2 for x in row)**0.5
    return p


def fixed_lines(probe):
    bordered = [A1[0] + [1], A1[1] + [2], A1[2] + [3], [5, 6, 7, 8]]
    lines = [("Det A1", "Det " + program(A1), "R 0"), ("A1^-1", program(A1) + "^<-1>", "E 3"),
             ("Det mixed", "Det " + program(MIXED), "R 0"), ("mixed^-1", program(MIXED) + "^<-1>", "E 3"),
             ("Det A1 bordered", "Det " + program(bordered), "R 0"),
             ("A1 bordered^-1", program(bordered) + "^<-1>", "E 3"),
             ("Det years", "Det [[2026,1999,2013][1987,2024,2000][2011,2017,1995]]", "R -2.10936E6"),
             ("Det [[1,2,3][4,5,6][7,8,10]]", "Det [[1,2,3][4,5,6][7,8,10]]", "R -3E0")]
    r = run_process([probe, "calc"] + [line for _, line, _ in lines], text=True)
    got = [" ".join(line.split()[:-1]) for line in r.stdout.splitlines()]
    for (name, _, want), line in zip(lines, got + [""] * len(lines)):
        check("line %s: %s, want %s" % (name, line, want), line == want)
    system = [A1[0] + [1], A1[1] + [2], A1[2] + [3]]
    ops = [["mat_det", ctext(A1, 1 + 1j)], ["mat_inverse", ctext(A1, 1 + 1j)], ["mat_det", ctext(MIXED, 2 - 1j)],
           ["mat_inverse", ctext(MIXED, 2 - 1j)], ["eq_simul_solve", "3", text(system)]]
    got = run(probe, ops)
    for name, words, want in (("Det A1(1+i)", got[0], ("C 0 0", "R 0")), ("A1(1+i)^-1", got[1], ("E 3", )),
                              ("Det mixed(2-i)", got[2], ("C 0 0", "R 0")), ("mixed(2-i)^-1", got[3], ("E 3", ))):
        check("worker %s: %s" % (name, " ".join(words)), " ".join(words[:-1]) in want)
    check("simultaneous A1: %s" % " ".join(got[4]), got[4][:2] == ["code", "70"])


def by_keys(probe):
    """`Det Mat A` and `Mat A^-1` on a calculation line of the notebook: the
    answer drawn on the row below the line, the error box, Mat Ans."""
    with tempfile.TemporaryDirectory() as d:
        image = os.path.join(d, "a.img")
        run_process([probe, "calc", "--image", image, program(A1) + "->Mat A"], check=True)
        for name, keys in (("Det Mat A", "OPTN F2 F3 OPTN F2 F1 ALPHA XTHETAT EXE"),
                           ("Mat A^-1", "OPTN F2 F1 ALPHA XTHETAT SHIFT RPAR EXE")):
            out, trace = os.path.join(d, "b.img"), os.path.join(d, "trace")
            r = run_process([probe, "scene", "notes", "--load", image, "--image", out, "--documents",
                             os.path.join(d, "D"), "--clock", "virtual", "--timeout", "30", "--trace", trace, "--keys",
                             "CODE:6 " + keys], text=True)
            drawn = open(trace, encoding="utf-8").read() if r.returncode == 0 else ""
            stored = items(open(out, "rb").read()) if r.returncode == 0 else {}
            if name == "Det Mat A":
                shown = answer_row(drawn)
                check("by keys %s: %r" % (name, shown), shown == "0")
            else:
                check("by keys %s shows Ma ERROR" % name, "Ma ERROR" in drawn)
                check("by keys %s stores no Mat Ans" % name, ("main", "MAT_ANS") not in stored)


def answer_row(trace, y=48):
    """The text drawn last at each x of the answer's row."""
    cells = {}
    for m in re.finditer(r'^TEXT x=(\d+) y=(\d+) \w+ "(.*)"$', trace, re.M):
        if int(m.group(2)) == y:
            cells[int(m.group(1))] = m.group(3)
    return "".join(cells[x] for x in sorted(cells)).strip()


def seeded(probe):
    rng = random.Random(267)
    cases = []
    for family in FAMILIES:
        for _ in range(20):
            m, how = dependent(rng, family)
            cases.append(("singular %s (%s)" % (family, how), m, None, 1))
        for factor in (1 + 1j, 2 - 1j):
            m, how = dependent(rng, family)
            cases.append(("singular %s (%s) x %s" % (family, how, factor), m, None, factor))
        for _ in range(12):
            m, cond = regular(rng, family)
            cases.append(("regular %s" % family, m, cond, 1))
    ops = []
    for _, m, _, factor in cases:
        words = text(m) if factor == 1 else ctext(m, factor)
        ops += [["mat_det", words], ["mat_inverse", words]]
    got = run(probe, ops)
    for k, (name, m, cond, factor) in enumerate(cases):
        d, inv = got[2 * k], got[2 * k + 1]
        name = "%s %s" % (name, text(m))
        if cond is None:
            check("%s: Det %s" % (name, " ".join(d)), " ".join(d[:-1]) in ("R 0", "C 0 0"))
            check("%s: inverse %s" % (name, " ".join(inv)), " ".join(inv[:-1]) == "E 3")
            continue
        kind, value, _ = parse_value(d)
        check("%s: Det %s, exact %s" % (name, " ".join(d), det(m)),
              kind == "R" and abs(value - det(m)) <= F(1, 10**13) * F(hadamard(m)))
        want = inverse(m)
        tol = F(cond) * F(1, 10**12) * max(abs(x) for row in want for x in row)
        got_inv = parse_value(inv)[1] if inv[0] == "M" else None
        check("%s: inverse (condition %.3g) %s" % (name, cond, " ".join(inv[:8])), got_inv is not None and all(
            abs(g - w) <= tol for gr, wr in zip(got_inv, want) for g, w in zip(gr, wr)))


def main(probe):
    fixed_lines(probe)
    by_keys(probe)
    seeded(probe)
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
