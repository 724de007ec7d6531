#!/usr/bin/env python3
"""Random batches of the kernel's functions against Python decimal.

  bcd_model_func.py exact BCDTOOL N SEED   square root, integer parts, rounding,
                                           tidy, scaling, exponent value and
                                           integer conversion: RAW and R15 must
                                           equal the model exactly
  bcd_model_func.py trans BCDTOOL N SEED   the eight exponential and logarithmic
                                           operations: R15 must equal the true
                                           value rounded half up to 15 digits
                                           (either neighbour only within 1E-18,
                                           relative, of a rounding tie)
  bcd_model_func.py near1 BCDTOOL N SEED   arguments within 1E-3 of 1 for ln, log10
                                           and x^y, and below 1E-3 for asinh and
                                           atanh: a fixed grid that must equal the
                                           40-digit value rounded to 23 digits and
                                           then to 15 exactly, even where it
                                           lies next to a 15-digit tie (ln of
                                           1 + 3E-14), exact logarithms of 10^k,
                                           and N random cases judged as in trans;
                                           ln there must give the 23 digits
                                           of the value rounded half up
Exit status 1 on any difference.
"""
import os
import random
import subprocess
import sys
from decimal import (Decimal, Context, ROUND_DOWN, ROUND_FLOOR, ROUND_HALF_UP, ROUND_UP, setcontext)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bcd_model import fmt, text  # noqa: E402

WIDE = Context(prec=200, Emax=999999, Emin=-999999)
TRUE = Context(prec=60, Emax=999999, Emin=-999999)
FINE = Context(prec=90, Emax=999999, Emin=-999999)  # for values that start with many zeros or nines
setcontext(Context(prec=90, Emax=999999, Emin=-999999))  # plain operators work wide too
CUT23 = Context(prec=23, rounding=ROUND_DOWN, Emax=999999, Emin=-999999)
R15 = Context(prec=15, rounding=ROUND_HALF_UP, Emax=999999, Emin=-999999)


def rand_digits(rng, n):
    return str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(n - 1))


def rand_value(rng, ndigits, emin, emax, neg=None):
    d = rand_digits(rng, ndigits)
    e = rng.randint(emin, emax)
    sign = "-" if (rng.random() < 0.5 if neg is None else neg) else ""
    return Decimal(f"{sign}{d[0]}.{d[1:] or '0'}E{e}")


def line_of(v, ndigits):
    """RAW (ndigits kept, the rest zero) and R15, as the tool prints them."""
    if v is None or v.is_infinite() or v == 0:
        return fmt(v, 23) + " " + fmt(v, 15)
    return fmt(v, 23) + " " + fmt(R15.plus(v), 15)


def clamp(v):
    """The kernel's range: +-INF from exponent 1000, zero from -1000."""
    if v != 0 and v.adjusted() >= 1000:
        return Decimal("Infinity") if v > 0 else Decimal("-Infinity")
    if v != 0 and v.adjusted() <= -1000:
        return Decimal(0)
    return v


def round_prec(v, prec, rounding):
    """v rounded to prec significant digits; prec 0 gives 10^(e+1) or 0."""
    if v == 0:
        return v
    if prec == 0:
        up = (rounding == ROUND_UP) or abs(v).scaleb(-v.adjusted()) >= 5
        return Decimal(1).scaleb(v.adjusted() + 1).copy_sign(v) if up else Decimal(0)
    return Context(prec=prec, rounding=rounding, Emax=999999, Emin=-999999).plus(v)


# ---- exact batch ----

def exact_case(rng):
    kind = rng.randrange(11)
    if kind == 0:
        x = rand_value(rng, rng.choice([15, 23, rng.randint(1, 23)]), -999, 999, neg=False)
        if rng.random() < 0.1:
            r = rand_value(rng, rng.randint(1, 11), -400, 400, neg=False)
            x = WIDE.multiply(r, r)
        raw = CUT23.plus(TRUE.sqrt(x))
        return f"bcd_sqrt {text(x)}", line_of(raw, 23)
    if kind in (1, 2, 3, 4):
        x = rand_value(rng, rng.randint(1, 23), -3, 25)
        if rng.random() < 0.15:
            x = Decimal(rng.randint(-99999, 99999)) / 2
        op, rounding = [("bcd_int", ROUND_DOWN), ("bcd_frac", None), ("bcd_intg", ROUND_FLOOR),
                        ("bcd_round_int", ROUND_HALF_UP)][kind - 1]
        if x == 0:
            return f"{op} 0", "0 0"
        if rounding is None:
            raw = x - x.to_integral_value(rounding=ROUND_DOWN)
        else:
            raw = x.to_integral_value(rounding=rounding)
        return f"{op} {text(x)}", line_of(raw, 23)
    if kind == 5:
        x = rand_value(rng, 15, -99, 99)
        g = int(format(abs(x).scaleb(-x.adjusted()), ".14f").replace(".", "")[11:15])
        if rng.random() < 0.3:  # push the last four digits to the edges
            g = rng.choice([rng.randint(9985, 9999), rng.randint(0, 15)])
            digits = format(abs(x).scaleb(-x.adjusted()), ".14f").replace(".", "")[:11] + f"{g:04d}"
            x = Decimal(("-" if x < 0 else "") + digits[0] + "." + digits[1:] + f"E{x.adjusted()}")
        if g >= 9991:
            raw = round_prec(x, 11, ROUND_UP)
        elif g <= 9:
            raw = round_prec(x, 11, ROUND_DOWN)
        else:
            raw = x
        return f"bcd_tidy {text(x)}", line_of(raw, 23)
    if kind in (6, 7):
        n = rng.randint(1, 16)
        x = rand_value(rng, rng.randint(1, 23), -999, 998)
        if kind == 6:
            raw = round_prec(x, n - 1, ROUND_HALF_UP)
            op = "bcd_round_digits"
        else:
            raw = round_prec(CUT23.plus(round_prec(x, n, ROUND_DOWN)), n - 1, ROUND_UP)
            op = "bcd_round_up_digits"
        return f"{op} {text(x)} {n}", line_of(clamp(raw), 23)
    if kind == 8:
        n = rng.randint(-700, 700)
        x = rand_value(rng, rng.randint(1, 15), -999, 999)
        return f"bcd_scale10 {text(x)} {n}", line_of(clamp(x.scaleb(n)), 23)
    if kind == 9:
        x = rand_value(rng, rng.randint(1, 15), -999, 999)
        return f"bcd_exponent_value {text(x)}", line_of(Decimal(x.adjusted()), 23)
    v = rng.randint(-2147483648, 2147483647)
    if rng.random() < 0.3:
        v = rng.randint(-99999, 99999)
    return f"bcd_to_int32 {v}", str(v)


# ---- transcendental batch ----

def ln1p(x):
    """ln(1 + x) without forming 1 + x for tiny x."""
    if abs(x) < Decimal("1e-30"):
        return FINE.plus(x - x ** 2 / 2 + x ** 3 / 3 - x ** 4 / 4)
    return FINE.ln(WIDE.add(1, x))


def pow10m1(x):
    """10^x - 1 without forming 10^x for tiny x."""
    if abs(x) < Decimal("1e-30"):
        y = FINE.multiply(x, FINE.ln(Decimal(10)))
        return FINE.plus(y + y ** 2 / 2 + y ** 3 / 6)
    return WIDE.subtract(FINE.power(10, x), 1)


def log10(v):
    return TRUE.divide(TRUE.ln(v), TRUE.ln(Decimal(10)))


def trans_case(rng):
    kind = rng.randrange(8)
    nd = rng.choice([15, 15, 23, rng.randint(1, 23)])
    if kind == 0:
        x = rand_value(rng, nd, -20, 1)
        if abs(x) >= 100:
            x = x.scaleb(-2)
        return f"bcd_pow10 {text(x)}", TRUE.power(10, x)
    if kind == 1:
        x = rand_value(rng, nd, -20, 2)
        return f"bcd_exp {text(x)}", TRUE.exp(x)
    if kind == 2:
        x = rand_value(rng, nd, -30 if rng.random() < 0.8 else -999, -1)
        return f"bcd_pow10_minus1 {text(x)}", pow10m1(x)
    if kind in (3, 4):
        while True:
            x = rand_value(rng, nd, -300, 299, neg=False)
            if rng.random() < 0.2:
                x = rand_value(rng, nd, -1, 0, neg=False)
            if abs(x - 1) > Decimal("1e-3"):
                break
        if kind == 3:
            return f"bcd_log10 {text(x)}", log10(x)
        return f"bcd_ln {text(x)}", TRUE.ln(x)
    if kind in (5, 6):
        while True:
            # (from -990: ln(1 + x) goes through log10(1 + x), which underflows
            # below x = 2.3E-999 before the division by log10 e)
            x = rand_value(rng, nd, -30 if rng.random() < 0.8 else -990, 0)
            if -1 < x < 10:
                break
        y = ln1p(x)
        if kind == 5:
            return f"bcd_log10_1p {text(x)}", FINE.divide(y, FINE.ln(Decimal(10)))
        return f"bcd_ln_1p {text(x)}", y
    if rng.random() < 0.2:
        b = -Decimal(rng.randint(1, 12)) if rng.random() < 0.5 else rand_value(rng, nd, -1, 0, neg=True)
        y = Decimal(rng.randint(-30, 30) or 1)
    else:
        while True:
            b = rand_value(rng, nd, -2, 1, neg=False)
            if Decimal("0.01") <= b < 100:
                break
        y = rand_value(rng, rng.choice([1, 2, 15, nd]), -5, 1)
        if abs(y) >= 100:
            y = y.scaleb(-1)
    return f"bcd_pow {text(b)} {text(y)}", FINE.power(b, y)


def within_tie(v):
    """True when v lies within 1E-18 (relative) of a 15-digit rounding tie."""
    if v == 0:
        return False
    av = abs(v)
    scale = Decimal(1).scaleb(av.adjusted() - 14)
    m = av / scale
    frac = m - m.to_integral_value(rounding=ROUND_FLOOR)
    return abs(frac - Decimal("0.5")) * scale / av < Decimal("1e-18")


def neighbours(v):
    av = abs(v)
    scale = Decimal(1).scaleb(av.adjusted() - 14)
    lo = (av / scale).to_integral_value(rounding=ROUND_FLOOR) * scale
    return {R15.plus(lo).copy_sign(v), R15.plus(lo + scale).copy_sign(v)}


def trans_ok(got, v):
    want = R15.plus(v)
    if v == 0:
        return got == "0 0"
    try:
        g = Decimal(got.split(" ")[1])
    except Exception:
        return False
    if g == want:
        return True
    return within_tie(v) and g in neighbours(v)


# ---- near 1 ----

T40 = Context(prec=40, Emax=999999, Emin=-999999)
R23 = Context(prec=23, rounding=ROUND_HALF_UP, Emax=999999, Emin=-999999)


def near1_value(op, x, y=None):
    """The true value at 40 digits, formed without cancelling near 1."""
    if op in ("bcd_ln", "bcd_log10"):
        v = ln1p(FINE.subtract(x, 1))
        if op == "bcd_log10":
            v = FINE.divide(v, FINE.ln(Decimal(10)))
    elif op == "bcd_pow":
        v = FINE.exp(FINE.multiply(y, ln1p(FINE.subtract(x, 1))))
    elif op == "bcd_asinh":
        ax = abs(x)
        v = ln1p(ax + FINE.divide(ax * ax, 1 + FINE.sqrt(1 + ax * ax))).copy_sign(x)
    else:  # bcd_atanh
        ax = abs(x)
        v = (ln1p(FINE.divide(2 * ax, 1 - ax)) / 2).copy_sign(x)
    return T40.plus(v)


def near1_grid():
    """(line, expected output, true value) of the fixed cases; the value is
    None where the whole output line must match."""
    out = []
    for n in range(8, 15):
        for k in range(1, 10):
            for x in (1 + Decimal(k).scaleb(-n), 1 - Decimal(k).scaleb(-n)):
                for op in ("bcd_ln", "bcd_log10"):
                    v = near1_value(op, x)
                    if op == "bcd_ln":  # correctly rounded in all 23 digits
                        out.append((f"{op} {text(x)}", line_of(R23.plus(v), 23), None))
                    else:
                        out.append((f"{op} {text(x)}", fmt(R15.plus(R23.plus(v)), 15), v))
    v = near1_value("bcd_pow", Decimal("1.00000000000001"), Decimal("1E14"))
    out.append(("bcd_pow 1.00000000000001 1E14", fmt(R15.plus(R23.plus(v)), 15), v))
    for k in range(-99, 100):
        out.append((f"bcd_log10 1E{k}", line_of(Decimal(k), 23), None))
    return out


def near1_case(rng):
    nd = rng.choice([15, 15, 23, rng.randint(1, 23)])
    kind = rng.randrange(5)
    if kind < 3:
        while True:
            d = rand_value(rng, nd, -23, -4)
            x = CUT23.plus(1 + d)
            if x != 1 and abs(x - 1) <= Decimal("1e-3"):
                break
        if kind == 0:
            return f"bcd_ln {text(x)}", near1_value("bcd_ln", x)
        if kind == 1:
            return f"bcd_log10 {text(x)}", near1_value("bcd_log10", x)
        # An exponent that keeps |y ln x| below 1000.
        t = rand_value(rng, 1, -4, 1, neg=False)
        y = R15.plus(rand_value(rng, rng.choice([1, 2, 15, nd]), 0, 0) * t / abs(d))
        return f"bcd_pow {text(x)} {text(y)}", near1_value("bcd_pow", x, y)
    op = "bcd_asinh" if kind == 3 else "bcd_atanh"
    x = rand_value(rng, nd, -30 if rng.random() < 0.9 else -990, -4)
    return f"{op} {text(x)}", near1_value(op, x)


def run_near1(tool, n, seed):
    rng = random.Random(seed)
    grid = near1_grid()
    cases = [near1_case(rng) for _ in range(n)]
    out = run_tool(tool, [c[0] for c in grid] + [c[0] for c in cases])
    bad = 0
    if len(out) != len(grid) + len(cases):
        print(f"{len(out)} lines for {len(grid) + len(cases)} cases")
        bad += 1
    for (line, want, v), got in zip(grid, out):
        if (got if v is None else got.split(" ")[-1]) != want:
            bad += 1
            if bad <= 12:
                print(f"{line}: expected {want}, got {got}")
    for (line, want), got in zip(cases, out[len(grid):]):
        if line.startswith("bcd_ln ") and got != line_of(R23.plus(want), 23):
            bad += 1
            if bad <= 12:
                print(f"{line}: expected {line_of(R23.plus(want), 23)}, got {got}")
        elif not trans_ok(got, clamp(want)):
            bad += 1
            if bad <= 12:
                print(f"{line}: expected {R15.plus(want)} (true {want}), got {got}")
    print(f"{len(grid) + len(cases)} cases, {bad} differences")
    return 1 if bad else 0


def run_tool(tool, lines):
    out = subprocess.run([tool, "-"], input="\n".join(lines) + "\n", capture_output=True, text=True).stdout
    return out.splitlines()


def main(argv):
    if len(argv) != 4 or argv[0] not in ("exact", "trans", "near1"):
        print(__doc__)
        return 2
    mode, tool, n, seed = argv[0], argv[1], int(argv[2]), int(argv[3])
    if mode == "near1":
        return run_near1(tool, n, seed)
    rng = random.Random(seed)
    make = exact_case if mode == "exact" else trans_case
    cases = [make(rng) for _ in range(n)]
    if mode == "trans":  # the kernel's range: zero below 1E-999, infinity from 1E1000
        cases = [(line, clamp(v)) for line, v in cases]
    lines = [c[0] for c in cases]
    out = run_tool(tool, lines)
    bad = 0
    if len(out) != len(lines):
        print(f"{len(out)} lines for {len(lines)} cases")
        bad += 1
    for (line, want), got in zip(cases, out):
        ok = (got == want) if mode == "exact" else trans_ok(got, want)
        if not ok:
            bad += 1
            if bad <= 12:
                shown = want if mode == "exact" else f"{R15.plus(want)} (true {TRUE.plus(want)})"
                print(f"{line}: expected {shown}, got {got}")
    print(f"{len(lines)} cases, {bad} differences")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
