#!/usr/bin/env python3
"""Random batch of the kernel's trigonometric, hyperbolic and combinatoric
functions against Python decimal.

  bcd_model_trig.py BCDTOOL N SEED

R15 must equal the model value rounded half up to 15 digits; either
neighbour is accepted only within 1E-18 (relative) of a rounding tie.

Forward functions follow the kernel's reduction: t = |x| * (unit -> grads)
cut to 23 digits; the sine of t < 1E-7 is x times the 15-digit radian
factor; q = (t rounded half up to 12 digits) / 100 rounded half up to an
integer; multiple = q * 100 * (grads -> unit) cut to 23 digits and rounded
half up to 15; r = |x| - multiple by the model of the cancelling
subtraction; theta = q * pi/2 + sign(r) * (|r| * (unit -> grads) cut to 23
digits) * pi/200 with the true pi, and the value is f(theta) (odd functions
take the sign of x). Inverse functions are in grads. nPr and nCr are exact
integers.
"""
import math
import os
import random
import subprocess
import sys
from decimal import Decimal, Context, ROUND_DOWN, ROUND_HALF_UP, setcontext

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bcd_model import model_add, text  # noqa: E402
from bcd_model_func import clamp, trans_ok, rand_value  # noqa: E402

P = Context(prec=80, Emax=999999, Emin=-999999)
setcontext(Context(prec=90, Emax=999999, Emin=-999999))  # plain operators work wide too
CUT23 = Context(prec=23, rounding=ROUND_DOWN, Emax=999999, Emin=-999999)
R15 = Context(prec=15, rounding=ROUND_HALF_UP, Emax=999999, Emin=-999999)
R12 = Context(prec=12, rounding=ROUND_HALF_UP, Emax=999999, Emin=-999999)

PI_KERNEL = Decimal("3.1415926535898")
TO_GRADS = [CUT23.divide(10, 9), Context(prec=23, rounding=ROUND_HALF_UP).divide(200, PI_KERNEL), Decimal(1)]
FROM_GRADS = [Decimal("0.9"), PI_KERNEL / 200, Decimal(1)]
SMALL = [Context(prec=15, rounding=ROUND_HALF_UP).divide(PI_KERNEL, 180), None, PI_KERNEL / 200]


def pi():
    getc = Context(prec=90)
    # Machin's formula.
    def arctan_inv(n):
        x = getc.divide(1, n)
        x2, term, total, k = x * x, x, x, 1
        while True:
            term = getc.multiply(term, -x2)
            k += 2
            t = getc.divide(term, k)
            if abs(t) < Decimal(10) ** -95:
                return total
            total = getc.add(total, t)
    return getc.subtract(16 * arctan_inv(5), 4 * arctan_inv(239))


PI = pi()


def sin_cos(theta):
    """sin and cos of theta (|theta| up to about 1E7) by series after reducing by 2 pi."""
    c = Context(prec=80)
    two_pi = 2 * PI
    n = (theta / two_pi).to_integral_value()
    th = c.subtract(theta, c.multiply(n, two_pi))
    s, term, k = Decimal(0), th, 1
    while term != 0 and abs(term) > Decimal(10) ** -78 * abs(th) and k < 400:
        s = c.add(s, term)
        term = c.divide(c.multiply(term, -th * th), (k + 1) * (k + 2))
        k += 2
    co, term, k = Decimal(0), Decimal(1), 0
    while abs(term) > Decimal(10) ** -78 and k < 400:
        co = c.add(co, term)
        term = c.divide(c.multiply(term, -th * th), (k + 1) * (k + 2))
        k += 2
    return s, co


def forward(fn, x, u):
    """Model value, or None for the undefined tag."""
    ax = abs(x)
    t = CUT23.multiply(ax, TO_GRADS[u])
    if fn == "sin" and t < Decimal("1e-7"):
        return x if u == 1 else CUT23.multiply(x, SMALL[u])
    q = R12.plus(t) if t != 0 else Decimal(0)
    q = (q / 100).to_integral_value(rounding=ROUND_HALF_UP)
    multiple = R15.plus(CUT23.multiply(q * 100, FROM_GRADS[u])) if q != 0 else Decimal(0)
    r = model_add(ax, -multiple, True)
    qi = int(q)
    if r == 0:
        if fn == "tan":
            return None if qi % 2 else Decimal(0)
        v = [(Decimal(0), Decimal(1)), (Decimal(1), Decimal(0)), (Decimal(0), Decimal(-1)),
             (Decimal(-1), Decimal(0))][qi % 4]
        val = v[0] if fn == "sin" else v[1]
    else:
        g = CUT23.multiply(abs(r), TO_GRADS[u])
        theta = P.add(P.multiply(q, PI / 2), P.multiply(g.copy_sign(r), PI / 200))
        s, c = sin_cos(theta)
        val = s if fn == "sin" else c if fn == "cos" else P.divide(s, c)
    if fn != "cos" and x < 0:
        val = -val
    return val


def atan(x):
    c = Context(prec=80)
    ax, inv = abs(x), False
    if ax > 1:
        ax, inv = c.divide(1, ax), True
    # Halve the argument three times, then the series.
    for _ in range(3):
        ax = c.divide(ax, 1 + c.sqrt(1 + ax * ax))
    s, term, k = Decimal(0), ax, 1
    while abs(term) > Decimal(10) ** -78 * (abs(s) + Decimal(10) ** -300):
        s = c.add(s, c.divide(term, k))
        term = c.multiply(term, -ax * ax)
        k += 2
    s *= 8
    if inv:
        s = PI / 2 - s
    return s if x > 0 else -s


def grads(rad):
    return P.multiply(rad, P.divide(200, PI))


def case(rng):
    kind = rng.randrange(20)
    nd = rng.choice([15, 15, 23, rng.randint(1, 23)])
    if kind < 9:
        fn = ["sin", "cos", "tan"][kind % 3]
        u = rng.randrange(3)
        if fn == "sin" and rng.random() < 0.12:
            # (not down to -999: a negative product at exponent -1000 follows
            # the multiplication's word rules, tested with the arithmetic)
            x = rand_value(rng, nd, -30 if rng.random() < 0.8 else -990, -8)
        elif rng.random() < 0.05:
            x = rand_value(rng, nd, -999, -8)
        elif rng.random() < 0.15:
            # near multiples of the right angle
            right = [Decimal(90), PI_KERNEL / 2, Decimal(100)][u]
            x = CUT23.plus(right * rng.randint(-40, 40) + rand_value(rng, rng.randint(1, 8), -14, -3))
        else:
            x = rand_value(rng, nd, -3, 6 if u != 1 else 4)
        return f"bcd_{fn} {text(x)} {u}", forward(fn, x, u)
    if kind < 12:
        if kind == 9:
            x = rand_value(rng, nd, -30, 29)
            return f"bcd_atan {text(x)}", grads(atan(x))
        while True:
            x = rand_value(rng, nd, -5, -1)
            if abs(x) < Decimal("0.99"):
                break
        a = atan(P.divide(x, P.sqrt(1 - x * x)))
        if kind == 10:
            return f"bcd_asin {text(x)}", grads(a)
        return f"bcd_acos {text(x)}", P.subtract(100, grads(a))
    if kind < 18:
        fn = ["sinh", "cosh", "tanh", "asinh", "acosh", "atanh"][kind - 12]
        if fn in ("sinh", "cosh", "tanh"):
            while True:
                x = rand_value(rng, nd, -3, 2)
                if abs(x) < 700:
                    break
            e, ei = P.exp(x), P.exp(-x)
            v = {"sinh": (e - ei) / 2, "cosh": (e + ei) / 2, "tanh": (e - ei) / (e + ei)}[fn]
        elif fn == "asinh":
            x = rand_value(rng, nd, -3, 29)
            v = P.ln(abs(x) + P.sqrt(x * x + 1)).copy_sign(x)
        elif fn == "acosh":
            x = abs(rand_value(rng, nd, 0, 29))
            if rng.random() < 0.2:
                x = CUT23.plus(1 + rand_value(rng, rng.randint(1, 8), -14, -1, neg=False))
            v = P.ln(x + P.sqrt(P.multiply(x + 1, x - 1)))
        else:
            while True:
                x = rand_value(rng, nd, -3, -1)
                if abs(x) < Decimal("0.999"):
                    break
            v = P.ln(P.divide(1 + x, 1 - x)) / 2
        return f"bcd_{fn} {text(x)}", v
    if kind == 18:
        fn = rng.choice(["sinh", "tanh", "asinh", "atanh"])
        while True:
            x = rand_value(rng, nd, -40, -8)
            if abs(x) <= Decimal("1e-7"):
                break
        # The series to x^7: the next terms lie below 1E-56 relative.
        c3, c5, c7 = {"sinh": (Decimal(1) / 6, Decimal(1) / 120, Decimal(1) / 5040),
                      "tanh": (Decimal(-1) / 3, Decimal(2) / 15, Decimal(-17) / 315),
                      "asinh": (Decimal(-1) / 6, Decimal(3) / 40, Decimal(-5) / 112),
                      "atanh": (Decimal(1) / 3, Decimal(1) / 5, Decimal(1) / 7)}[fn]
        v = x + c3 * x ** 3 + c5 * x ** 5 + c7 * x ** 7
        return f"bcd_{fn}_small {text(x)}", v
    if rng.random() < 0.5:
        n = rng.randint(1, 1000)
        r = rng.randint(1, min(n, 60))
        return f"bcd_npr {n} {r}", Decimal(math.perm(n, r))
    n = rng.randint(2, 10 ** rng.randint(1, 9))
    r = rng.randint(1, min(n - 1, 40))
    if rng.random() < 0.3:
        r = n - r
    return f"bcd_ncr {n} {r}", Decimal(math.comb(n, r))


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    tool, n, seed = argv[0], int(argv[1]), int(argv[2])
    rng = random.Random(seed)
    cases = [case(rng) for _ in range(n)]
    lines = [c[0] for c in cases]
    out = subprocess.run([tool, "-"], input="\n".join(lines) + "\n", capture_output=True, text=True).stdout.splitlines()
    bad = 0
    if len(out) != len(lines):
        print(f"{len(out)} lines for {len(lines)} cases")
        bad += 1
    for (line, want), got in zip(cases, out):
        ok = got == "UNDEF UNDEF" if want is None else trans_ok(got, clamp(want))
        if not ok:
            bad += 1
            if bad <= 12:
                shown = "UNDEF" if want is None else f"{R15.plus(want)} (model {Context(prec=30).plus(want)})"
                print(f"{line}: expected {shown}, got {got}")
    print(f"{len(lines)} cases, {bad} differences")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
