#!/usr/bin/env python3
"""The simultaneous equations whose rows mix scales, against exact
Fraction arithmetic: the answer must not depend on the scale an equation is
typed at, on the order of the equations nor on redundant ones.

- A singular system of four unknowns whose rows are m (millions), m + u
  (u of millionths) and u, however typed (m + u twice, m + 2u, m and u
  with two zero rows, reordered, a row times 1E6): "Infinitely Many
  Solutions" with the exact reduced form to 10 digits, and the lines the
  screen copies (COPY) equal the exact ones to their shown digits, the
  coefficients also typed by keys.
- Seeded singular systems of 3 to 6 unknowns built from rows of millions
  and of millionths and their sums: the exact ranks and reduced forms.
- A regular system whose first equation is typed 1E6 times larger, and
  seeded regular systems of mixed rows as typed, with one equation times
  1E3, 1E-3, 1E6 or 1E-6 and with the equations reordered: each solution
  value within 5E-10 of the largest where Skeel's condition is below 1E4.
- Each solution value to its own digits: systems whose rows mix prices,
  millions, millionths and money in billions, as typed, reordered and
  with a row times 1E-6 or 1E6, and seeded ones: every value within 5E-10
  of itself where the data fix it to 12 digits (its componentwise
  condition below 1E3); solutions the elimination built as exact
  fractions keep their form.

usage: scaled_rows_model.py PROBE"""
import os
import random
import re
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction as F

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "calc"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from matrix_model import check, inverse, report, rref  # noqa: E402
from orvcheck import run  # noqa: E402
from singular_systems_model import rank, solve_all, t, text  # noqa: E402

M = [F(-5094014), F(-5742490), F(6597980), F(8158658), F(3582494)]
U = [F(x) for x in ("9.04E-6", "9.23E-6", "9.98E-6", "-8.99E-6", "8.96E-6")]
MU = [a + b for a, b in zip(M, U)]
# The exact reduced form of every variant: the rows span m and u.
WANT = rref([M, U, [0] * 5, [0] * 5])
VARIANTS = {"m, m+u, u, m+u": [M, MU, U, MU], "m, m+u, u, m+2u": [M, MU, U, [a + 2 * b for a, b in zip(M, U)]],
            "m, u, 0, 0": [M, U, [0] * 5, [0] * 5], "u, m+u, m+u, m": [U, MU, MU, M],
            "m x 1E6, m+u, u, m+u": [[x * 10**6 for x in M], MU, U, MU]}
# Regular; the first equation 1E6 times its size: x1 = 723.965490930769...
SCALED = [[55000000, 7398478000000, 15000000, 6786858000000, 89000000], [56, 64, 57, 64, -1],
          [F("-7.34E-6"), F("-3.07E-6"), F("-6.91E-6"), F("8.09E-6"), F("7.56E-6")], [-8, -8, -8, -5, 7]]


def within_digits(got, want, digits=10):
    """Every element of got rounds to want's shown digits (an exact zero is
    a zero)."""
    if not got or len(got) != len(want):
        return False
    return all(abs(a - b) <= abs(b) * F(6, 10**digits) for g, w in zip(got, want) for a, b in zip(g, w))


def copied_lines(probe, coef, n, typed=""):
    """The text COPY takes of each of the n solution lines; typed: the keys
    that type the coefficients into the editor first."""
    lines = []
    for k in range(n):
        with tempfile.TemporaryDirectory() as d:
            r = run([probe, "scene", "equation", "--lang", "0", "--coef", coef, "--documents",
                     os.path.join(d, "D"), "--clock", "virtual", "--timeout", "30", "--keys",
                     ("EXE %s F1 " % typed if typed else "EXE F1 ") + "DOWN " * k + "SHIFT 8 F1 AC EXIT EXIT"],
                    text=True)
        clip = re.search(r"^CLIP (\S+)", r.stdout, re.M)
        lines.append(bytes.fromhex(clip.group(1)).decode("latin-1") if clip and clip.group(1) != "-" else None)
    return lines


def keys_of(rows):
    """The keys that type the rows' coefficients, EXE after each."""
    names = {"-": "NEG", ".": "DOT", "E": "EXP"}
    return " ".join(" ".join(names.get(ch, ch) for ch in t(x)) + " EXE" for row in rows for x in row)


NAMES = "XYZTUV"


def line_terms(line):
    """{unknown or '': coefficient} of a line `X=a+bZ-cT`, or None."""
    if not line or "=" not in line:
        return None
    # the character set's minus, negative sign and plus
    rhs = line.split("=", 1)[1].replace("\x99", "-").replace("\x87", "-").replace("\x89", "+")
    terms = {}
    for sign, number, name in re.findall(r"([+-]?)([0-9.]*(?:E-?[0-9]+)?)([A-Z]?)", rhs.replace("\x0f", "E")):
        if not number and not name:
            continue
        value = F(Decimal(number)) if number else F(1)
        terms[name] = terms.get(name, 0) + (-value if sign == "-" else value)
    return terms


def exact_lines(red, n):
    """{unknown or '': coefficient} of each unknown's exact line."""
    lines = [None] * n
    for row in red:
        if not any(row[:n]):
            continue
        lead = next(j for j in range(n) if row[j])
        terms = {"": row[n]}
        for j in range(lead + 1, n):
            if row[j]:
                terms[NAMES[j]] = -row[j]
        lines[lead] = terms
    return [line or {NAMES[j]: F(1)} for j, line in enumerate(lines)]


def shown_equal(got, want):
    """The shown coefficients are want's rounded to 10 significant digits."""
    if got is None or set(k for k, v in got.items() if v) != set(k for k, v in want.items() if v):
        return False
    for k, w in want.items():
        if w and abs(got.get(k, 0) - w) > abs(w) * F(6, 10**10):
            return False
    return True


def fixed(probe):
    systems = list(VARIANTS.values())
    for (name, rows), (code, cells, _) in zip(VARIANTS.items(), solve_all(probe, systems)):
        check("%s: code %d, reduced form %s" % (name, code, cells), code == 70 and within_digits(cells, WANT))
    coef = "4,5," + ",".join(t(x) for row in VARIANTS["m, m+u, u, m+u"] for x in row)
    for k, (got, want) in enumerate(zip(copied_lines(probe, coef, 4), exact_lines(WANT, 4))):
        check("COPY of line %d: %r, exact %s" % (k + 1, got, want), shown_equal(line_terms(got), want))
    # typed by keys over a 4 x 5 of zeros: m, m+u, u, m+2u
    zeros = "4,5," + ",".join(["0"] * 20)
    typed = keys_of(VARIANTS["m, m+u, u, m+2u"])
    for k, (got, want) in enumerate(zip(copied_lines(probe, zeros, 2, typed), exact_lines(WANT, 4))):
        check("by keys, COPY of line %d: %r, exact %s" % (k + 1, got, want), shown_equal(line_terms(got), want))
    a = [row[:4] for row in SCALED]
    x = [sum(c * b for c, b in zip(row, [r[4] for r in SCALED])) for row in inverse(a)]
    (code, cells, _), = solve_all(probe, [SCALED])
    check("first equation x 1E6: code %d %s, exact %s" % (code, cells, [float(v) for v in x]),
          code == 0 and all(abs(c[0] - v) <= F(5, 10**10) * max(abs(w) for w in x) for c, v in zip(cells, x)))


def two_scales(rng, n):
    """A singular [A | b] of n unknowns built from rows of millions (7-digit
    integers) and of millionths (3 digits): the redundant rows are sums of
    one of each, or copies."""
    big = [[F(rng.randint(-9999999, 9999999)) for _ in range(n + 1)] for _ in range(rng.randint(1, n - 2))]
    small = [[F(rng.randint(-999, 999), 10**8) for _ in range(n + 1)] for _ in range(rng.randint(1, n - 1 - len(big)))]
    rows = big + small
    while len(rows) < n:
        a, b = rng.choice(big), rng.choice(small)
        rows.append([x + y for x, y in zip(a, b)] if rng.random() < 0.7 else list(rng.choice(rows)))
    rng.shuffle(rows)
    return rows


def skeel(a, x):
    inv = inverse(a)
    n = len(a)
    ax = [sum(abs(a[i][j]) * abs(x[j]) for j in range(n)) for i in range(n)]
    return max(sum(abs(inv[i][k]) * ax[k] for k in range(n)) for i in range(n)) / max(abs(v) for v in x)


def mixed_regular(rng, n):
    while True:
        a = []
        for _ in range(n):
            kind = rng.randrange(3)
            if kind == 0:
                a.append([F(rng.randint(-9999999, 9999999)) for _ in range(n)])
            elif kind == 1:
                a.append([F(rng.randint(-999, 999), 10**8) for _ in range(n)])
            else:
                a.append([F(rng.randint(-99, 99)) for _ in range(n)])
        if rank(a) == n:
            x = [F(rng.randint(-999999, 999999), 1000) for _ in range(n)]
            if skeel(a, x) <= 10**4:
                return [row + [sum(c * v for c, v in zip(row, x))] for row in a], x


def seeded(probe):
    rng = random.Random(268)
    singular_cases = [two_scales(rng, 3 + k % 4) for k in range(80)]
    regular_cases = []
    for k in range(60):
        rows, x = mixed_regular(rng, 4 + k % 3)
        i = rng.randrange(len(rows))
        factor = F(10)**rng.choice((3, -3, 6, -6))
        scaled = [[v * factor for v in row] if r == i else row for r, row in enumerate(rows)]
        shuffled = list(rows)
        rng.shuffle(shuffled)
        regular_cases += [(name, system, x) for name, system in (("as typed", rows), ("a row x %s" % factor, scaled),
                                                                  ("reordered", shuffled))]
    got = solve_all(probe, singular_cases + [system for _, system, _ in regular_cases])
    for rows, (code, cells, _) in zip(singular_cases, got):
        n = len(rows)
        want = rref(rows)
        ranks = rank([r[:n] for r in rows]), rank(rows)
        check("two scales %s: code %d" % (text(rows), code), code == (70 if ranks[0] == ranks[1] else 18))
        if ranks[0] == ranks[1]:
            check("two scales %s: reduced form %s" % (text(rows), cells), within_digits(cells, want))
    for (name, rows, x), (code, cells, _) in zip(regular_cases, got[len(singular_cases):]):
        size = max(abs(v) for v in x)
        check("mixed regular %s %s: code %d %s" % (name, text(rows), code, cells),
              code == 0 and all(abs(c[0] - v) <= F(5, 10**10) * size for c, v in zip(cells, x)))


# Regular; small values among large ones, which the elimination alone left
# off in their tenth digit (Y = 2.73174995408E-5, X = 4.39809308655E-7).
SMALL_AMONG_LARGE = [
    [[19, -9877897, 10, 98, -91], ["1.97E-6", "7.98E-6", "1.39E-6", "3.91E-6", "8.21E-6"],
     ["524.38", "620.45", "995.04", "75.91", "-7.83"],
     ["-4941456581.62", "4760382319.03", "2854682234.10", "9915752192.02", "4192716363.09"]],
    [["588.33", "511.00", "770.87", "-330.78", "192.05"], [34, -6081372, 6080858, -93, 45],
     [58, 9750123, 73, 38, 6], [-9, -3, 9, 0, 0]],
]


def componentwise_condition(a, b, x):
    """Per solution value: how far the data's last digits can move it,
    relative to itself (|A^-1| (|A| |x| + |b|)) / |x|; None for a zero."""
    inv = inverse(a)
    n = len(a)
    size = [sum(abs(a[i][j] * x[j]) for j in range(n)) + abs(b[i]) for i in range(n)]
    return [sum(abs(inv[i][k]) * size[k] for k in range(n)) / abs(x[i]) if x[i] else None for i in range(n)]


def each_to_its_digits(name, rows, got):
    n = len(rows)
    a, b = [row[:n] for row in rows], [row[n] for row in rows]
    x = [sum(c * v for c, v in zip(row, b)) for row in inverse(a)]
    code, cells, _ = got
    fixed_by_data = [c is not None and c <= 1000 for c in componentwise_condition(a, b, x)]
    check("%s %s: code %d %s, exact %s" % (name, text(rows), code, cells, [float(v) for v in x]),
          code == 0 and all(abs(c[0] - v) <= F(5, 10**10) * abs(v) for c, v, f in zip(cells, x, fixed_by_data) if f))
    return sum(fixed_by_data)


def money_row(rng, n):
    """A row of one of the scales an everyday system mixes: prices, millions,
    millionths or money in billions."""
    kind = rng.randrange(4)
    if kind == 0:
        return [F(rng.randint(-99999, 99999), 100) for _ in range(n + 1)]
    if kind == 1:
        return [F(rng.randint(-9999999, 9999999)) for _ in range(n + 1)]
    if kind == 2:
        return [F(rng.randint(-999, 999), 10**8) for _ in range(n + 1)]
    return [F(rng.randint(-10**12, 10**12), 100) for _ in range(n + 1)]


def small_among_large(probe):
    cases = []
    for rows in SMALL_AMONG_LARGE:
        rows = [[F(Decimal(str(v))) for v in row] for row in rows]
        cases += [("as typed", rows), ("reversed", rows[::-1]), ("reordered", [rows[1], rows[3], rows[0], rows[2]]),
                  ("row 3 x 1E-6", [[v / 10**6 for v in row] if i == 2 else row for i, row in enumerate(rows)]),
                  ("row 2 x 1E6", [[v * 10**6 for v in row] if i == 1 else row for i, row in enumerate(rows)])]
    rng = random.Random(285)
    while len(cases) < 10 + 200:
        n = rng.choice((4, 5, 6))
        rows = [money_row(rng, n) for _ in range(n)]
        if rank([row[:n] for row in rows]) == n:
            cases.append(("seeded", rows))
    fixed_values = 0
    for (name, rows), got in zip(cases, solve_all(probe, [rows for _, rows in cases])):
        fixed_values += each_to_its_digits(name, rows, got)
    check("values the data fix: %d" % fixed_values, fixed_values >= 500)


def fractions_stay(probe):
    """Solutions the elimination built as exact fractions need no
    correction and keep their form."""
    cases = [("M 4x5 3 0 0 0 1 0 7 0 0 2 0 0 5 0 3 0 0 0 9 4", "1/3 2/7 3/5 4/9"),
             ("M 4x5 3 1 0 0 1 1 7 0 1 2 0 1 5 2 3 1 0 2 9 4", "221/831 56/277 359/831 265/831")]
    args = [probe, "calc", "--exact", "--set", "83=0"]
    for system, _ in cases:
        args += ["op", "eq_simul_solve", "4", system]
    out = run(args, text=True).stdout.splitlines()
    for (system, want), got in zip(cases, out + [""] * len(cases)):
        check("%s: %s" % (system, got), got.startswith("code 0 count 1 M 4x1 %s " % want))


def main(probe):
    fixed(probe)
    seeded(probe)
    small_among_large(probe)
    fractions_stay(probe)
    return report()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
