#!/usr/bin/env python3
"""A scale changes nothing but the scale: every routine that compares a
number with zero or with another under a tolerance, on a table of cases,
each run as it stands, moved to years (x -> x + 2000) and to 1E6
(x -> x + 1E6), and scaled by 1E6 and by 1E-6 (x -> kx). The moved run
gives the moved answer to the ten digits a result shows, or the same
message. Where the move worsens the condition past 1E10 the answer is
compared to the digits the condition leaves; a move that leaves fewer than
three is left out with its reason in the table.

The roads and how a case moves:
- roots (SolveN(, Solve(): X in the expression replaced by (X-c)/k, start
  values and bounds moved, the roots moved;
- integrals (the integration worker of the integral command): the
  integrand and limits moved, the value times k;
- simultaneous equations: the solution moved (the constants b + A(c,..,c)
  or kb), a singular system keeps its message;
- Det, the inverse, rref: the matrix scaled by k (det k^n, inverse 1/k,
  rref the same) and moved to years by adding c times the first row to the
  second (det and rref the same, the inverse times the inverse shear); a
  matrix with a right-hand side walks rref alone; ref under the scale
  alone (the same rows; a shear changes them);
- the finance solvers (TVM, cash flows, amortization, bond yields): the amounts scaled
  by 1E6, 1E-6 and 2000, the rate and periods the same, an amount solved
  for scaled (money has no origin to move);
- the fits on logarithms and the iterated fits (Log, Exp, Power, Sin,
  Logistic): y scaled by 1E6, 1E-6 and 2000, the coefficients that carry
  y's unit scaled with it, the others and r, r^2 kept;
- the polynomial fits' COPY into function 1 from the graph screen's result
  (a scene a fit, both input forms): the copy's values at the moved x
  those of the copy as it stands;
- G-Solv's ROOT, MAX, MIN and INTSECT on the graph screen: the graphs as
  the roots move, the window with them, the answers (X) moved;
- histograms with the default classes (a scene and a memory read a case):
  the frequencies of the moved list the same;
- Geometry (scale_geometry.py): documents of crossings, constructions,
  images, tangents to conics, circles through points and drags, and conic
  kinds of equations, every object moved with the plane.

Which routines each area walks, and why the others are walked by none, is
tests/sweep/scale_routines.tsv, checked against the code's own list by
scale_routines.py; an area a row names that walks no road fails here.

All lines of a probe in one call (the COPY a scene a fit). Prints `sweep scale: N roads, F faults`.

usage: scale_sweep.py ORVANTIS-PROBE [AREA...]"""
import os
import subprocess
import sys
import tempfile
from decimal import Decimal, getcontext
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scale_geometry  # noqa: E402
import scale_routines  # noqa: E402

getcontext().prec = 50

MOVES = [("years", 1, 2000), ("1E6", 1, 1000000),
         ("x1E6", 1000000, 0), ("x1E-6", F(1, 1000000), 0)]
SHOWN = 1e-9            # ten digits, with the last one's rounding
GIVE_UP = F(10) ** 13   # fewer than about two digits left: left out

# Routines of the family not in the table yet, and why.
ROUTINES_LEFT_OUT = [
    "the non-polynomial regressions (Log, Exp, Power, Sin, Logistic) under a move or scale of x: their"
    " coefficients change in no exact way (a scale of y is tabled)",
    "the polynomial equation solver of the Equation application: this edition has none (simultaneous"
    " equations only)",
]

# Roads whose answers change under the move for a reason that is no fault
# of the routine, with why; each still runs and prints its reproducer, and
# one that passes again is named to take out.
KNOWN = {
    # A rate whose relation cancels PV against FV to 1E-7 of their size is
    # fixed only to about eight digits: the settled step stops within that
    # rounding, so the unit and the x2000 runs part in the eighth digit
    # (the x2000 one is the nearer: 8.33333291666674E-7 %).
    "finance tvm i 12 0 -1000 0 1000.0001 1 1 scaled x2000":
        "the rate is determined to the eight digits the cancellation of PV and FV leaves, and both runs hold them",
    "finance tvm i 360 0 -100000 277.7778 0 scaled x2000":
        "the rate is determined to the digits the cancellation of its terms leaves, and both runs hold them",
    # The default histogram classes start at the integer part of the least
    # value, with the width rounded to four digits, as the calculator defines
    # them: 1E-6..1E-5 starts at 0 and takes eleven classes where 1..10
    # starts at 1 and takes ten.
    "histogram of 1,2,3,4,5,6,7,8,9,1E1 moved x1E-6":
        "the default Start is the least value's integer part, a rule of the calculator that does not scale",
    "histogram of 0.5,1.5,1.5,2.5,7 moved x1E6":
        "the default Start is the least value's integer part, a rule of the calculator that does not scale",
}


def num(q):
    """q as a number of program text and of an op argument (N/D where q
    has no finite decimal)."""
    if isinstance(q, F):
        d = q.denominator
        for p in (2, 5):
            while d % p == 0:
                d //= p
        if d != 1:
            return "%d/%d" % (q.numerator, q.denominator)
    d = Decimal(q.numerator) / Decimal(q.denominator) if isinstance(q, F) else Decimal(q)
    d = d.normalize()
    sign, digits, exp = d.as_tuple()
    if -7 < exp + len(digits) <= 16 and exp <= 0:
        text = format(d, "f")
    else:
        mant = Decimal((0, digits, -(len(digits) - 1)))
        text = format(mant, "f") + "E" + str(exp + len(digits) - 1)
    return ("-" if sign else "") + text.lstrip("-")


def expr_num(q):
    return "(" + num(q).replace("E", "Exp") + ")"


def substitute(template, k, c):
    """f((X - c)/k) as program text."""
    inner = "X"
    if c:
        inner = "(X-" + expr_num(F(c)) + ")"
    if k != 1:
        inner = "(" + inner + "/" + expr_num(F(k)) + ")"
    return template.replace("x", inner)


def parse_value(words):
    """('R', [F]) | ('E', code) | ('L', [F...]) | ('M', r, c, [F...])."""
    kind = words[0]
    if kind == "R":
        return ("R", [F(Decimal(words[1]))])
    if kind == "E":
        return ("E", int(words[1]))
    if kind == "L":
        n = int(words[1])
        return ("L", [F(Decimal(w)) for w in words[2:2 + n]])
    if kind == "M":
        r, c = (int(v) for v in words[1].split("x"))
        return ("M", [F(Decimal(w)) for w in words[2:2 + r * c]], r, c)
    return ("?", words)


# ---- the table ---------------------------------------------------------------------------
# Roots: (road, expression in x, start or bounds as x values, note). A note
# "out:<move>:<reason>" leaves that move out.
ROOTS = [
    # Close roots and flat stretches SolveN( once lost or split.
    ("solven", "(x-999999.99)(x-1000000.01)", [999999, 1000001], ""),
    ("solven", "(x-999999.99)(x-1000000)(x-1000000.01)", [999999, 1000001], ""),
    ("solven", "(x-999.9)(x-1000)(x-1000.02)", [F(9995, 10), F(10005, 10)], ""),
    ("solven", "(x-99999.9)(x-100000.1)", [99999, 100001], ""),
    ("solven", "(x-1952)(x-1981)(x-2012)", [], ""),
    ("solven", "1000e^(0.05(x-2000))-1500", [], ""),
    ("solven", "5000*1.03^(x-2000)-8000", [], ""),
    ("solven", "e^(x-100)-1", [], ""),
    ("solven", "100e^(x-2000)-110", [1900, 2100], ""),
    ("solven", "x^2-2", [], ""),
    ("solven", "x^2+1", [], ""),
    ("solven", "(x-1)^2", [], ""),
    ("solven", "(x-3)(x+2)(x-0.5)", [-5, 5], ""),
    ("solven", "sin x", [-4, 4], ""),
    ("solven", "x^3-x", [-2, 2], ""),
    ("solve", "x^2-2", [1], ""),
    ("solve", "x^2-2", [1, 0, 5], ""),
    ("solve", "x^3-2x-5", [2], ""),
    ("solve", "e^x-3", [1], ""),
    ("solve", "x^2+1", [1], ""),
    ("solve", "(x-1952)(x-2012)", [1950], ""),
    ("solve", "1000*1.05^(x-2000)-2000", [2010], ""),
]

# Integrals: (integrand in x, a, b).
INTEGRALS = [
    ("x^2", 0, 1), ("x^2", -1, 1), ("1/x", 1, 2), ("e^x", 0, 1),
    ("sin x", 0, 3), ("(x-1)(x-2)", 0, 3), ("x^3-x", -1, 1), ("√(x)", 0, 4),
    # A step beside a limit and one on it: the margins no rule sees.
    ("(x>0.999)", 0, 1), ("Int x", 1, "2.5"),
    # A pulse on a line and a short piece on a curve, between the nodes.
    ("x+(x>1.4)(x<1.5)", 0, 9), ("x^2(x<1.9)+5(x>1.9)(x<2.1)+x^2(x>2.1)", 0, 6),
]

# Simultaneous systems [A | b] (the singular ones of years were mended last).
SYSTEMS = [
    [[1, 1, 2], [1, -1, 0]],
    [[2, 1, -1, 8], [-3, -1, 2, -11], [-2, 1, 2, -3]],
    [[1, 1, 2], [2, 2, 4]],                                   # infinitely many
    [[1, 1, 2], [1, 1, 3]],                                   # none
    [[2000, 2001, 1], [2001, 2002, 1]],
    [[1990, 1, 3981], [2010, 1, 4021]],
    [[1, 2, 3, 6], [2, 4, 6, 12], [1, 1, 1, 3]],              # infinitely many
    [[1, 2, 3, 6], [2, 4, 6, 13], [1, 1, 1, 3]],              # none
    [[2000, 1, 0, 2001], [1, 1, 1, 3], [2001, 2, 1, 2004]],   # infinitely many, years
    [[F(1, 3), F(1, 7), 1], [F(2, 3), F(2, 7), 2]],            # infinitely many
    [[1, 1, 1, 1, 10], [1, 2, 3, 4, 30], [1, 3, 6, 10, 65], [1, 4, 10, 20, 115]],
    # Singular of years, once listed as a unique solution: none, then many.
    [[4, 6, -5, 0, 1991], [3, 3, -4, -9, 1957], [2000, 1943, 18, 8, -3940], [2007, 1952, 9, -1, 7]],
    [[1985, 7, 2049, -8, 1996], [7929, 11, 6155, 15, 8028], [1965, -9, 0, 2006, 2033], [-9, 1, -8, 1967, -7]],
    # One equation rescaled: the same solution, whatever a row's size.
    [[1000000, 1000000, 2000000], [1, -1, 0]],
    [[F(1, 1000000), F(1, 1000000), F(2, 1000000)], [1, -1, 0]],
    [[2, 1, -1, 8], [-3000000, -1000000, 2000000, -11000000], [-2, 1, 2, -3]],
    # A redundant row a million times the size of the first.
    [[1, 2, 3, 6], [1000000, 2000000, 3000000, 6000000], [1, 1, 1, 3]],  # infinitely many
]

MATRICES = [
    [[1, 2], [3, 4]],
    [[2, 1, 1], [1, 3, 2], [1, 0, 0]],
    [[1, 2], [2, 4]],                                         # singular
    [[1, 2, 3], [4, 5, 6], [7, 8, 9]],                        # singular
    [[4, 7, 2, 1], [3, 6, 1, 0], [2, 5, 3, 1], [1, 1, 1, 1]],
    [[1, 1], [1, F(10001, 10000)]],
    [[2000, 2001], [2001, 2002]],
    [[F(1, 2), F(1, 3)], [F(1, 3), F(1, 4)]],
    # Singular of rank 4 that a row of years or millions once hid.
    [[1, 2, 3, 4, 5], [2, 3, 4, 5, 7], [3, 5, 7, 9, 12], [1, 0, 1, 0, 1], [4, 1, 3, 2, 5]],
    [[2, -1, 0, 3, 1, 4], [1, 1, 1, 1, 1, 1], [3, 0, 1, 4, 2, 5], [0, 2, -1, 1, 3, 0], [5, 1, 2, 8, 4, 10],
     [1, 3, 0, 2, 4, 1]],
    # With a right-hand side: rref alone (a system's reduced form).
    [[1, 1, 2], [1, -1, 0]],
    [[2, 1, -1, 8], [-3, -1, 2, -11], [-2, 1, 2, -3]],
    [[1, 2, 3, 6], [2, 4, 6, 12], [1, 1, 1, 3]],              # a redundant row
    [[1000000, 1000000, 2000000], [1, -1, 0]],                # one row a million times the other's size
]


# Finance: (op words with $ before each amount). Amounts scale by k and the
# rate, the number of periods and the payback period stay; an amount solved
# for scales with them.
FINANCE = [
    "tvm i 10 0 $-1000 0 $1500 1 1",
    "tvm i 360 0 $100000 $-599.550525152753 0",
    "tvm i 60 0 $-20000 0 $20001",
    "tvm i 12 0 0 $-100 $1300",
    "tvm i 120 0 $-5000 $-100 $20000 12 12",
    # Rates of a millionth of a percent and below: the settle floor is the rate's own.
    "tvm i 12 0 $-1000 0 $1000.0001 1 1",
    "tvm i 360 0 $-100000 $277.7778 0",
    "tvm n 0 5 $-1000 0 $1500 1 1",
    "tvm n 0 0.001 $-1000 0 $1000.5 12 12",
    "tvm n 0 6 $100000 $-599.55 0",
    "tvm pmt 360 6 $100000 0 0",
    "tvm pv 120 4 0 $-250 $10000",
    "tvm fv 30 2.5 $-1500 $-100 0 1 1",
    "cash irr 0 L 3 $-100 $50 $60",
    "cash irr 0 L 5 $-2000 $500 $500 $500 $501",
    "cash irr 0 L 3 $-100 $201 $-101.01",
    "cash pbp 5 L 4 $-100 $30 $40 $50",
    "cash npv 3 L 4 $-100 $30 $40 $50",
    "amort bal 1 12 6 $100000 $-599.550525152753",
]
# Polynomial regressions: (kind, degree, xs, ys). The fitted values at the
# data and r, r^2 stay under x -> kx + c.
REGRESSIONS = [
    (9, 1, [1, 2, 3, 4], [3, 5, 7, 10]),
    (9, 1, [1, 2, 3, 4, 5], [2, 2, 2, 2, 2]),
    (9, 1, [0, 1, 2, 3, 4, 5], [1, 3, 2, 5, 4, 6]),
    (11, 2, [1, 2, 3, 4, 5], [1, 4, 9, 16, 25]),
    (11, 2, [-2, -1, 0, 1, 2, 3], [5, 1, 0, 2, 3, 11]),
    (12, 3, [1, 2, 3, 4, 5, 6], [2, 9, 28, 65, 126, 218]),
    (13, 4, [1, 2, 3, 4, 5, 6, 7], [1, 3, 2, 5, 4, 6, 9]),
]
# The fits on logarithms and the iterated fits: (kind, xs, ys). A scale of
# y (y -> ky) scales the coefficients SCALED_BY_Y names and keeps the others
# and r, r^2 (kind: the result positions compared, those scaled).
REGRESSIONS_Y = [
    (14, [1, 2, 3, 4, 5, 6], [F(21, 10), F(39, 10), F(82, 10), F(158, 10), 33, 62]),
    (14, [1, 10, 100, 1000], [1, 2, 3, F(41, 10)]),
    (15, [1, 2, 3, 4, 5, 6], [F(21, 10), F(39, 10), F(82, 10), F(158, 10), 33, 62]),
    (15, [1990, 2000, 2010, 2020], [100, 150, 230, 330]),
    (16, [1, 2, 4, 8, 16], [3, 12, 47, 190, 770]),
    (16, [F(1, 10), 1, 10, 100], [F(5, 10), F(16, 10), 5, 16]),
    (26, [1, 2, 3, 4, 5, 6], [F(21, 10), F(39, 10), F(82, 10), F(158, 10), 33, 62]),
    (26, [0, 1, 2, 3, 4], [1000, 1100, 1210, 1332, 1464]),
    (17, [0, 1, 2, 3, 4, 5, 6, 7], [1, F(184, 100), F(191, 100), F(114, 100), F(24, 100), F(4, 100), F(72, 100),
                                    F(166, 100)]),
    (18, [0, 1, 2, 3, 4, 5, 6], [10, 25, 58, 110, 160, 185, 196]),
]
SCALED_BY_Y = {14: ([0, 1, 5, 6], [0, 1]), 15: ([0, 1, 5, 6], [0]), 16: ([0, 1, 5, 6], [0]),
               26: ([0, 1, 5, 6], [0]), 17: ([0, 1, 2, 3], [0, 3]), 18: ([0, 1, 2], [2])}
FINANCE_MOVES = [("x1E6", 1000000), ("x1E-6", F(1, 1000000)), ("x2000", 2000)]
# Bond yields: the dates, then $ before each amount (the redemption value, the
# coupon and the price scale together; the yield stays).
BONDS = [
    "5,3,2020,6,5,2045,$100,$3,$-101.5",
    "3,11,2026,1,11,2048,$1000,$2.5,$-987",
    "8,16,1996,10,12,2006,$1000,$6,$-1061",
    "1,1,2026,1,1,2036,$100,$5,$-150",          # the flows meet the price: 0
    "1,15,2026,7,15,2026,$100,$4,$-99",          # one coupon left
]
# G-Solv on the graph screen: (graph in x, second graph for INTSECT or None,
# Xmin, Xmax); the window moves with the graphs, the answers (X) with both.
GSOLV = [
    ("x^2-2", None, -3, 3),
    ("sin x", "x/2", -4, 4),
    ("(x-1)^2", None, -2, 3),                      # a touching root
    ("x^3-x", "0.5x", -2, 2),
    ("(x-0.2)(x-0.3)(x-0.7)", "0.01", 0, 1),
    ("e^x-3", None, -1, 3),
    ("1/x-1", "x-1", -2, 3),                       # undefined at 0
    ("x^2+x", None, -2, 1),                        # a root at 0
    ("x^3", "x", -F(1, 2), F(1, 2)),               # crossing at 0 alone
]
GSOLV_COMMANDS = [("ROOT", 30240), ("MAX", 30241), ("MIN", 30242)]
GSOLV_INTSECT = 30244


# ---- exact helpers ---------------------------------------------------------------------

def mat_text(m):
    return "M %dx%d %s" % (len(m), len(m[0]), " ".join(num(F(v)) for row in m for v in row))


def inverse(m):
    n = len(m)
    a = [[F(v) for v in row] + [F(int(i == j)) for j in range(n)] for i, row in enumerate(m)]
    for col in range(n):
        piv = next((r for r in range(col, n) if a[r][col]), None)
        if piv is None:
            return None
        a[col], a[piv] = a[piv], a[col]
        p = a[col][col]
        a[col] = [v / p for v in a[col]]
        for r in range(n):
            if r != col and a[r][col]:
                f = a[r][col]
                a[r] = [x - f * y for x, y in zip(a[r], a[col])]
    return [row[n:] for row in a]


def norm(m):
    return max(sum(abs(F(v)) for v in row) for row in m)


def condition(m):
    inv = inverse(m)
    return None if inv is None else norm(m) * norm(inv)


def sheared(m, c):
    """Second row plus c times the first."""
    out = [list(map(F, row)) for row in m]
    out[1] = [x + c * y for x, y in zip(out[1], out[0])]
    return out


def shown(value):
    """A parsed answer as short text."""
    if value[0] == "E":
        return "error %d" % value[1]
    return " ".join(num(v) for v in value[1][:6]) + (" ..." if len(value[1]) > 6 else "")


def close(got, want, scale, tol=SHOWN):
    return abs(got - want) <= tol * max(abs(want), scale)


# ---- roads -----------------------------------------------------------------------------

def values_of(line, road):
    """The answer of a roots op: ('L', roots) or ('E', code)."""
    words = line.split()
    if road == "solven":
        code = int(words[0].split("=")[1])
        v = parse_value(words[1:])
        return v if v[0] == "E" else ("L", sorted(v[1]))
    v = parse_value(words[1:])
    return v if v[0] == "E" else ("L", v[1])


def probe_lines(argv, count, stdin=None):
    """The probe's output lines; the sweep ends unless it gives `count`."""
    out = subprocess.run(argv, input=stdin, capture_output=True, text=True, timeout=120)
    lines = out.stdout.splitlines()
    if out.returncode != 0 or len(lines) != count:
        sys.exit("probe %s: status %d, %d lines for %d\n%s" % (argv[1], out.returncode, len(lines), count, out.stderr))
    return lines


def run_probe(probe, ops):
    argv = [probe, "calc"]
    for op in ops:
        argv += ["op"] + op
    return [line.rsplit(" slots=", 1)[0] for line in probe_lines(argv, len(ops))]


def reproducer(op):
    if op[0] in ("fina", "statcalc", "scene", "graph", "geo", "calc"):
        return "orvantis-probe %s %s" % (op[0], " ".join("'%s'" % w for w in op[1:]))
    return "orvantis-probe calc op " + " ".join("'%s'" % w if " " in w or "(" in w else w for w in op)


def sweep_roots(probe, report, left_out):
    cases = []
    for road, f, xs, note in ROOTS:
        for move, k, c in [("as-is", 1, 0)] + MOVES:
            if road == "solven" and not xs and k != 1:
                left_out.append("SolveN( %s scaled %s: without bounds the scan's reach is fixed, not scaled"
                                % (f, move))
                continue
            expr = substitute(f, k, c)
            args = [num(k * F(x) + c) for x in xs]
            op = (["solven", expr] + (["X"] + args if args else [])) if road == "solven" else (["solve", expr] + args)
            cases.append((road, f, move, k, c, op))
    lines = run_probe(probe, [op for *_, op in cases])
    base = None
    for (road, f, move, k, c, op), line in zip(cases, lines):
        got = values_of(line, road)
        if move == "as-is":
            base = got
            continue
        name = "%s %s moved %s" % ("SolveN(" if road == "solven" else "Solve(", f, move)
        if base[0] == "E" or got[0] == "E":
            report(name, got == base, "gave %s, as it stands %s" % (shown(got), shown(base)), op)
            continue
        want = [k * r + c for r in base[1]]
        scale = max(abs(F(c)), abs(k))
        ok = len(want) == len(got[1]) and all(close(g, w, scale) for g, w in zip(sorted(got[1]), sorted(want)))
        report(name, ok, "gave %s, want %s" % ([num(g) for g in got[1]], [num(w) for w in want]), op)


def sweep_integrals(probe, report, left_out):
    cases = []
    for f, a, b in INTEGRALS:
        for move, k, c in [("as-is", 1, 0)] + MOVES:
            lo, hi = k * F(a) + c, k * F(b) + c
            expr = substitute(f, k, c)
            cases.append((f, a, b, move, k, c,
                          ["integrate", "%s,%s,%s)" % (expr, expr_num(lo), expr_num(hi)), num(lo), num(hi)]))
    lines = run_probe(probe, [op for *_, op in cases])
    base = None
    # Each case's own limits: the condition of its move.
    for (f, a, b, move, k, c, op), line in zip(cases, lines):
        got = parse_value(line.split())
        if move == "as-is":
            base = got
            continue
        name = "integral of %s moved %s" % (f, move)
        if base[0] == "E" or got[0] == "E":
            report(name, got == base, "gave %s, as it stands %s" % (shown(got), shown(base)), op)
            continue
        want = k * base[1][0]
        # The nodes keep the digits their distance from 0 leaves of the width.
        cond = max(abs(F(a) + c), abs(F(b) + c)) / abs(F(b) - F(a)) if c else 1
        tol = max(SHOWN, float(cond) * 1e-14)
        ok = close(got[1][0], want, abs(k) * abs(F(b) - F(a)), tol)
        report(name, ok, "gave %s, want %s" % (num(got[1][0]), num(want)), op)


def sweep_systems(probe, report, left_out):
    cases = []
    for system in SYSTEMS:
        a = [[F(v) for v in row[:-1]] for row in system]
        b = [F(row[-1]) for row in system]
        n = len(a)
        for move, k, c in [("as-is", 1, 0)] + MOVES:
            moved_b = [k * v + c * sum(row) for v, row in zip(b, a)]
            aug = [row + [v] for row, v in zip(a, moved_b)]
            cases.append((system, move, k, c, ["eq_simul_solve", str(n), mat_text(aug)]))
    lines = run_probe(probe, [op for *_, op in cases])
    base = None
    for (system, move, k, c, op), line in zip(cases, lines):
        words = line.split()
        code = int(words[1])
        got = (code, parse_value(words[4:]) if len(words) > 4 else None)
        if move == "as-is":
            base = got
            continue
        name = "simultaneous %s moved %s" % (mat_text(system), move)
        if base[0] != 0 or got[0] != 0:
            report(name, got[0] == base[0], "gave code %d, as it stands %d" % (got[0], base[0]), op)
            continue
        want = [k * v + c for v in base[1][1]]
        cond = condition([row[:-1] for row in system]) or 1
        tol = max(SHOWN, float(cond) * 1e-14)
        scale = max(abs(F(c)), abs(k))
        ok = all(close(g, w, scale, tol) for g, w in zip(got[1][1], want))
        report(name, ok, "gave %s, want %s" % ([num(g) for g in got[1][1]], [num(w) for w in want]), op)


def sweep_matrices(probe, report, left_out):
    cases = []
    for m in MATRICES:
        for move, k, c in [("as-is", 1, 0)] + MOVES:
            mm = sheared(m, c) if c else [[k * F(v) for v in row] for row in m]
            square = len(m) == len(m[0])
            cond = condition(mm) if square else None
            for road in ("mat_det", "mat_inverse", "mat_rref", "mat_ref") if square else ("mat_rref", "mat_ref"):
                if road == "mat_ref" and c:
                    continue
                if road not in ("mat_rref", "mat_ref") and cond is not None and cond > GIVE_UP and move != "as-is":
                    left_out.append("%s %s moved %s: condition %.1e leaves under two digits"
                                    % (road, mat_text(m), move, float(cond)))
                    continue
                cases.append((m, road, move, k, c, cond, [road, mat_text(mm)]))
    lines = run_probe(probe, [op for *_, op in cases])
    base = {}
    for (m, road, move, k, c, cond, op), line in zip(cases, lines):
        got = parse_value(line.split())
        key = (mat_text(m), road)
        if move == "as-is":
            base[key] = got
            continue
        b = base[key]
        name = "%s %s moved %s" % (road, mat_text(m), move)
        if b[0] == "E" or got[0] == "E":
            report(name, got == b, "gave %s, as it stands %s" % (shown(got), shown(b)), op)
            continue
        n = len(m)
        tol = max(SHOWN, float(cond or 1) * 1e-14)
        if road == "mat_det":
            want = [b[1][0] * (k ** n if not c else 1)]
            scale = abs(want[0]) if want[0] else max(abs(F(v)) for row in op_matrix(op) for v in row) ** n * F(1, 10 ** 5)
            ok = close(got[1][0], want[0], scale, tol)
        else:
            bm = [b[1][i * b[3]:(i + 1) * b[3]] for i in range(b[2])]
            if road in ("mat_rref", "mat_ref"):
                want_m = bm
            elif c:
                # inv(E A) = inv(A) inv(E), inv(E) the shear by -c.
                want_m = [[row[0] - c * row[1]] + row[1:] for row in bm]
            else:
                want_m = [[v / k for v in row] for row in bm]
            want = [v for row in want_m for v in row]
            scale = max(abs(v) for v in want) or 1
            ok = got[2:] == b[2:] and all(close(g, w, scale, tol) for g, w in zip(got[1], want))
        report(name, ok, "gave %s, want %s" % ([num(g) for g in got[1]], [num(w) for w in want]), op)


def op_matrix(op):
    v = parse_value(op[1].split())
    return [v[1][i * v[3]:(i + 1) * v[3]] for i in range(v[2])]


def finance_words(case, k):
    return " ".join(num(k * F(Decimal(w[1:]))) if w.startswith("$") else w for w in case.split())


def sweep_finance(probe, report, left_out):
    """One `fina` call; the moves x -> x + c have no meaning for money."""
    cases = [(case, move, k) for case in FINANCE for move, k in [("as-is", 1)] + FINANCE_MOVES]
    lines = probe_lines([probe, "fina"] + [finance_words(case, k) for case, _, k in cases], len(cases))
    base = None
    for (case, move, k), line in zip(cases, lines):
        got = parse_value(line.split())
        if move == "as-is":
            base = got
            continue
        op = finance_words(case, k)
        name = "finance %s scaled %s" % (case.replace("$", ""), move)
        if base[0] == "E" or got[0] == "E":
            report(name, got == base, "gave %s, as it stands %s" % (shown(got), shown(base)), ["fina", op])
            continue
        scaled = case.split()[1] in ("pv", "pmt", "fv", "npv", "bal")
        want = base[1][0] * (k if scaled else 1)
        report(name, close(got[1][0], want, abs(want) or k), "gave %s, want %s" % (num(got[1][0]), num(want)),
               ["fina", op])
    sweep_bonds(probe, report)


def bond_line(case, k):
    words = []
    for w in case.split(","):
        v = k * F(Decimal(w[1:])) if w.startswith("$") else F(w)
        words.append(("(-)" if v < 0 else "") + num(abs(v)).replace("E", "Exp"))
    return "Bond_YLD(%s)" % ",".join(words)


def sweep_bonds(probe, report):
    """One `calc` call: every amount of a bond scaled, its yield the same."""
    cases = [(case, move, k) for case in BONDS for move, k in [("as-is", 1)] + FINANCE_MOVES]
    lines = probe_lines([probe, "calc"] + [bond_line(case, k) for case, _, k in cases], len(cases))
    base = None
    for (case, move, k), line in zip(cases, lines):
        got = parse_value(line.rsplit(" slots=", 1)[0].split())
        if move == "as-is":
            base = got
            continue
        name = "bond yield %s scaled %s" % (case.replace("$", ""), move)
        op = ["calc", bond_line(case, k)]
        if base[0] == "E" or got[0] == "E":
            report(name, got == base, "gave %s, as it stands %s" % (shown(got), shown(base)), op)
            continue
        want = base[1][0]
        # A yield of exactly 0 stays exactly 0; others to the shown digits.
        ok = got[1][0] == 0 if want == 0 else close(got[1][0], want, abs(want))
        report(name, ok, "gave %s, want %s" % (num(got[1][0]), num(want)), op)


def sweep_regressions(probe, report, left_out):
    """One `statcalc` call: List 1 the x, List 2 the y of each case."""
    cases, lines_in = [], []
    for kind, deg, xs, ys in REGRESSIONS:
        spread = max(xs) - min(xs)
        for move, k, c in [("as-is", 1, 0)] + MOVES:
            cond = max(F(1), (abs(F(c)) / spread)) ** deg
            name = "regression %d %s moved %s" % (kind, xs, move)
            if cond > GIVE_UP:
                left_out.append("%s: condition %.1e leaves under two digits" % (name, float(cond)))
                continue
            moved = [k * F(x) + c for x in xs]
            line = ["list 1 L %d %s" % (len(xs), " ".join(num(x) for x in moved)),
                    "list 2 L %d %s" % (len(ys), " ".join(num(F(y)) for y in ys)), "reg %d x=1 y=2" % kind]
            lines_in += line
            cases.append((name, kind, deg, moved, ys, move, cond, line))
    lines = probe_lines([probe, "statcalc", "-"], len(lines_in), "\n".join(lines_in) + "\n")
    base = None
    for i, (name, kind, deg, moved, ys, move, cond, line) in enumerate(cases):
        words = lines[3 * i + 2].split()
        if words[0] != "0":
            got = ("E", int(words[0]))
        else:
            v = [F(Decimal(w)) if w[0] in "-0123456789" else w for w in words[1:]]
            coef = v[:deg + 1]
            fitted = [sum(a * x ** (deg - j) for j, a in enumerate(coef)) for x in moved]
            # What the coefficients' fifteen digits leave of a fitted value.
            slack = [sum(abs(a * x ** (deg - j)) for j, a in enumerate(coef)) * F(1, 10 ** 14) for x in moved]
            got = ("F", fitted, [w for w in v[6:8] if isinstance(w, F)] if deg == 1 else [],
                   [w for w in v if not isinstance(w, F)], slack + [0, 0])
        if move == "as-is":
            base = got
            continue
        op = ["statcalc"] + line
        if base[0] == "E" or got[0] == "E":
            report(name, got == base, "gave %s, as it stands %s" % (got, base), op)
            continue
        tol = max(SHOWN, float(cond) * 1e-14)
        scale = max(abs(F(y)) for y in ys) or 1
        ok = got[3] == base[3] and len(got[2]) == len(base[2]) and all(
            close(g, w, scale, tol) or abs(g - w) <= sg + sw
            for g, w, sg, sw in zip(got[1] + got[2], base[1] + base[2], got[4], base[4]))
        report(name, ok, "fitted %s, want %s" % ([num(g) for g in got[1] + got[2]], [num(w) for w in base[1] + base[2]]),
               op)


# The keys of the graph screen's CALC menu that run each polynomial fit.
COPY_KEYS = {9: "F1 F2 F1", 11: "F1 F4", 12: "F1 F5", 13: "F1 F6 F1"}


def plain(q):
    """q as a plain decimal (no exponent), the form typed into a list."""
    return format((Decimal(q.numerator) / Decimal(q.denominator)).normalize(), "f")


def typed_hex(q):
    """q as the hex of the number typed in program text (the negative sign
    its token)."""
    text = plain(q)
    return ("87" + text[1:].encode().hex()) if text.startswith("-") else text.encode().hex()


def copy_scene(mode, xs, ys, keys):
    """The scene of a fit's COPY from the graph screen's result into
    function 1, in input form `mode` (SETUP 83), reading function 1 back."""
    return ["scene", "sgraph", "5", "graph_func_read_text 1", "--lang", "0", "--set", "83=%d" % mode, "--list",
            "1=" + ",".join(plain(F(x)) for x in xs), "--list", "2=" + ",".join(plain(F(y)) for y in ys),
            "--keys", keys + " F5 EXE EXIT EXIT EXIT EXIT", "--clock", "virtual", "--timeout", "60"]


def copied_function(probe, docs, scene):
    """Function 1's text (hex tokens) after the scene, or ''."""
    out = subprocess.run([probe] + scene + ["--documents", docs], capture_output=True, text=True, timeout=120)
    found = [w for w in out.stdout.split() if w.startswith("text=")]
    return found[0][5:-2] if out.returncode == 0 and found else ""


def sweep_regression_copy(probe, report, left_out):
    """COPY of each polynomial fit into function 1, in both input forms: its
    value at each moved x equals the copy's value as it stands (a screen
    road: one scene a fit, then one `expr` call for every value)."""
    import tempfile
    cases, lines_in = [], []
    with tempfile.TemporaryDirectory(prefix="orv_scale_copy_") as tmp:
        for kind, deg, xs, ys in REGRESSIONS:
            spread = max(xs) - min(xs)
            for mode in (0, 1):
                for move, k, c in [("as-is", 1, 0)] + MOVES:
                    cond = max(F(1), (abs(F(c)) / spread)) ** deg
                    name = "regression %d %s COPY in input form %d moved %s" % (kind, xs, mode, move)
                    if cond > GIVE_UP:
                        left_out.append("%s: condition %.1e leaves under two digits" % (name, float(cond)))
                        continue
                    moved = [k * F(x) + c for x in xs]
                    docs = os.path.join(tmp, str(len(cases)))
                    os.makedirs(docs)
                    scene = copy_scene(mode, moved, ys, COPY_KEYS[kind])
                    text = copied_function(probe, docs, scene)
                    for x in moved:
                        lines_in += [typed_hex(x) + "0e58", text or "30"]
                    cases.append((name, move, cond, ys, moved, text, scene))
    out = subprocess.run([probe, "expr", "--entry", "evaluate:3", "--hex"] + lines_in, capture_output=True,
                         text=True, timeout=120)
    answers = [w.split() for w in out.stdout.splitlines() if w[:2] in ("0 ", "1 ")]
    at, base = 0, None
    for name, move, cond, ys, moved, text, scene in cases:
        values = []
        for _ in moved:
            a = answers[2 * at + 1] if 2 * at + 1 < len(answers) else []
            values.append(F(Decimal(a[2])) if text and len(a) > 2 and a[1] == "R" else None)
            at += 1
        if move == "as-is":
            base = values if text else None
            continue
        tol = max(SHOWN, float(cond) * 1e-14)
        scale = max(abs(F(y)) for y in ys) or 1
        # no copy made, as it stands as well: the same outcome
        ok = (not text and base is None) or (bool(text) and base is not None and None not in values + base and all(
            close(g, w, scale, tol) for g, w in zip(values, base)))
        report(name, ok, "function 1 %s gave %s, as it stands %s" % (
            text or "-", [num(v) if v is not None else "-" for v in values],
            [num(v) if v is not None else "-" for v in base or []]), scene + ["--documents", "D"])


def sweep_regressions_y(probe, report, left_out):
    """One `statcalc` call: List 1 the x, List 2 the y scaled."""
    cases, lines_in = [], []
    for kind, xs, ys in REGRESSIONS_Y:
        for move, k in [("as-is", 1)] + FINANCE_MOVES:
            line = ["list 1 L %d %s" % (len(xs), " ".join(num(F(x)) for x in xs)),
                    "list 2 L %d %s" % (len(ys), " ".join(num(k * F(y)) for y in ys)), "reg %d x=1 y=2" % kind]
            lines_in += line
            cases.append(("regression %d %s y scaled %s" % (kind, xs, move), kind, move, k, line))
    lines = probe_lines([probe, "statcalc", "-"], len(lines_in), "\n".join(lines_in) + "\n")
    base = None
    for i, (name, kind, move, k, line) in enumerate(cases):
        words = lines[3 * i + 2].split()
        got = ("E", int(words[0])) if words[0] != "0" else ("R", [F(Decimal(w)) for w in words[1:]])
        if move == "as-is":
            base = got
            continue
        op = ["statcalc"] + line
        if base[0] == "E" or got[0] == "E":
            report(name, got == base, "gave %s, as it stands %s" % (shown(got), shown(base)), op)
            continue
        compared, scaled = SCALED_BY_Y[kind]
        want = [base[1][j] * (k if j in scaled else 1) for j in compared]
        have = [got[1][j] for j in compared]
        ok = all(close(g, w, abs(w)) for g, w in zip(have, want))
        report(name, ok, "gave %s, want %s" % ([num(g) for g in have], [num(w) for w in want]), op)


def sweep_geometry(probe, report, left_out):
    """Geometry's documents and conic kinds (scale_geometry.py)."""
    scale_geometry.sweep(probe, MOVES, num, close, report, left_out)


def sweep_gsolv(probe, report, left_out):
    """One `graph` call: per case and move the window and the graphs set,
    the screen opened, then every command's answers."""
    ops, cases = [], []
    for f, g, lo, hi in GSOLV:
        for move, k, c in [("as-is", 1, 0)] + MOVES:
            ops += ['eval "%s->Xmax"' % expr_num(k * F(hi) + c), 'eval "%s->Xmin"' % expr_num(k * F(lo) + c),
                    'eval "%s->Xmax"' % expr_num(k * F(hi) + c), 'func 1 "%s"' % substitute(f, k, c),
                    'func 2 "%s"' % substitute(g or "0", k, c), "screen-open"]
            commands = GSOLV_COMMANDS + ([("INTSECT", GSOLV_INTSECT)] if g else [])
            for command, code in commands:
                ops.append("gsolv_find_answers %d 0 %d" % (code, 1 if command == "INTSECT" else -1))
                cases.append((f, g, command, move, k, c, len(ops) - 1))
    lines = probe_lines([probe, "graph"] + ops + ["--clock", "virtual"], len(ops))
    base = {}
    for f, g, command, move, k, c, at in cases:
        words = lines[at].split("-> ")[1].split()
        got = [F(Decimal(w)) for w in words[1:]] if int(words[0]) > 0 else int(words[0])
        if move == "as-is":
            base[(f, command)] = got
            continue
        want = base[(f, command)]
        name = "G-Solv %s of %s%s moved %s" % (command, f, " and " + g if command == "INTSECT" else "", move)
        op = ["graph"] + [w for w in ops[at - 6:at + 1] if not w.startswith("gsolv")] + [ops[at]]
        if isinstance(want, int) or isinstance(got, int):
            report(name, got == want, "gave %s, as it stands %s" % (got, want), op)
            continue
        want = [k * x + c for x in want]
        scale = max(abs(F(c)), abs(k))
        ok = len(got) == len(want) and all(close(a, b, scale) for a, b in zip(got, want))
        report(name, ok, "gave %s, want %s" % ([num(x) for x in got], [num(x) for x in want]), op)


# Histograms with the default classes: the frequencies (STAT11) of a list
# are the moved list's.
HISTOGRAMS = [
    [0, 5, 10],
    [0, 2, 4, 6],
    [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
    [F(1, 2), F(3, 2), F(3, 2), F(5, 2), 7],
]


def histogram_frequencies(probe, documents, values):
    """The raw frequency records the histogram of list 1 leaves in STAT11."""
    image = os.path.join(documents, "image")
    scene = [probe, "scene", "statplot", "--lang", "0", "--documents", documents, "--clock", "virtual",
             "--list", "1=" + ",".join(plain(v) for v in values), "--slot", "1=1,4,1,0,0", "--keys", "EXE",
             "--image", image]
    subprocess.run(scene, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)
    out = subprocess.run([probe, "mem", "--load", image, "var_list_read_range 255 11 1 100"],
                         capture_output=True, text=True, timeout=60, check=False).stdout.strip().split("\n")
    return out[-1].split("-> ", 1)[-1] if out else "", scene


def sweep_histograms(probe, report, left_out):
    """A scene and a read per case and move: the frequencies the moved."""
    with tempfile.TemporaryDirectory(prefix="scale-hist-") as documents:
        for values in HISTOGRAMS:
            base, _ = histogram_frequencies(probe, documents, values)
            for move, k, c in MOVES:
                got, scene = histogram_frequencies(probe, documents, [k * F(v) + c for v in values])
                name = "histogram of %s moved %s" % (",".join(num(F(v)) for v in values), move)
                report(name, got == base and got != "", "gave %s, as it stands %s" % (got, base), scene[1:])


AREAS = {"roots": sweep_roots, "integrals": sweep_integrals, "systems": sweep_systems,
         "matrices": sweep_matrices, "finance": sweep_finance,
         "regressions": sweep_regressions, "regressions_y": sweep_regressions_y,
         "regression_copy": sweep_regression_copy, "geometry": sweep_geometry, "gsolv": sweep_gsolv,
         "histograms": sweep_histograms}


def main():
    probe = sys.argv[1]
    areas = sys.argv[2:] or list(AREAS)
    roads, faults, left_out, walked = [0], [], [], {}
    if set(AREAS) != scale_routines.AREAS:
        faults.append("FAULT the areas of scale_routines.py are not the sweep's: %s"
                      % sorted(set(AREAS) ^ scale_routines.AREAS))

    def report(name, ok, detail, op):
        roads[0] += 1
        walked[area] = walked.get(area, 0) + 1
        if name in KNOWN:
            print("%s %s (%s)\n  %s" % ("known fault:" if not ok else "passes now, take out of KNOWN:",
                                        name, KNOWN[name], reproducer(op)))
        elif not ok:
            faults.append("FAULT %s: %s\n  %s" % (name, detail, reproducer(op)))

    for area in areas:
        AREAS[area](probe, report, left_out)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    for n, routine, area, _ in scale_routines.table_rows(root):
        if area in areas and not walked.get(area):
            faults.append("FAULT %s:%d: %s's area %s walked no road" % (scale_routines.TABLE, n, routine, area))
    for line in ROUTINES_LEFT_OUT:
        print("left out:", line)
    for line in left_out:
        print("left out:", line)
    for line in faults:
        print(line)
    print("sweep scale: %d roads, %d faults" % (roads[0], len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
