#!/usr/bin/env python3
"""Writes tests/data/statcalc/fits.csv: QuadReg, CubicReg and QuartReg
against the exact least squares (fractions), the data that fix no curve
(code 69), SinReg against the least residual sum of squares over b and
LogisticReg against the least over a, b and c (mpmath, 40 digits; Debian
python3-mpmath, BSD licence). Run once; ctest only reads the table
(tests/statcalc/check_tests_intervals.py).

usage: gen_fits.py OUT.csv
"""
import random
import sys
from fractions import Fraction as Q

import mpmath

mpmath.mp.dps = 40
mp = mpmath.mpf
rng = random.Random(171)
# the sets added later draw from their own stream, so that the earlier rows stay as they were
prng = random.Random(1729)
rows = []


def text(v):
    return mpmath.nstr(mp(v.numerator) / v.denominator if isinstance(v, Q) else mp(v), 20, min_fixed=-5,
                       max_fixed=5, strip_zeros=False)


def word(q):
    return mpmath.nstr(mp(q.numerator) / q.denominator, 15) if isinstance(q, Q) else str(q)


def row(line, want="", tol=""):
    rows.append(f"{line}|{want}|{tol}")


def solve(m, r):
    n = len(r)
    m = [row_[:] + [v] for row_, v in zip(m, r)]
    for c in range(n):
        p = next(i for i in range(c, n) if m[i][c] != 0)
        m[c], m[p] = m[p], m[c]
        for i in range(n):
            if i != c and m[i][c] != 0:
                f = m[i][c] / m[c][c]
                m[i] = [a - f * b for a, b in zip(m[i], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def quad(x, y, f):
    s = [sum(w * a ** k for a, w in zip(x, f)) for k in range(5)]
    t = [sum(w * a ** k * b for a, b, w in zip(x, y, f)) for k in range(3)]
    return solve([[s[4], s[3], s[2]], [s[3], s[2], s[1]], [s[2], s[1], s[0]]], [t[2], t[1], t[0]])


def quad_row(x, y, f=None):
    # the points as the calculator is given them, 15 digits
    x, y = [Q(word(v)) for v in x], [Q(word(v)) for v in y]
    row(f"list 1 L {len(x)} " + " ".join(word(v) for v in x))
    row(f"list 2 L {len(y)} " + " ".join(word(v) for v in y))
    tail = ""
    if f:
        row(f"list 3 L {len(f)} " + " ".join(map(str, f)))
        tail = " f=3"
    a, b, c = quad(x, y, f or [1] * len(x))
    tols = ";".join(f"#{k}:{'rel' if abs(v) >= 1 else 'abs'}:1E-12" for k, v in ((1, a), (2, b), (3, c)))
    row(f"reg 11 x=1 y=2{tail}", f"#1={text(a)};#2={text(b)};#3={text(c)}", tols)


def dec(lo, hi, places):
    return Q(rng.randint(int(lo * 10 ** places), int(hi * 10 ** places)), 10 ** places)


def quads():
    x = [Q(-440) + k * (Q(4892, 10) / 20) for k in range(21)]
    quad_row(x, [Q(3, 1000) * v * v - Q(243, 100) * v + dec(-50, 50, 2) for v in x])
    x = [dec(-300, 300, 1) for _ in range(24)]
    quad_row(x, [Q(17, 10) * v * v + dec(-1000, 1000, 2) for v in x], [rng.randint(0, 5) for _ in range(24)])
    for case in range(12):
        n = rng.randint(5, 30)
        centre = dec(-1000, 1000, 1)
        x = [centre + dec(-60, 60, 2) for _ in range(n)]
        y = [dec(-2, 2, 3) * v * v + dec(-500, 500, 2) for v in x]
        quad_row(x, y, [rng.randint(1, 4) for _ in range(n)] if case % 3 == 2 else None)


def sin_linear(x, y, b):
    """The residual sum of squares of the fit linear in d, A and B at b, and
    [d, A, B]."""
    c = [mpmath.cos(b * v) for v in x]
    s = [mpmath.sin(b * v) for v in x]
    n = len(x)
    m = mpmath.matrix([[n, sum(c), sum(s)], [sum(c), sum(v * v for v in c), sum(u * v for u, v in zip(c, s))],
                       [sum(s), sum(u * v for u, v in zip(c, s)), sum(v * v for v in s)]])
    r = mpmath.matrix([sum(y), sum(u * v for u, v in zip(y, c)), sum(u * v for u, v in zip(y, s))])
    p = mpmath.lu_solve(m, r)
    return sum((yy - p[0] - p[1] * cc - p[2] * ss) ** 2 for yy, cc, ss in zip(y, c, s)), p


def sin_fit(x, y):
    """The least residual sum of squares over b: d, A, B linear at each b."""
    def linear(b):
        return sin_linear(x, y, b)
    span = max(x) - min(x)
    # the frequencies the searches from k - 1, k and k + 1 sign changes reach
    mean = sum(y) / len(y)
    signs = [1 if v > mean else -1 for v in y if v != mean]
    k = sum(1 for u, v in zip(signs, signs[1:]) if u != v)
    grid = [mp(j) * mpmath.pi / span / 40 for j in range(10, 40 * (k + 2))]
    best = min(grid, key=lambda b: linear(b)[0])
    b = mpmath.findroot(lambda t: mpmath.diff(lambda u: linear(u)[0], t), best)
    sse, p = linear(b)
    a = mpmath.sqrt(p[1] ** 2 + p[2] ** 2)
    return a, b, mpmath.atan2(p[1], p[2]), p[0]


def sin_row(x, y, tol):
    row(f"list 1 L {len(x)} " + " ".join(map(str, x)))
    row(f"list 2 L {len(y)} " + " ".join(map(str, y)))
    a, b, c, d = sin_fit([mp(v) for v in x], [mp(v) for v in y])
    row("reg 17 x=1 y=2", f"#1={text(a)};#2={text(b)};#3={text(c)};#4={text(d)}",
        ";".join(f"#{k}:{tol}" for k in range(1, 5)))


def sines():
    for x in (list(range(1, 13)), [1, 1.7, 2.9, 3.4, 4.8, 5.5, 6.1, 7.6, 8.2, 9.9, 10.4, 11.8]):
        y = [mpmath.nstr(3 * mpmath.sin(mp(v) / 2 + 1) + 2, 15) for v in x]
        row(f"list 1 L {len(x)} " + " ".join(map(str, x)))
        row(f"list 2 L {len(y)} " + " ".join(y))
        row("reg 17 x=1 y=2", "#1=3;#2=0.5;#3=1;#4=2", "#1:abs:1E-13;#2:abs:1E-13;#3:abs:1E-13;#4:abs:1E-13")
    sin_row([3.82, 6.4, 6.69, 8.45, 10.04], [1.682, -1.692, -2.494, 1.139, 2.767], "abs:1E-6")


def poly(x, y, f, d):
    s = [sum(w * a ** k for a, w in zip(x, f)) for k in range(2 * d + 1)]
    t = [sum(w * a ** k * b for a, b, w in zip(x, y, f)) for k in range(d + 1)]
    # rows for the powers d .. 0, so the answer comes highest power first
    return solve([[s[2 * d - i - j] for j in range(d + 1)] for i in range(d + 1)], [t[d - i] for i in range(d + 1)])


def lists_rows(x, y, f=None):
    row(f"list 1 L {len(x)} " + " ".join(word(v) for v in x))
    row(f"list 2 L {len(y)} " + " ".join(word(v) for v in y))
    if f:
        row(f"list 3 L {len(f)} " + " ".join(map(str, f)))
    return " f=3" if f else ""


def poly_row(x, y, d, f=None):
    """CubicReg (d 3) or QuartReg (d 4): every coefficient within 1E-9 of
    itself (relative; absolute for 0)."""
    x, y = [Q(word(v)) for v in x], [Q(word(v)) for v in y]
    tail = lists_rows(x, y, f)
    c = poly(x, y, f or [1] * len(x), d)
    fields = ";".join(f"#{k + 1}={text(v)}" for k, v in enumerate(c))
    tols = ";".join(f"#{k + 1}:{'rel' if v else 'abs'}:1E-9" for k, v in enumerate(c))
    row(f"reg {9 + d} x=1 y=2{tail}", fields, tols)


def poly_singular_row(x, y, d, f=None):
    tail = lists_rows(x, y, f)
    row(f"reg {9 + d} x=1 y=2{tail}", "code=69", "")


def polys():
    years = list(range(2001, 2011))
    rise = [Q(v) for v in "12.1 13.4 15.2 15.9 17.3 19.8 20.1 22.6 23.0 25.7".split()]
    for d in (3, 4):
        poly_row(years, rise, d)
    near = [Q(v) for v in ("1000006.628 1000008.213 1000000.124 1000007.98 1000003.11 1000008.006 1000001.391 "
                           "1000006.536 1000001.507 1000003.249 1000007.692").split()]
    wave = [Q(v) for v in ("6.822179542 8.900010356 -7.6575624 8.621776772 -0.5817 8.653052777 -5.0093568 "
                           "6.6823248 -4.726067114 -0.2228723686 8.269812491").split()]
    for d in (3, 4):
        poly_row(near, wave, d)
    # seeded sets: years, x near 1E3, x near 1E6, with frequencies
    for case in range(14):
        d = 3 + case % 2
        kind = case // 2 % 4
        n = prng.randint(d + 3, 16)
        if kind == 0:
            start = prng.randint(1950, 2015)
            x = [Q(start + k) for k in range(n)]
        elif kind == 1:
            x = [Q(1000) + dec2(-5, 5, 3) for _ in range(n)]
        else:
            x = [Q(1000000) + dec2(-10, 10, 3) for _ in range(n)]
        m = sum(x) / n
        roots = [m + dec2(-3, 3, 2) for _ in range(d)]
        y = []
        for v in x:
            p = Q(1)
            for r in roots:
                p *= (v - r)
            y.append(Q(word(p * dec2(-2, 2, 3) + dec2(-50, 50, 3))))
        f = [prng.randint(0, 4) for _ in range(n)] if kind == 3 else None
        if f and sum(1 for w in f if w) <= d + 1:
            f = [w or 1 for w in f]
        poly_row(x, y, d, f)
    # data that fix no curve: at most d distinct x of positive frequency
    x2 = [Q(v) for v in "1.63 15.75 1.63 1.63 15.75 15.75 1.63 1.63 15.75 15.75 1.63".split()]
    y2 = [Q(v) for v in ("1247.0223 5246.765859 1247.02 1247.02226 5246.7659 5246.7659 1247.02 1247.02 "
                         "5246.765859 5246.7659 1247.022259").split()]
    poly_singular_row(x2, y2, 4)
    x3 = [Q(v) for v in "-11.86 -31.83 2.01 -11.86 2.01 -11.86 -31.83".split()]
    y3 = [Q(v) for v in "-10.85910773 -10.17941327 -11.58234368 -11.88980 -12.782805 -13.035587 -7.251113614".split()]
    poly_singular_row(x3, y3, 3)
    poly_singular_row(x3, y3, 4)
    x4 = [Q(v) for v in "1 2 3 4 1 2 3 4".split()]
    y4 = [Q(v) for v in "5 3 8 1 5.5 2.5 8.2 1.1".split()]
    poly_singular_row(x4, y4, 4)
    # four distinct x with weight and a fifth weighted 0
    x5 = [Q(v) for v in "1 2 3 4 9 1 2".split()]
    y5 = [Q(v) for v in "5 3 8 1 7 5.5 2.5".split()]
    poly_singular_row(x5, y5, 4, [1, 1, 1, 1, 0, 2, 1])
    poly_singular_row(x5, y5, 3, [1, 1, 0, 1, 0, 2, 1])
    poly_row(x5, y5, 4, [1, 1, 1, 1, 1, 2, 1])


def dec2(lo, hi, places):
    return Q(prng.randint(int(lo * 10 ** places), int(hi * 10 ** places)), 10 ** places)


def sin_best(x, y):
    """The least residual sum of squares over b in [h, (n - 1) pi / range]:
    a scan eight times finer than the calculator's, each least polished."""
    def linear(b):
        return sin_linear(x, y, b)
    span = max(x) - min(x)
    h = mpmath.pi / 4 / span
    top = (len(x) - 1) * mpmath.pi / span
    grid = [h + (top - h) * j / (32 * (len(x) - 1)) for j in range(32 * (len(x) - 1) + 1)]
    sse = [linear(b)[0] for b in grid]
    best, best_b = None, None
    def slope(b):
        # half the derivative at the linear optimum: sum r x (A sin bx - B cos bx)
        _, p = linear(b)
        return sum((yy - p[0] - p[1] * mpmath.cos(b * u) - p[2] * mpmath.sin(b * u)) * u *
                   (p[1] * mpmath.sin(b * u) - p[2] * mpmath.cos(b * u)) for u, yy in zip(x, y))
    for j in range(1, len(grid) - 1):
        if sse[j] <= sse[j - 1] and sse[j] <= sse[j + 1]:
            lo, hi = grid[j - 1], grid[j + 1]
            if not (slope(lo) < 0 < slope(hi)):
                continue
            for _ in range(150):
                mid = (lo + hi) / 2
                if slope(mid) < 0:
                    lo = mid
                else:
                    hi = mid
            b = (lo + hi) / 2
            v = linear(b)[0]
            if best is None or v < best:
                best, best_b = v, b
    assert best is not None and best < min(sse[0], sse[-1])
    sse_min, p = linear(best_b)
    a = mpmath.sqrt(p[1] ** 2 + p[2] ** 2)
    return (a, best_b, mpmath.atan2(p[1], p[2]), p[0]), sse_min


def sin_scan_row(x, y):
    xs = [word(Q(v)) for v in x]
    ys = [word(Q(v)) for v in y]
    row(f"list 1 L {len(xs)} " + " ".join(xs))
    row(f"list 2 L {len(ys)} " + " ".join(ys))
    (a, b, c, d), _ = sin_best([mp(v) for v in xs], [mp(v) for v in ys])
    vals = ((1, a), (2, b), (3, c), (4, d))
    row("reg 17 x=1 y=2", ";".join(f"#{k}={text(v)}" for k, v in vals),
        ";".join(f"#{k}:{'rel' if abs(v) >= 1 else 'abs'}:1E-9" for k, v in vals))


def scan_sines():
    sin_scan_row("1.43012 1.98974 4.03193 5.65006 15.6287 15.8859 15.8922".split(),
                 "-2.4146992 -1.2073699 -2.580305 -8.5223554 -4.9086256 -5.9023937 -5.9145624".split())
    sin_scan_row(("-97.8219 -95.4269 -93.5938 -83.53 -70.8263 -65.098 -58.8488 -4.11893 -0.0151294 10.6534 18.2796 "
                  "27.7812 31.5961 47.9019 56.1812 60.0415 63.3063 66.9816 74.2579 78.103 78.9406").split(),
                 ("1.3882206 1.4834566 1.8676089 7.1416366 10.52198 8.2308466 4.4464319 1.516586 1.5662758 6.6996492 "
                  "10.365969 9.2608174 7.179511 1.656374 5.5051395 7.867317 9.5293512 10.63082 9.6806382 7.7409066 "
                  "7.2426215").split())
    done = 0
    while done < 7:
        n = prng.randint(7, 39)
        x = sorted({dec2(-50, 50, 2) for _ in range(n)})
        n = len(x)
        span = x[-1] - x[0]
        # periods from a few points each to fewer than three
        b = mp(prng.uniform(0.3, 0.9 * (n - 1))) * mpmath.pi / (mp(span.numerator) / span.denominator)
        amp, ph, off = prng.uniform(1, 9), prng.uniform(-3, 3), prng.uniform(-5, 5)
        y = [Q(mpmath.nstr(amp * mpmath.sin(b * mp(word(v)) + ph) + off + prng.uniform(-0.05, 0.05), 8)) for v in x]
        try:
            sin_scan_row(x, y)
        except (AssertionError, ZeroDivisionError, ValueError):
            del rows[-2:]
            continue
        done += 1


def logistic_best(x, y, starts):
    """The least residual sum of squares of c / (1 + a e^(-bx)) with a > 0:
    Levenberg-Marquardt in 40 digits from each start, then Newton on the
    gradient."""
    def sse_of(p):
        c, a, b = p
        return sum((v - c / (1 + a * mpmath.exp(-b * u))) ** 2 for u, v in zip(x, y))

    def lm(p):
        lam = mp("1e-3")
        cur = sse_of(p)
        for _ in range(3000):
            c, a, b = p
            J, r = [], []
            for u, v in zip(x, y):
                e = mpmath.exp(-b * u)
                f = 1 / (1 + a * e)
                J.append([f, -c * e * f * f, c * a * u * e * f * f])
                r.append(v - c * f)
            jtj = mpmath.matrix(3, 3)
            jtr = mpmath.matrix(3, 1)
            for row_, rv in zip(J, r):
                for i in range(3):
                    jtr[i] += row_[i] * rv
                    for k in range(3):
                        jtj[i, k] += row_[i] * row_[k]
            m = jtj.copy()
            for i in range(3):
                m[i, i] += lam * (jtj[i, i] or 1)
            try:
                dlt = mpmath.lu_solve(m, jtr)
            except ZeroDivisionError:
                lam *= 10
                continue
            trial = [p[i] + dlt[i] for i in range(3)]
            if all(abs(dlt[i]) <= mp("1e-35") * abs(p[i]) for i in range(3)):
                break
            try:
                t = sse_of(trial)
            except (ZeroDivisionError, OverflowError):
                t = None
            if t is not None and t < cur:
                p, cur, lam = trial, t, lam / 10
            else:
                lam *= 10
                if lam > mp("1e40"):
                    break
        return p, cur
    best = None
    for s in starts:
        p, v = lm([mp(t) for t in s])
        if p[1] > 0 and (best is None or v < best[1]):
            best = (p, v)
    return best


def logistic_row(x, y, starts):
    xs = [word(Q(v)) for v in x]
    ys = [word(Q(v)) for v in y]
    row(f"list 1 L {len(xs)} " + " ".join(xs))
    row(f"list 2 L {len(ys)} " + " ".join(ys))
    (c, a, b), _ = logistic_best([mp(v) for v in xs], [mp(v) for v in ys], starts)
    vals = ((1, a), (2, b), (3, c))
    row("reg 18 x=1 y=2", ";".join(f"#{k}={text(v)}" for k, v in vals),
        ";".join(f"#{k}:{'rel' if abs(v) >= 1 else 'abs'}:1E-9" for k, v in vals))


def logistics():
    fixed = [("1.3278 5.16992 6.51787 10.6585 13.0991 15.2615", "2.0410268 2.0724534 2.0724663 2.0724671 2.0724672 "
              "2.0724672", (2.07, 0.22, 2.0)),
             ("1.08859 9.5566 11.0136 13.9953 16.2245", "35.294751 492.75314 492.78968 492.78357 492.77686",
              (492.8, 62.8, 1.45)),
             ("0.245824 6.58789 11.2074 14.1107 16.8069 18.5277", "3.1326186 64.548694 64.820467 64.813804 64.773363 "
              "64.80241", (64.8, 27.4, 1.34)),
             ("1.93152 4.38729 8.67042 10.353 12.0065 12.2339 15.6041 17.946 19.3921", "3.9313241 3.1115101 3.7351924 "
              "4.0623814 3.7890995 4.3605809 3.8228281 4.1645062 3.7660186", (4.13, 0.18, 0.0915)),
             ("0.232 5.014 9.259 10.94 11.613 12.949 12.994 13.433 15.953 16.334", "4.684403 170.4602 174.60082 "
              "174.60045 174.61082 174.61029 174.59498 174.59538 174.58271 174.60612", (174.59, 51.7, 1.528)),
             ("0.577 10.359 10.935 12.316 12.558 12.843 14.641 17.381 18.898", "2.9941774 98.504982 98.626263 "
              "98.768626 98.776394 98.78425 98.812867 98.809448 98.81517", (98.81, 55.26, 0.9467))]
    for x, y, start in fixed:
        logistic_row(x.split(), y.split(), [start])
    x = list(range(0, 11))
    logistic_row(x, [mpmath.nstr(10 / (1 + 5 * mpmath.exp(-mp(v))), 15) for v in x], [(10, 5, 1)])
    for case in range(5):
        n = prng.randint(5, 25)
        x = sorted({dec2(0, 20, 3) for _ in range(n)})
        c, a, b = prng.uniform(1, 500), prng.uniform(0.5, 80), prng.uniform(0.2, 2)
        noise = prng.choice([1e-7, 1e-4, 1e-2])
        y = [mpmath.nstr(c / (1 + a * mpmath.exp(-b * mp(word(v)))) * (1 + prng.uniform(-noise, noise)), 8) for v in x]
        logistic_row(x, y, [(c, a, b)])


def main():
    quads()
    sines()
    polys()
    scan_sines()
    logistics()
    with open(sys.argv[1], "w") as out:
        out.write("# Generated by tools/ref/gen_fits.py (fractions; mpmath, 40 digits).\n")
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
