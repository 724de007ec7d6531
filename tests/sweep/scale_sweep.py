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
  second (det and rref the same, the inverse times the inverse shear);
- the finance solvers (TVM, cash flows, amortization): the amounts scaled
  by 1E6, 1E-6 and 2000, the rate and periods the same, an amount solved
  for scaled (money has no origin to move).

All lines of a probe in one call. Prints `sweep scale: N roads, F faults`.

usage: scale_sweep.py ORVANTIS-PROBE [AREA...]"""
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 50

MOVES = [("years", 1, 2000), ("1E6", 1, 1000000),
         ("x1E6", 1000000, 0), ("x1E-6", F(1, 1000000), 0)]
SHOWN = 1e-9            # ten digits, with the last one's rounding
GIVE_UP = F(10) ** 13   # fewer than about two digits left: left out

# Routines of the family not in the table yet, and why.
ROUTINES_LEFT_OUT = [
    "G-Solv roots, crossings and extrema: reached only through the graph screen by keys, one answer a run",
    "regressions' COPY into the function list: a screen road, no call takes many COPYs at once",
    "the non-polynomial regressions (Log, Exp, Power, Sin, Logistic): a move of x changes their coefficients"
    " in no exact way",
    "Geometry's images, constructions other than intersections and conic kinds: not tabled yet",
    "the polynomial equation solver of the Equation application: no call of it in `calc`",
]

# Roads that fail for a fault not mended yet, with why; each still runs and
# prints its reproducer, and one that passes again is named to take out.
KNOWN = {
    # Circles apart, and of 1E-9: the construction makes points that the
    # unscaled case does not (or not there).
    "intersection of ('circle', 0, 0, Fraction(1, 1000)) and ('circle', Fraction(1, 1000), 0, Fraction(1, 1000))"
    " moved x1E-6": "circles of 1E-9 cut at one point twice",
    "intersection of ('circle', 0, 0, 1) and ('circle', 3, 0, 1) moved x1E6": "circles apart get points at y = 1",
    "intersection of ('circle', 0, 0, 1) and ('circle', 3, 0, 1) moved x1E-6": "circles apart get points at y = 1",
    # An exactly singular matrix with a row of years: the elimination leaves
    # rounding where the simultaneous solve's bounded reduction finds zeros.
    "mat_inverse M 4x4 4 7 2 1 3 6 1 0 2 5 3 1 1 1 1 1 moved years": "singular of years inverted",
    "mat_inverse M 4x4 4 7 2 1 3 6 1 0 2 5 3 1 1 1 1 1 moved 1E6": "singular of millions inverted",
    "mat_rref M 4x4 4 7 2 1 3 6 1 0 2 5 3 1 1 1 1 1 moved 1E6": "singular of millions given full rank",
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
# Geometry intersections: two objects, ("circle", x, y, r) or ("line", a,
# b, c) for a x + b y + c = 0; the points made move with the plane.
INTERSECTIONS = [
    (("circle", 0, 0, 5), ("circle", 6, 0, 5)),
    (("circle", 0, 0, 5), ("line", 0, 1, -3)),
    (("circle", 0, 0, 5), ("line", 0, 1, -5)),                 # tangent
    (("line", 1, -1, 0), ("line", 1, 1, -2)),
    (("circle", 1, 1, 2), ("circle", 1, 4, 1)),                 # touching
    (("circle", 0, 0, F(1, 1000)), ("circle", F(1, 1000), 0, F(1, 1000))),  # tiny
    (("circle", 0, 0, 1), ("circle", 3, 0, 1)),                 # apart
    (("circle", 2, -1, 3), ("line", 3, 4, -1)),
]
FINANCE_MOVES = [("x1E6", 1000000), ("x1E-6", F(1, 1000000)), ("x2000", 2000)]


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
    if op[0] in ("fina", "statcalc", "scene"):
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
            cases.append((f, move, k, c, ["integrate", "%s,%s,%s)" % (expr, expr_num(lo), expr_num(hi)), num(lo), num(hi)]))
    lines = run_probe(probe, [op for *_, op in cases])
    base = None
    for (f, move, k, c, op), line in zip(cases, lines):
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
            cond = condition(mm)
            for road in ("mat_det", "mat_inverse", "mat_rref"):
                if road != "mat_rref" and cond is not None and cond > GIVE_UP and move != "as-is":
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
            if road == "mat_rref":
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


def geo_object(obj, k, c):
    """The object's `scene geodoc` line under x -> kx + c (both axes)."""
    if obj[0] == "circle":
        return "circle %s %s %s" % (num(k * F(obj[1]) + c), num(k * F(obj[2]) + c), num(k * F(obj[3])))
    a, b, c0 = (F(v) for v in obj[1:])
    return "line %s %s %s" % (num(a), num(b), num(k * c0 - (a + b) * c))


def sweep_geometry(probe, report, left_out):
    """One `scene geodoc` call, a document each case and move."""
    cases, lines_in = [], []
    for i, (one, two) in enumerate(INTERSECTIONS):
        for move, k, c in [("as-is", 1, 0)] + MOVES:
            line = ["open S%d" % len(cases), geo_object(one, k, c), geo_object(two, k, c), "select #1 #2",
                    "cmd intersection", "objects"]
            lines_in += line
            cases.append(("intersection of %s and %s moved %s" % (one, two, move), k, c, line))
    out = subprocess.run([probe, "scene", "geodoc", "-", "--clock", "virtual"], input="\n".join(lines_in) + "\n",
                         capture_output=True, text=True, timeout=120)
    docs, answer = [], None
    for text in out.stdout.splitlines():
        if text.startswith("open S"):
            answer = {"built": None, "points": [], "boxes": []}
            docs.append(answer)
        elif answer is None:
            continue
        elif text.startswith("cmd intersection -> "):
            answer["built"] = text.split("-> ")[1]
        elif "box" in text.split(" ")[0]:
            answer["boxes"].append(text)
        elif " tag=7 " in text:
            x, y = text.split(" p=")[1].split(",")[1:3]
            answer["points"].append((F(Decimal(x)), F(Decimal(y))))
    if out.returncode != 0 or len(docs) != len(cases):
        sys.exit("probe scene geodoc: status %d, %d documents for %d\n%s" % (out.returncode, len(docs), len(cases),
                                                                             out.stderr[-2000:]))
    base = None
    for (name, k, c, line), got in zip(cases, docs):
        if name.endswith("as-is"):
            base = got
            continue
        want = sorted((k * x + c, k * y + c) for x, y in base["points"])
        pts = sorted(got["points"])
        scale = max(abs(F(c)), abs(k))
        ok = (got["built"], got["boxes"]) == (base["built"], base["boxes"]) and len(pts) == len(want) and all(
            close(g, w, scale) for p, q in zip(pts, want) for g, w in zip(p, q))
        report(name, ok, "built %s %s points %s, want %s %s %s" % (
            got["built"], got["boxes"], [(num(x), num(y)) for x, y in pts], base["built"], base["boxes"],
            [(num(x), num(y)) for x, y in want]), ["scene", "geodoc"] + line)


AREAS = {"roots": sweep_roots, "integrals": sweep_integrals, "systems": sweep_systems,
         "matrices": sweep_matrices, "finance": sweep_finance,
         "regressions": sweep_regressions, "geometry": sweep_geometry}


def main():
    probe = sys.argv[1]
    areas = sys.argv[2:] or list(AREAS)
    roads, faults, left_out = [0], [], []

    def report(name, ok, detail, op):
        roads[0] += 1
        if name in KNOWN:
            print("%s %s (%s)\n  %s" % ("known fault:" if not ok else "passes now, take out of KNOWN:",
                                        name, KNOWN[name], reproducer(op)))
        elif not ok:
            faults.append("FAULT %s: %s\n  %s" % (name, detail, reproducer(op)))

    for area in areas:
        AREAS[area](probe, report, left_out)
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
