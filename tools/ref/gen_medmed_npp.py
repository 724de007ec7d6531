#!/usr/bin/env python3
"""Writes tests/data/statcalc/medmed_npp.csv: reference results of the
median-median line (exact fractions, groups of 3-3-3, 3-4-3 and 4-3-4 points
in x order), the normal quantile polynomial (Python decimal at 40 digits,
and statistics.NormalDist().inv_cdf) and the modes of lists with frequencies
(collections.Counter). Run once; the file is committed and ctest only reads
it.

Rows, fields separated by ';', lists by spaces:
  mm;x;y;a b x1 y1 x2 y2 x3 y3
  npp;p;polynomial;inv_cdf
  mode;data;freq;largest frequency;modes ascending
"""
import random
import sys
from collections import Counter
from decimal import Decimal, getcontext
from fractions import Fraction as F
from statistics import NormalDist

getcontext().prec = 40
rng = random.Random(20261214)
rows = []


def dec_text(q):
    return str(Decimal(q.numerator) / Decimal(q.denominator))


def median(v):
    v = sorted(v)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def medmed_cases():
    for n, sizes in ((9, (3, 3, 3)), (10, (3, 4, 3)), (11, (4, 3, 4))):
        for _ in range(4):
            xs = rng.sample(range(-500, 500), n)
            xs = [F(x, 10) for x in xs]
            ys = [F(rng.randint(-900, 900), 10) for _ in xs]
            pts = sorted(zip(xs, ys))
            groups, at = [], 0
            for s in sizes:
                groups.append(pts[at:at + s])
                at += s
            summary = [(median([p[0] for p in g]), median([p[1] for p in g])) for g in groups]
            (x1, y1), (x2, y2), (x3, y3) = summary
            a = (y3 - y1) / (x3 - x1)
            b = (2 * (y1 - a * x1) + (y2 - a * x2)) / 3
            vals = [a, b, x1, y1, x2, y2, x3, y3]
            rows.append("mm;%s;%s;%s" % (" ".join(map(dec_text, xs)), " ".join(map(dec_text, ys)),
                                          " ".join(map(dec_text, vals))))


COEF = ["6.936233982E-13", "3.657763036E-11", "-3.231081277E-9", "8.360937017E-8", "-1.04527497E-6",
        "5.824238515E-6", "6.841218299E-6", "-2.250947176E-4", "-8.364353589E-4", "3.706987906E-2", "1.570796288"]


def probit(p):
    p = Decimal(p)
    w = -(4 * p * (1 - p)).ln()
    s = Decimal(COEF[0]) * w
    for c in COEF[1:]:
        s = (s + Decimal(c)) * w
    z = s.sqrt()
    return -z if 1 - p >= Decimal("0.5") else z


def npp_cases():
    ps = ["0.125", "0.375", "0.625", "0.875"]
    ps += ["%.6f" % rng.uniform(1e-4, 1 - 1e-4) for _ in range(300)]
    for p in ps:
        rows.append("npp;%s;%s;%.17g" % (p, probit(p), NormalDist().inv_cdf(float(p))))


def mode_cases():
    for _ in range(20):
        n = rng.randint(1, 12)
        data = [rng.randint(-5, 5) for _ in range(n)]
        freq = [rng.randint(0, 4) for _ in range(n)]
        if sum(freq) == 0:
            freq[0] = 1
        c = Counter()
        for x, f in zip(data, freq):
            c[x] += f
        top = max(c.values())
        modes = sorted(x for x, f in c.items() if f == top)
        rows.append("mode;%s;%s;%d;%s" % (" ".join(map(str, data)), " ".join(map(str, freq)), top,
                                         " ".join(map(str, modes))))


medmed_cases()
npp_cases()
mode_cases()
out = sys.argv[1] if len(sys.argv) > 1 else "tests/data/statcalc/medmed_npp.csv"
with open(out, "w", encoding="utf-8") as f:
    f.write("\n".join(rows) + "\n")
