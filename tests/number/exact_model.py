#!/usr/bin/env python3
"""Random cases of the exact-form arithmetic and the decimal-to-fraction
conversion, checked through bcdtool against Python fractions and decimal.

  exact_model.py check BCDTOOL SEED   exit 1 on any difference

- 1,500 of + - x / on reduced mixed fractions (whole up to 9, denominators up
  to 999, both signs) with automatic simplification: the reduced mixed result
  when its text (whole, numerator, denominator and the separators) fits ten
  characters, the integer when it is one, else a plain value within 1E-14 of
  the true value, relative to the largest of the operands and the result.
- 500 with manual simplification (SETUP byte 96): sums over d1*d2/gcd(d1, d2)
  without reduction, products and quotients of the plain parts, signs moved
  in front, no carry into a whole part.
- 1,000 conversions to fractions of p/q rounded half up to 15 digits
  (1 <= p < q <= 999, either sign) give p/q reduced.
"""
import random
import subprocess
import sys
from decimal import Decimal, Context, ROUND_HALF_UP
from fractions import Fraction
from math import gcd

R15 = Context(prec=15, rounding=ROUND_HALF_UP)
OPS = {"num_exact_add": "+", "num_exact_sub": "-", "num_exact_mul": "*", "num_exact_div": "/"}


def fraction_text(sign, whole, num, den):
    """The value text of a fraction form, or None when it does not fit."""
    parts = ([str(whole)] if whole else []) + [str(num), str(den)]
    if len(":".join(parts)) > 10:
        return None
    body = (str(whole) + "_" if whole else "") + "%d/%d" % (num, den)
    return ("-" if sign < 0 else "") + body


def operand_text(f):
    a = abs(f)
    w, r = divmod(a.numerator, a.denominator)
    return fraction_text(-1 if f < 0 else 1, w, r, a.denominator)


def random_operand(rng):
    while True:
        den = rng.randint(2, 999)
        num = rng.randint(1, den - 1)
        if gcd(num, den) != 1:
            continue
        f = Fraction(rng.randint(0, 9) * den + num, den) * rng.choice((1, -1))
        if operand_text(f) is not None:
            return f


def apply(op, a, b):
    return {"+": a + b, "-": a - b, "*": a * b, "/": a / b}[op]


def expect_auto(op, a, b):
    r = apply(op, a, b)
    if r.denominator == 1:
        return str(r.numerator), r
    w, n = divmod(abs(r.numerator), r.denominator)
    return fraction_text(-1 if r < 0 else 1, w, n, r.denominator), r


def expect_manual(op, a, b):
    n1, d1, n2, d2 = a.numerator, a.denominator, b.numerator, b.denominator
    if op in "+-":
        g = gcd(d1, d2)
        num = (n1 * d2 + (n2 * d1 if op == "+" else -n2 * d1)) // g
        den = d1 * d2 // g
    elif op == "*":
        num, den = n1 * n2, d1 * d2
    else:
        num, den = n1 * d2, d1 * n2
    sign = -1 if (num < 0) != (den < 0) else 1
    num, den = abs(num), abs(den)
    r = Fraction(sign * num, den)
    if num == 0:
        return "0", r
    return fraction_text(sign, 0, num, den), r


def close_enough(text, r, a, b):
    try:
        got = Fraction(Decimal(text))
    except Exception:
        return False
    scale = max(abs(a), abs(b), abs(r))
    return abs(got - r) <= Fraction(1, 10 ** 14) * scale


def run(tool, lines):
    out = subprocess.run([tool, "-"], input="\n".join(lines) + "\n", capture_output=True, text=True)
    return out.stdout.splitlines()


def check(tool, seed):
    rng = random.Random(seed)
    lines, cases = [], []
    for manual, count in ((False, 1500), (True, 500)):
        lines.append("setup 96 %d" % manual)
        cases.append(None)
        for _ in range(count):
            name = rng.choice(sorted(OPS))
            a, b = random_operand(rng), random_operand(rng)
            want, r = (expect_manual if manual else expect_auto)(OPS[name], a, b)
            lines.append("%s %s %s" % (name, operand_text(a), operand_text(b)))
            cases.append((want, r, a, b))
    lines.append("setup 96 0")
    cases.append(None)
    for _ in range(1000):
        q = rng.randint(2, 999)
        p = rng.randint(1, q - 1)
        f = Fraction(p, q) * rng.choice((1, -1))
        x = R15.divide(Decimal(f.numerator), Decimal(f.denominator))
        lines.append("num_exact_to_fraction %s 0" % format(x, "E"))
        cases.append((operand_text(f), f, f, f))
    outs = run(tool, lines)
    bad = 0
    for line, case, out in zip(lines, cases, outs + [""] * (len(lines) - len(outs))):
        if case is None:
            continue
        want, r, a, b = case
        code, _, text = out.partition(" ")
        ok = code == "0" and (text == want if want is not None else close_enough(text, r, a, b))
        if not ok:
            bad += 1
            if bad <= 20:
                print("DIFF %s -> %r, expected %s" % (line, out, want or "plain %s" % float(r)))
    print("%d cases, %d differences" % (len(lines) - 3, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "check":
        sys.exit(__doc__)
    sys.exit(check(sys.argv[2], int(sys.argv[3])))
