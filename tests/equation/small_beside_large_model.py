#!/usr/bin/env python3
"""Systems of 2 and 3 unknowns whose solution sets a small value beside a
large one, against exact Fraction arithmetic, in both input modes:

- a table of such systems (x + y = 1000000 with y = 0.01, a third of
  1E5 beside thirds of a hundredth, 3.49E-5 beside 7869, an exact zero),
  each also with its equations reordered and one equation times 1E6 or
  1E-6, and seeded ones (coefficients 1-9 with constants of everyday
  amounts with cents, or with solutions mixing 1E3 and 1E-4..1E-7): every
  solution value within 5E-10 of itself, a zero an exact zero;
- textbook systems keep their answers, and a solution the inverse builds
  as exact fractions keeps its form;
- singular systems keep "No Solution" (18) and "Infinitely Many Solutions"
  (70) with their exact reduced form;
- complex systems, complex constants among them: a real solution keeps an
  exact zero imaginary part, a small one beside a large one its digits;
- typed by keys, the selected small value reads 0.01 in both input modes.

usage: small_beside_large_model.py PROBE"""
import os
import random
import re
import subprocess
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction as F

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "calc"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from matrix_model import check, inverse, num, report, rref  # noqa: E402
from orvcheck import run  # noqa: E402
from singular_systems_model import rank, text  # noqa: E402

MODES = {"natural": "83=0", "linear": "83=1"}


def rows_of(table):
    return [[F(Decimal(str(v))) for v in row] for row in table]


# Regular systems with a small solution value beside a large one.
TABLE = [
    ("x + y = 1E6, 2x + 5y = 2000000.03", rows_of([[1, 1, 1000000], [2, 5, "2000000.03"]])),
    ("thirds of a hundredth beside 1E5", rows_of([[1, 1, 1, 100000], [1, 2, 3, "200000.01"], [2, 3, 7, 300000]])),
    ("3.49E-5 beside 7869", rows_of([[23, -16, "-125903.9991973"], [-12, "49.52", "389672.8795812"]])),
    ("an exact zero beside 1E6", rows_of([[1, 1, "1000000.5"], [2, 5, 2000001]])),
    ("3E-7 and a zero beside 1000.25", rows_of([[3, 7, 2, "3000.7500021"], [5, 1, 9, "5001.2500003"],
                                                 [4, 8, 6, "4001.0000024"]])),
]


def variants(name, rows):
    """As typed, reversed, the first equation times 1E6, the last times 1E-6."""
    return [(name, rows), (name + ", reversed", rows[::-1]),
            (name + ", first x 1E6", [[v * 10**6 for v in rows[0]]] + rows[1:]),
            (name + ", last x 1E-6", rows[:-1] + [[v / 10**6 for v in rows[-1]]])]


def exact_solution(rows):
    n = len(rows)
    b = [row[n] for row in rows]
    return [sum(c * v for c, v in zip(row, b)) for row in inverse([row[:n] for row in rows])]


def seeded_amounts(rng):
    """Coefficients 1-9, constants of everyday amounts with cents."""
    while True:
        n = rng.choice((2, 3))
        rows = [[F(rng.randint(1, 9)) for _ in range(n)] + [F(rng.randint(100000, 200000099), 100)] for _ in range(n)]
        if rank([row[:n] for row in rows]) == n:
            return rows


def seeded_mixed(rng):
    """Coefficients 1-9 and a solution mixing 1E3 and 1E-4..1E-7 (every
    constant within 15 digits, so the data are the system itself)."""
    while True:
        n = rng.choice((2, 3))
        sizes = [0, 1] + [rng.randrange(2) for _ in range(n - 2)]
        rng.shuffle(sizes)
        x = [F(rng.randint(1000, 9999)) if big else F(rng.randint(10, 99), 10**rng.randint(5, 8)) for big in sizes]
        a = [[F(rng.randint(1, 9)) for _ in range(n)] for _ in range(n)]
        if rank(a) == n:
            return [row + [sum(c * v for c, v in zip(row, x))] for row in a]


def solve_all(probe, mode, systems, exact=False):
    """(code, cells, the cells' words) of each system, solved in one probe
    call; no cells for a complex or missing result."""
    args = [probe, "calc", "--set", MODES[mode]] + (["--exact"] if exact else [])
    for rows in systems:
        args += ["op", "eq_simul_solve", str(len(rows)), text(rows)]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    results = []
    for line in out + [""] * (len(systems) - len(out)):
        w = line.split()
        if len(w) < 6 or w[4] != "M":
            results.append((int(w[1]) if len(w) > 1 else None, [], []))
            continue
        r, c = map(int, w[5].split("x"))
        words = w[6:6 + r * c]
        cells = [num(x) for x in words]
        results.append((int(w[1]), [cells[i * c:(i + 1) * c] for i in range(r)], words))
    return results


def each_to_its_digits(cells, x):
    return len(cells) == len(x) and all(len(c) == 1 and abs(c[0] - v) <= F(5, 10**10) * abs(v)
                                        for c, v in zip(cells, x))


def small_beside_large(probe):
    rng = random.Random(299)
    cases = [case for name, rows in TABLE for case in variants(name, rows)]
    cases += [("seeded amounts", seeded_amounts(rng)) for _ in range(40)]
    cases += [("seeded 1E3 and 1E-4..1E-7", seeded_mixed(rng)) for _ in range(120)]
    for mode in MODES:
        for (name, rows), (code, cells, _) in zip(cases, solve_all(probe, mode, [rows for _, rows in cases])):
            x = exact_solution(rows)
            check("%s %s %s: code %s %s, exact %s" % (mode, name, text(rows), code, [str(c) for c in cells],
                                                      [str(v) for v in x]),
                  code == 0 and each_to_its_digits(cells, x))


def textbook(probe):
    """Solutions of one size keep their exact answers, fractions in their
    form."""
    cases = [rows_of(rows) for rows in ([[1, 1, 2], [1, -1, 0]], [[2, 1, -1, 8], [-3, -1, 2, -11], [-2, 1, 2, -3]],
                                        [[3, 1, 1], [1, 2, 0]], [[1, 2, 3, 1], [0, 3, 1, 2], [1, 0, 7, 0]],
                                        [[2, 3, 5], [4, 9, 13]])]
    for mode in MODES:
        for rows, (code, cells, words) in zip(cases, solve_all(probe, mode, cases, exact=True)):
            x = exact_solution(rows)
            check("%s textbook %s: code %s %s, exact %s" % (mode, text(rows), code, words, [str(v) for v in x]),
                  code == 0 and [c[0] for c in cells] == x)


def singular(probe):
    """Singular systems of 2 and 3 unknowns, millions and cents among them."""
    cases = [rows_of([[1, 2, 3], [2, 4, 6]]), rows_of([[1, 2, 3], [2, 4, 7]]),
             rows_of([[1, 1, 1000000], [2, 2, "2000000.02"]]), rows_of([[1, 1, 1000000], [2, 2, 2000000]]),
             rows_of([[1, 1, 1, 1000000], [2, 2, 2, "2000000.02"], [1, 2, 3, 4]]),
             rows_of([[1, 1, 1, 1000000], [2, 2, 2, 2000000], [1, 2, 3, 4]]),
             rows_of([[1, 2, 3, "0.01"], [2, 4, 6, "0.02"], [3, 6, 9, "0.03"]])]
    for mode in MODES:
        for rows, (code, cells, _) in zip(cases, solve_all(probe, mode, cases)):
            n = len(rows)
            consistent = rank([row[:n] for row in rows]) == rank(rows)
            check("%s singular %s: code %s" % (mode, text(rows), code), code == (70 if consistent else 18))
            if consistent:
                want = rref(rows)
                check("%s singular %s: reduced form %s" % (mode, text(rows), cells),
                      len(cells) == n and all(abs(a - b) <= abs(b) * F(6, 10**10)
                                              for g, w in zip(cells, want) for a, b in zip(g, w)))


def complex_exact(rows):
    """The exact solution of complex rows of (re, im) pairs, through the
    real system [Re A, -Im A; Im A, Re A] of twice the size."""
    n = len(rows)
    re = [[v[0] for v in row] for row in rows]
    im = [[v[1] for v in row] for row in rows]
    big = [re[i][:n] + [-v for v in im[i][:n]] + [re[i][n]] for i in range(n)]
    big += [im[i][:n] + re[i][:n] + [im[i][n]] for i in range(n)]
    x = exact_solution(big)
    return list(zip(x[:n], x[n:]))


def complex_constants(probe):
    """Complex systems, constants among them: the equations a complex
    constant turns real carry the rounding of their factors, yet a real
    solution keeps an exact zero imaginary part and a small one beside a
    large one its digits."""
    cases = ["Mc 2x3 1,0 1,0 1,1 1,0 -1,0 0,1", "Mc 2x3 1,0 1,0 1000000,1 2,0 5,0 2000000.03,0",
             "Mc 2x3 1,1 1,0 1000000,0 2,0 5,0 2000000.03,0", "Mc 3x4 1,0 1,0 0,0 1,1 1,0 -1,0 0,0 0,1 0,0 0,0 3,0 0,0",
             "Mc 4x5 1,0 1,0 0,0 0,0 1,1 1,0 -1,0 0,0 0,0 0,1 0,0 0,0 1,0 0,0 0,0 0,0 0,0 0,0 1,0 0,0"]
    for mode, setting in MODES.items():
        args = [probe, "calc", "--set", setting]
        for matrix in cases:
            args += ["op", "eq_simul_solve", matrix.split()[1].split("x")[0], matrix]
        out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
        for matrix, line in zip(cases, out + [""] * len(cases)):
            words = matrix.split()
            n, cols = (int(k) for k in words[1].split("x"))
            pairs = [tuple(F(Decimal(p)) for p in w.split(",")) for w in words[2:]]
            want = complex_exact([pairs[i * cols:(i + 1) * cols] for i in range(n)])
            got = [tuple(num(p) for p in w.split(",")) if "," in w else (num(w), F(0))
                   for w in line.split()[6:6 + n]]
            check("%s %s: %s, exact %s" % (mode, matrix, line, [(str(a), str(b)) for a, b in want]),
                  line.startswith("code 0 ") and len(got) == n and
                  all(abs(g - w) <= F(5, 10**10) * abs(w) for gp, wp in zip(got, want) for g, w in zip(gp, wp)))


def digit_keys(value):
    names = {"-": "NEG", ".": "DOT"}
    return " ".join(names.get(ch, ch) for ch in value)


def by_keys(probe):
    """x + y = 1000000, 2x + 5y = 2000000.03 typed into the editor: with Y
    selected its value drawn under the list reads 0.01."""
    typed = " ".join(digit_keys(v) + " EXE" for v in ("1", "1", "1000000", "2", "5", "2000000.03"))
    for mode, setting in MODES.items():
        with tempfile.TemporaryDirectory() as d:
            trace = os.path.join(d, "trace")
            r = run([probe, "scene", "equation", "--lang", "0", "--set", setting, "--documents", os.path.join(d, "D"),
                     "--clock", "virtual", "--timeout", "60", "--trace", trace, "--keys",
                     "F1 %s F1 DOWN" % typed], text=True)
            with open(trace, encoding="utf-8") as f:
                texts = [m.group(1) for m in (re.match(r'TEXT x=\d+ y=1[46][48] \S+ "(.*)"$', line.rstrip("\n"))
                                              for line in f) if m]
        check("by keys, %s: exit %d, Y drawn as %s" % (mode, r.returncode, texts[-1:]),
              r.returncode == 0 and texts[-1:] == ["0.01"])


def main(probe):
    small_beside_large(probe)
    textbook(probe)
    singular(probe)
    complex_constants(probe)
    by_keys(probe)
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
