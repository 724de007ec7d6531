#!/usr/bin/env python3
"""Writes tests/data/statcalc/order_stats.csv: the order statistics of data
that differ only in their 14th and 15th digits (time stamps of 1.7E12 ms in
half milliseconds, 1.7E9 s in 0.1 ms, 1E6 + k/1E8, years 2026 + k/1E11),
beside 13-digit data, and the 1-Prop and 2-Prop ZTest at counts of 1E8-1E9.

Models: exact fractions for the one-variable record (minX, maxX, Q1, Med,
Q3 by the Std and OnData rules, an average of two middle values rounded and
tidied in its trailing digits as the statistics do, the modes and their
frequency, with whole counts as repetitions), the two-variable extremes and the Med-Med line
(points in x order, three groups that never split a run of equal x, medians
of each group's x and y); mpmath at 40 digits for z and p. Run once; the
file is committed and ctest only reads it (check_tests_intervals.py).

Record fields (#k the k-th word of the probe's line, the kind word first):
one-variable #4 n ... #10 minX #11 maxX #12 Q1 #13 Med #14 Q3 #15 the mode
frequency; two-variable #10 minX #11 maxX #18 minY #19 maxY; Med-Med #4 a
#5 b #6-#11 x1 y1 x2 y2 x3 y3; `show STATV1` the modes ascending, `count`
their number.
"""
import os
import random
import sys
from collections import Counter
from decimal import Decimal
from fractions import Fraction as F

import mpmath

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
from trailing_tidy import tidied as tidy  # noqa: E402

mpmath.mp.dps = 40
rng = random.Random(20260258)
rows = []

# (base, step): value = base + k * step. The first four need all 15 digits
# to tell neighbours apart, the last two 13.
FAMILIES = [(F(1700000000000), F(1, 2)), (F(1700000000), F(1, 10**4)), (F(1000000), F(1, 10**8)),
            (F(2026), F(1, 10**11)), (F(1700000000000), F(1)), (F(1700000000), F(1, 1000))]
ONE_VAR = "140001000000010002000000"
ONE_VAR_FREQ = "140001000300010002000000"
TWO_VAR = "150001000000010002000000"
TWO_VAR_FREQ = "150001000000010002000300"
MED_MED = "0a0000000000010002000000"


def dec(q):
    """A fraction as exact decimal text (the families' denominators divide
    a power of ten; medians add one factor 2)."""
    return str(Decimal(q.numerator) / Decimal(q.denominator))


def unit(q, share=F(1)):
    """A unit of the 15th significant digit of q (times share) as text."""
    if q == 0:
        return "1E-99"
    e = Decimal(abs(q.numerator)).adjusted() - Decimal(q.denominator).adjusted()
    if F(10) ** e > abs(q):
        e -= 1
    return dec(F(10) ** (e - 14) * share)


def data(family, n, ties, even=False):
    base, step = FAMILIES[family]
    ks = [rng.randint(0, max(1, n // 2)) for _ in range(n)] if ties else rng.sample(range(3 * n), n)
    if even:  # medians of two 15-digit values then still fit in 15 digits
        ks = [2 * k for k in ks]
    return [base + k * step for k in ks]


def median(v):
    """The exact median (the Med-Med line's summary points)."""
    v = sorted(v)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def middle(v, lone):
    """The median of sorted v as the statistics form it: an even count
    averages its two middle values and tidies the average, unless lone
    (whole counts: two equal middle values are one point, taken as it is)."""
    n = len(v)
    if n % 2:
        return v[n // 2]
    a, b = v[n // 2 - 1], v[n // 2]
    return a if lone and a == b else tidy((a + b) / 2)


def ceil_pos(num, den):
    return -(-num // den)


def quartiles(xs, on_data, lone):
    """Std: medians of the lower and upper halves (the n // 2 smallest and
    largest); OnData: x at positions ceil(n/4) and ceil(3n/4)."""
    v = sorted(xs)
    n = len(v)
    if n <= 3:
        return v[0], v[-1]
    if on_data:
        return v[ceil_pos(n, 4) - 1], v[ceil_pos(3 * n, 4) - 1]
    return middle(v[:n // 2], lone), middle(v[n - n // 2:], lone)


def list_line(number, values):
    return "list %d L %d %s||" % (number, len(values), " ".join(dec(v) for v in values))


def field(name, want, tol):
    return name, dec(want), tol


def check_row(line, fields):
    return "%s|%s|%s" % (line, ";".join("%s=%s" % (n, w) for n, w, _ in fields),
                         ";".join("%s:abs:%s" % (n, t) for n, _, t in fields))


def one_var_case(family, n, ties, freq):
    # With whole counts the data are distinct, so that two equal middle
    # values always come from one point.
    xs = data(family, n, ties and not freq)
    counts = [rng.randint(0, 3) for _ in xs] if freq else [1] * n
    if not any(counts):
        counts[0] = 1
    expanded = [x for x, c in zip(xs, counts) for _ in range(c)]
    tally = Counter()
    for x, c in zip(xs, counts):
        tally[x] += c
    top = max(tally.values())
    modes = sorted(x for x, c in tally.items() if c == top)
    med = middle(sorted(expanded), freq)
    # One block a Q1Q3 rule (a table may run in parts, a block in each).
    for rule in (0, 1):
        q1, q3 = quartiles(expanded, rule, freq)
        rows.append(list_line(1, xs))
        if freq:
            rows.append(list_line(3, [F(c) for c in counts]))
        rows.append("var_ccnd_write %s||" % (ONE_VAR_FREQ if freq else ONE_VAR))
        rows.append("setup 92 %d||" % rule)
        rows.append("sgraph_one_var_results %s 0||" % (ONE_VAR_FREQ if freq else ONE_VAR))
        # minX, maxX and the modes are data themselves: exact; a quartile
        # or median of two values keeps the unit of its 15th digit.
        rows.append(check_row("record", [
            field("#4", len(expanded), "0"), field("#10", min(expanded), "0"), field("#11", max(expanded), "0"),
            field("#12", q1, unit(q1)), field("#13", med, unit(med)),
            field("#14", q3, unit(q3)), field("#15", top, "0")]))
        rows.append(check_row("show STATV1", [field("count", len(modes), "0")] +
                              [field("#%d" % (k + 1), m, "0") for k, m in enumerate(modes)]))


def two_var_case(family, n, ties, freq):
    xs = data(family, n, ties)
    ys = data(rng.randrange(len(FAMILIES)), n, not ties)
    counts = [rng.randint(0, 2) for _ in xs] if freq else [1] * n
    if not any(counts):
        counts[-1] = 1
    kept = [(x, y) for x, y, c in zip(xs, ys, counts) if c]
    rows.append(list_line(1, xs))
    rows.append(list_line(2, ys))
    if freq:
        rows.append(list_line(3, [F(c) for c in counts]))
    rows.append("var_ccnd_write %s||" % (TWO_VAR_FREQ if freq else TWO_VAR))
    rows.append("sgraph_two_var_results %s||" % (TWO_VAR_FREQ if freq else TWO_VAR))
    kx, ky = [p[0] for p in kept], [p[1] for p in kept]
    rows.append(check_row("record", [field("#10", min(kx), "0"), field("#11", max(kx), "0"),
                                     field("#18", min(ky), "0"), field("#19", max(ky), "0")]))


def run_end(x, k, step):
    """The first index past k (step 1) or before k (step -1) whose x differs."""
    i = k + step
    while 0 <= i < len(x) and x[i] == x[k]:
        i += step
    return i


def medmed_groups(x):
    """L and R of the three groups, a run of equal x kept whole; None when a
    group would be empty or a run reaches the end."""
    m = len(x)
    q, rem = divmod(m, 3)
    k = q + 1 if rem == 2 else q
    lo, hi = run_end(x, k, -1), run_end(x, k, 1)
    if hi >= m:
        return None
    before, after = k - lo - 1, hi - k
    left = lo + 1 if before < after or (before == after and rem == 2) else hi
    j = m - k
    lo, hi = run_end(x, j, -1), run_end(x, j, 1)
    if lo < 0:
        return None
    before, after = j - lo - 1, hi - j
    right = hi if before > after or (before == after and rem == 2) else lo + 1
    if left == right or left == 0 or right == m:
        return None
    return left, right


def medmed_case(family, n, ties):
    while True:
        xs = data(family, n, ties, even=family in (2, 3))
        ys = [F(rng.randint(0, 50000), 100) for _ in xs]
        pts = sorted(zip(xs, ys), key=lambda p: p[0])
        bounds = medmed_groups([p[0] for p in pts])
        if bounds:
            break
    left, right = bounds
    groups = [pts[:left], pts[left:right], pts[right:]]
    (x1, y1), (x2, y2), (x3, y3) = ((median([p[0] for p in g]), median([p[1] for p in g])) for g in groups)
    a = (y3 - y1) / (x3 - x1)
    b = (2 * (y1 - a * x1) + (y2 - a * x2)) / 3
    rows.append(list_line(1, xs))
    rows.append(list_line(2, ys))
    rows.append("sgraph_regression_results %s||" % MED_MED)
    # a from the stored summary points; b carries a's last digit times x.
    summary = [field("#%d" % (6 + i), v, unit(v, F(1, 2))) for i, v in enumerate((x1, y1, x2, y2, x3, y3))]
    rows.append(check_row("record", [field("#4", a, unit(a, F(10))),
                                     field("#5", b, unit(abs(a) * x2 + abs(y2) + abs(b), F(10)))] + summary))


def normal_p(z, cond):
    """Two-tailed for cond 0, the lower tail for 1, else the upper tail."""
    z = mpmath.mpf(z)
    if cond == 0:
        return mpmath.erfc(abs(z) / mpmath.sqrt(2))
    return mpmath.ncdf(z) if cond == 1 else mpmath.ncdf(-z)


def z_row(line, z, cond):
    p = normal_p(z, cond)
    return "%s|z=%s;p=%s|z:rel:1E-12;p:rel:1E-12" % (line, mpmath.nstr(z, 25), mpmath.nstr(p, 25))


def one_prop(p0, x, n, cond):
    p0m = mpmath.mpf(p0)
    z = (mpmath.mpf(x) / n - p0m) / mpmath.sqrt(p0m * (1 - p0m) / n)
    rows.append(z_row("test oneprop cond=%d p0=%s x=%d n=%d" % (cond, p0, x, n), z, cond))


def two_prop(x1, n1, x2, n2, cond):
    p1, p2 = mpmath.mpf(x1) / n1, mpmath.mpf(x2) / n2
    p = mpmath.mpf(x1 + x2) / (n1 + n2)
    z = (p1 - p2) / mpmath.sqrt(p * (1 - p) * (mpmath.mpf(1) / n1 + mpmath.mpf(1) / n2))
    rows.append(z_row("test twoprop cond=%d x1=%d n1=%d x2=%d n2=%d" % (cond, x1, n1, x2, n2), z, cond))


def near_count(n, p, spread):
    """A count of successes about spread standard deviations from n p."""
    sd = (n * p * (1 - p)) ** 0.5
    return max(0, min(n, round(n * p + rng.uniform(-spread, spread) * sd)))


def prop_cases():
    one_prop("0.883", 843987508, 955816845, 0)
    two_prop(163176047, 246843178, 269022722, 406958223, 0)
    for big in (True, False):
        for _ in range(40 if big else 10):
            n = rng.randint(10**8, 10**9) if big else rng.randint(10, 5000)
            p0 = "%.3f" % rng.uniform(0.05, 0.95)
            one_prop(p0, near_count(n, float(p0), 3), n, rng.choice((0, 1, -1)))
        for _ in range(40 if big else 10):
            n1, n2 = (rng.randint(10**8, 10**9) if big else rng.randint(10, 5000) for _ in range(2))
            p = rng.uniform(0.05, 0.95)
            two_prop(near_count(n1, p, 3), n1, near_count(n2, p, 3), n2, rng.choice((0, 1, -1)))


for fam in range(len(FAMILIES)):
    for case in range(6):
        one_var_case(fam, rng.randint(5, 40), case % 2 == 1, case >= 4)
    for case in range(4):
        two_var_case(fam, rng.randint(5, 40), case % 2 == 1, case == 3)
    for case in range(6):
        medmed_case(fam, rng.randint(5, 40), case % 2 == 1)
prop_cases()

out = sys.argv[1] if len(sys.argv) > 1 else "tests/data/statcalc/order_stats.csv"
with open(out, "w", encoding="utf-8") as f:
    f.write("# Generated by tools/ref/gen_order_stats.py (fractions, mpmath 40 digits).\n")
    f.write("\n".join(rows) + "\n")
