#!/usr/bin/env python3
"""The time-value solver at small rates and long terms and the rate of
losing cash flows through `orvantis-probe fina`, against mpmath at 40
digits: n of well-conditioned cases (rates 1E-9 .. 2.75 %), FV, PV and PMT
at 1200 .. 9999 periods with P/Y other than C/Y, and IRR of flows with one
sign change, whose rate may lie far below 0. One probe call per payment
timing for every case.

usage: finance_rates_model.py PROBE"""
import random
import subprocess
import sys

from mpmath import log, mp, mpf

mp.dps = 40
PAIRS = [(12, 12), (1, 1), (12, 4), (4, 12), (52, 365), (365, 52)]


def num(x, digits=15):
    """x as a plain decimal text of at most `digits` significant digits."""
    return mp.nstr(mpf(x), digits, strip_zeros=True, min_fixed=-30, max_fixed=30).replace("e", "E").replace("E+", "E")


def rate(pct, py, cy):
    return (1 + mpf(pct) / (100 * cy)) ** (mpf(cy) / py) - 1


def parts(pct, n, py, cy, start):
    """i, G = (1 + i)^n and the annuity factor A = (1 + i S)(G - 1) / i."""
    i = rate(pct, py, cy)
    g = (1 + i) ** mpf(n)
    return i, g, (1 + i * start) * (g - 1) / i


def periods(pct, pv, pmt, fv, py, cy, start):
    i = rate(pct, py, cy)
    p = (1 + i * start) * mpf(pmt)
    return log((p - mpf(fv) * i) / (p + mpf(pv) * i)) / log(1 + i)


def n_cases(rng, start):
    """(op, n) of well-conditioned cases: inputs moved by 1E-14 move n by
    1E-12 at most."""
    out = []
    while len(out) < 30:
        pct = mpf(10) ** rng.uniform(-9, mp.log10(2.75)) * rng.choice([1, -1])
        pct = mpf(num(pct, 6))
        py, cy = rng.choice(PAIRS)
        n = mpf(10) ** rng.uniform(-3, mp.log10(37))
        pv = mpf(num(rng.uniform(-1, 1) * 10 ** rng.uniform(0, 6), 8))
        pmt = mpf(num(rng.uniform(-1, 1) * 10 ** rng.uniform(0, 4), 6)) if rng.random() < 0.8 else mpf(0)
        i, g, a = parts(pct, n, py, cy, start)
        fv = mpf(num(-(pv * g + pmt * a), 12))
        if pv == 0 or fv == 0:
            continue
        try:
            want = periods(pct, pv, pmt, fv, py, cy, start)
            moved = [periods(*args, py, cy, start) for args in (
                (pct * (1 + mpf("1E-14")), pv, pmt, fv), (pct, pv * (1 + mpf("1E-14")), pmt, fv),
                (pct, pv, pmt * (1 + mpf("1E-14")), fv), (pct, pv, pmt, fv * (1 + mpf("1E-14"))))]
        except (ValueError, ZeroDivisionError):
            continue
        if want.imag or want <= 0 or any(abs(m - want) > mpf("1E-12") * abs(want) for m in moved):
            continue
        op = f"tvm n 0 {num(pct)} {num(pv)} {num(pmt)} {num(fv)} {py} {cy}"
        out.append((op, (want, mpf("1E-10") * abs(want))))
    return out


def long_term_cases(rng, start):
    """(op, (value, tolerance)): FV, PV or PMT within 1E-11 of the size of
    the relation's terms."""
    out = []
    pairs = [p for p in PAIRS if p[0] != p[1]]
    for k in range(30):
        target = ("fv", "pv", "pmt")[k % 3]
        py, cy = rng.choice(pairs)
        n = rng.randrange(1200, 10000)
        # at most 1E40 of growth over the term
        top = min(30, float(((mpf(10) ** (mpf(40) / n * py / cy)) - 1) * 100 * cy))
        pct = mpf(num(rng.uniform(0.001, top) * rng.choice([1, 1, -1]), 6))
        pv, pmt, fv = (mpf(num(rng.uniform(-1, 1) * 10 ** rng.uniform(0, 5), 8)) for _ in range(3))
        i, g, a = parts(pct, n, py, cy, start)
        if target == "fv":
            want, size = -(pv * g + pmt * a), abs(pv * g) + abs(pmt * a)
        elif target == "pv":
            want, size = -(pmt * a + fv) / g, (abs(pmt * a) + abs(fv)) / g
        else:
            want, size = -(pv * g + fv) / a, (abs(pv * g) + abs(fv)) / abs(a)
        op = f"tvm {target} {n} {num(pct)} {num(pv)} {num(pmt)} {num(fv)} {py} {cy}"
        out.append((op, (want, mpf("1E-11") * size)))
    return out


def npv(i, flows):
    """In powers of v = 1 / (1 + i), by Horner's rule."""
    v, total = 1 / (1 + i), 0
    for c in reversed(flows):
        total = total * v + c
    return total


def irr(flows):
    """The one rate above -100 % of flows with one sign change, in percent:
    bisection in floats, then Newton's steps at 40 digits."""
    cf = [float(c) for c in flows]
    lo, hi = -0.999999, 1000.0
    for _ in range(80):
        mid = (lo + hi) / 2
        if (npv(lo, cf) < 0) == (npv(mid, cf) < 0):
            lo = mid
        else:
            hi = mid
    x, cm = mpf(lo), [mpf(c) for c in flows]
    for _ in range(8):
        f = npv(x, cm)
        df = sum(-k * c / (1 + x) ** (k + 1) for k, c in enumerate(cm))
        x -= f / df
    return x * 100


def cash_op(flows):
    return f"cash irr 0 L {len(flows)} " + " ".join(flows)


def flows_with_rate(rng, low, high, count):
    """Flows of one sign change (an outlay, then returns) whose rate in percent
    lies in (low, high)."""
    out = []
    while len(out) < count:
        flows = [num(-rng.uniform(10, 1E5), 7)] + [num(rng.uniform(0, 1) * 10 ** rng.uniform(-1, 4), 6)
                                                    for _ in range(rng.randrange(1, 12))]
        if all(mpf(f) == 0 for f in flows[1:]):
            continue
        r = irr(flows)
        if low < r < high:
            out.append((cash_op(flows), (r, mpf("1E-9") * abs(r))))
    return out


def irr_cases(rng):
    rows = [(cash_op(["-100.0", "4.12", "3.1", "3.24", "1.91", "4.0", "0.77"]),
             (mpf("-38.2293988733637"), mpf("1E-9") * 39)),
            (cash_op(["-58326.2", "753.32", "9.83", "6.3904", "605.0", "4131.95", "20.9", "0.3985", "18.0",
                      "34.6956", "0.63"]), (mpf("-38.8637841682534"), mpf("1E-9") * 39)),
            (cash_op(["-100", "10", "20"]), "R -50"),
            (cash_op(["-100", "40"]), "E 75"),
            (cash_op(["100", "200"]), "E 69"),
            ("cash irr 0 L 0", "E 69"),
            (cash_op(["0", "0", "0"]), "E 69"),
            (cash_op(["-100", "110"]), (mpf(10), mpf("1E-12") * 10))]
    rows += flows_with_rate(rng, -50, 0, 40)
    rows += [(op, "E 75") for op, _ in flows_with_rate(rng, -99, -50, 13)]
    rows += flows_with_rate(rng, 0, 300, 12)
    return rows


def agrees(got, want):
    if isinstance(want, str):
        return got == want
    value, tol = want
    return got.startswith("R ") and abs(mpf(got[2:]) - value) <= tol


def main():
    exe = sys.argv[1]
    rng = random.Random(198)
    runs = {
        "1": [("tvm n 0 0.000000001 9 -86 83.44 12 12", (mpf("1.07488372093029"), mpf("1E-10") * 1.08)),
              ("tvm n 0 0.001 19.74 -226106.9155 5.0 12 12",
               (periods("0.001", "19.74", "-226106.9155", "5.0", 12, 12, 0), mpf("1E-10") * mpf("1E-4"))),
              ("tvm fv 9999 17.248 33785.28 -0.21 0 52 365", (mpf("-8.47784125908148E18"), mpf("1E8")))]
        + n_cases(rng, 0) + long_term_cases(rng, 0) + irr_cases(rng),
        "0": [("tvm n 0 -0.000001 -5.1 243262.84 -34.0 52 365",
               (periods("-0.000001", "-5.1", "243262.84", "-34.0", 52, 365, 1), mpf("1E-10") * mpf("1.6E-4")))]
        + n_cases(rng, 1) + long_term_cases(rng, 1),
    }
    failures, count = [], 0
    for timing, rows in runs.items():
        args = [exe, "fina", "--set", f"39={timing}"] + [op for op, _ in rows]
        lines = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
        if len(lines) != len(rows):
            failures.append(f"39={timing}: {len(lines)} lines for {len(rows)} ops")
            continue
        for (op, want), got in zip(rows, lines):
            count += 1
            if not agrees(got, want):
                shown = want if isinstance(want, str) else mp.nstr(want[0], 16)
                failures.append(f"39={timing} {op}: got {got!r} want {shown}")
    if failures:
        print("\n".join(failures))
        return 1
    print(f"finance rates: {count} ops agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
