#!/usr/bin/env python3
"""Cmpd_I%( at rates of 3E-10 .. 1E-6 a period and Cash_IRR( of long
level-payment lists and of flows that change sign twice, through
`orvantis-probe fina`, against the relations in 60-digit decimals: every op
of a payment timing in one probe call, the calculation lines in one `calc`
call, and a small-rate line run in the notebook.

usage: rate_search_model.py PROBE"""
import math
import random
import subprocess
import sys
import tempfile
from decimal import Decimal as D, getcontext

getcontext().prec = 60


def plain(x, digits):
    """x rounded to `digits` significant digits, as plain decimal text."""
    return format(D(f"{D(x):.{digits - 1}E}"), "f")


def solve(f, guess):
    """The root of f near guess by Newton's steps (central slope); the root
    and the slope there."""
    x = D(guess)
    for _ in range(80):
        h = max(abs(x), D("1E-20")) * D("1E-25")
        slope = (f(x + h)[0] - f(x - h)[0]) / (2 * h)
        step = f(x)[0] / slope
        x -= step
        if abs(step) <= abs(x) * D("1E-50"):
            break
    return x, slope


def tvm(n, pv, pmt, fv, start):
    """i -> (PV + PMT (1 + iS)(1 - v^n) / i + FV v^n, the terms' magnitudes)
    with v = 1 / (1 + i)."""
    n, pv, pmt, fv = D(n), D(pv), D(pmt), D(fv)

    def f(i):
        v = (-n * (1 + i).ln()).exp()
        terms = (pv, pmt * (1 + i * start) * (1 - v) / i, fv * v)
        return sum(terms), sum(abs(t) for t in terms)
    return f


def npv(flows):
    """r -> (the NPV of the flows, its terms' magnitudes), by Horner's rule."""
    cf = [D(c) for c in flows]

    def f(r):
        v, total, size = 1 / (1 + r), D(0), D(0)
        for c in reversed(cf):
            total, size = total * v + c, size * v + abs(c)
        return total, size
    return f


def settled(f, guess, digits):
    """(rate in percent, tolerance): the rate within what the rounding of
    the terms (1000 units of their 15th digit) leaves, and `digits` of it."""
    i, slope = solve(f, guess)
    return 100 * i, 100 * (D("1E-11") * f(i)[1] / abs(slope) + abs(i) * D(10) ** -digits)


def small_rate_loans(rng, start):
    """Loans whose rate is 3E-10 .. 1E-6 a period (either sign), P/Y = C/Y = 1."""
    out = []
    for _ in range(30):
        i = D(10) ** D(rng.uniform(math.log10(3E-10), -6)) * rng.choice([1, -1])
        n = rng.choice([1, 2, 3, 7, 12, 60, 120, 360, 480])
        pv = D(plain(rng.uniform(1E2, 1E6), 9))
        fv = D(plain(-rng.uniform(0, 0.5) * float(pv), 9)) if n < 3 or rng.random() < 0.5 else D(0)
        v = (1 + i) ** -n
        pmt = plain(-(pv + fv * v) / ((1 + i * start) * (1 - v) / i), 12)
        out.append((f"tvm i {n} 0 {pv} {pmt} {fv} 1 1", settled(tvm(n, pv, pmt, fv, start), i, 9)))
    return out


def level_lists(rng):
    """An outlay and 330 .. 998 equal returns at a rate of -15 .. -1 %."""
    out = []
    for _ in range(8):
        r = D(plain(rng.uniform(-0.15, -0.01), 6))
        n = rng.randrange(330, 999)
        c = D(plain(rng.uniform(1, 1E3), 6))
        outlay = plain(-c * (1 - (1 + r) ** -n) / r, 15)
        flows = [outlay] + [str(c)] * n
        out.append((f"cash irr 0 L {len(flows)} " + " ".join(flows), settled(npv(flows), r, 7)))
    return out


def two_changes(rng):
    """-, +, - flows with a rate on each side of 0, some followed by flows
    that keep both: any of the rates is an answer."""
    out = []
    for k in range(12):
        up, down = D(plain(rng.uniform(0.005, 0.6), 5)), D(plain(-rng.uniform(0.005, 0.45), 5))
        a = D(plain(rng.uniform(1E2, 1E7), 7))
        # -a (1 - (1 + up) v)(1 - (1 + down) v) in powers of v
        flows = [-a, a * (2 + up + down), -a * (1 + up) * (1 + down)]
        if k % 3 == 2:  # times (1 + v)^2: its roots lie at v = -1
            flows = [flows[0], flows[1] + 2 * flows[0], flows[2] + 2 * flows[1] + flows[0],
                     2 * flows[2] + flows[1], flows[2]]
        flows = [plain(c, 15) for c in flows]
        rates = [settled(npv(flows), g, 9) for g in (up, down)]
        out.append((f"cash irr 0 L {len(flows)} " + " ".join(flows), rates))
    return out


def cases(rng, start):
    f1 = tvm(1, "-275.139828943874", "-397.78342", "672.923339999374", start)
    rows = [("tvm i 10 0 1000 -100 0", "R 0"),
            ("tvm pmt 360 6 100000 0 0", "R -599.550525152753" if not start else "R -596.567686719157"),
            ("cash irr 0 L 2 -100 110", (D(10), D("1E-12")))]
    if not start:
        rows += [("tvm i 1 0 -275.139828943874 -397.78342 672.923339999374 1 1", settled(f1, "3.3E-7", 3)),
                 ("tvm i 5 0 25611.732 -5122.34619732566 0 1 1",
                  settled(tvm(5, "25611.732", "-5122.34619732566", 0, 0), "-1.3E-8", 3)),
                 ("cash irr 0 L 4 -12854.1659758212 2647.29 2986.88883 7220",
                  settled(npv(["-12854.1659758212", "2647.29", "2986.88883", "7220"]), "4.2E-7", 3)),
                 ("cash irr 0 L 3 -1000000 2019010 -1011835.3398",
                  [settled(npv(["-1000000", "2019010", "-1011835.3398"]), g, 9) for g in ("0.0947", "-0.0757")]),
                 # one change, the rate at exactly -50 % and below it; none
                 ("cash irr 0 L 3 -100 10 20", "R -50"),
                 ("cash irr 0 L 2 -100 40", "E 75"),
                 ("cash irr 0 L 3 -100 150 -100", "error"),
                 ("cash irr 0 L 3 -1 1 -1", "error"),
                 # Newton's first step leaves the rates; the one at -49.6 % is found
                 ("cash irr 0 L 4 -100 250 -300 100.5", settled(npv(["-100", "250", "-300", "100.5"]), "-0.496", 9)),
                 ("cash irr 0 L 3 -100 30 -1", "E 69")]
        rows += level_lists(rng) + two_changes(rng)
    return rows + small_rate_loans(rng, start)


def agrees(got, want):
    if isinstance(want, str):
        return got.startswith("E ") if want == "error" else got == want
    if not got.startswith("R "):
        return False
    return any(abs(D(got[2:]) - value) <= tol for value, tol in (want if isinstance(want, list) else [want]))


def main():
    probe = sys.argv[1]
    rng = random.Random(268)
    failures, count = [], 0
    calc = [("Cash_IRR(Seq(25X-21700.9,X,1,999,1))", (D("-0.754832267"), D("1E-9"))),
            ("Cash_IRR(Seq(25X-8000,X,1,330,1))", (D("-9.0909090909"), D("1E-9"))),
            ("Cash_IRR(Seq(1000X-400000,X,1,999,1))", (D("0.123322033740049"), D("1E-14"))),
            ("Cmpd_I%(10,1000,-100,0)", "R 0"), ("Cash_IRR({-100,110})", (D(10), D("1E-12")))]
    runs = [(["fina", "--set", "39=1"], cases(rng, 0)), (["fina", "--set", "39=0"], cases(rng, 1)),
            (["calc"], calc)]
    for args, rows in runs:
        lines = subprocess.run([probe] + args + [op for op, _ in rows], capture_output=True, text=True,
                               timeout=25).stdout.splitlines()
        if args[0] == "calc":
            lines = [line.rsplit(" slots=", 1)[0] for line in lines]
        if len(lines) != len(rows):
            failures.append(f"{args}: {len(lines)} lines for {len(rows)} ops")
            continue
        for (op, want), got in zip(rows, lines):
            count += 1
            if not agrees(got, want):
                failures.append(f"{args[-1]} {op[:90]}: got {got!r} want {want}")
    # the notebook runs the line to a value strip (a failing line stops at
    # its character index instead)
    with tempfile.TemporaryDirectory() as d:
        line = '"Cmpd_I%(1,(-)275.139828943874,(-)397.78342,672.923339999374,1,1)"'
        out = subprocess.run([probe, "scene", "notr", "open NOTR1", f"insert 1 03 {line}", "run 1", "layout 2",
                              "--documents", d, "--clock", "virtual", "--timeout", "20", "--keys", "EXIT"],
                             capture_output=True, text=True, timeout=25).stdout.splitlines()
    count += 1
    if "run -> key=30099 index=0" not in out or not any(t.startswith("layout -> 1 ") for t in out):
        failures.append(f"notebook Cmpd_I%(: {out}")
    if failures:
        print("\n".join(failures))
        return 1
    print(f"rate search: {count} ops agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
