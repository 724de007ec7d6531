#!/usr/bin/env python3
"""Random cases of the complex entries, checked through bcdtool against
Python cmath and fractions.

  cplx_model.py check BCDTOOL SEED   exit 1 on any difference

- 2,000 operations on parts of 15 significant digits with exponents -5..5:
  + and - within 1E-12 of the larger operand, x and / within 1E-12 of
  max(|result|, 1); ^ with |w ln z| < 50 within 1E-11; sqrt, ln, log and Abs
  within 1E-12, e^ and 10^ (exponent below 50 in size) within 1E-11.
- 300 divisions building fractions (OpCode 32) of Gaussian integers with
  parts -9..9: each part the reduced mixed fraction of the exact quotient.
"""
import cmath
import math
import random
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

BINARY = {0: ("+", 1e-12), 1: ("-", 1e-12), 2: ("*", 1e-12), 3: ("/", 1e-12), 4: ("^", 1e-11)}
UNARY = {11: (cmath.sqrt, 1e-12), 12: (cmath.exp, 1e-11), 13: (cmath.log, 1e-12),
         14: (cmath.log10, 1e-12), 27: (abs, 1e-12), 33: (lambda z: 10 ** z, 1e-11)}
LN10 = math.log(10)


def random_part(rng):
    digits = "%d.%014d" % (rng.randint(1, 9), rng.randint(0, 10 ** 14 - 1))
    return "%s%sE%d" % (rng.choice(("", "-")), digits, rng.randint(-5, 5))


def random_pair(rng):
    re, im = random_part(rng), random_part(rng)
    return "(%s,%s)" % (re, im), complex(float(re), float(im))


def exponent_ok(code, z):
    if code == 12:
        return abs(z.real) < 50 and abs(z.imag) < 50
    if code == 33:
        return abs(z.real) * LN10 < 50 and abs(z.imag) * LN10 < 50
    return True


def apply(op, z, w):
    if op == "+":
        return z + w
    if op == "-":
        return z - w
    if op == "*":
        return z * w
    if op == "/":
        return z / w
    return cmath.exp(w * cmath.log(z))


def float_cases(rng):
    for _ in range(2000):
        if rng.random() < 0.6:
            op = rng.choice(sorted(BINARY))
            while True:
                (zt, z), (wt, w) = random_pair(rng), random_pair(rng)
                if op != 4 or abs(w * cmath.log(z)) < 50:
                    break
            sym, tol = BINARY[op]
            r = apply(sym, z, w)
            scale = max(abs(z), abs(w)) if op in (0, 1) else max(abs(r), 1)
            yield "cplx_binop %s %s %d" % (zt, wt, op), r, tol * scale
        else:
            code = rng.choice(sorted(UNARY))
            while True:
                zt, z = random_pair(rng)
                if exponent_ok(code, z):
                    break
            f, tol = UNARY[code]
            r = complex(f(z))
            yield "cplx_func %s %d" % (zt, code), r, tol * max(abs(r), 1)


def fraction_text(f):
    if f.denominator == 1:
        return str(f.numerator)
    whole, num = divmod(abs(f.numerator), f.denominator)
    body = ("%d_" % whole if whole else "") + "%d/%d" % (num, f.denominator)
    return ("-" if f < 0 else "") + body


def gaussian_cases(rng):
    for _ in range(300):
        a, b = rng.randint(-9, 9), rng.randint(-9, 9)
        while True:
            c, d = rng.randint(-9, 9), rng.randint(-9, 9)
            if c or d:
                break
        n = c * c + d * d
        re, im = Fraction(a * c + b * d, n), Fraction(b * c - a * d, n)
        yield "cplx_binop (%d,%d) (%d,%d) 32" % (a, b, c, d), "(%s,%s)" % (fraction_text(re), fraction_text(im))


def parse_pair(text):
    if not (text.startswith("(") and text.endswith(")")):
        return None
    try:
        re, im = text[1:-1].split(",")
        return complex(float(Decimal(re)), float(Decimal(im)))
    except Exception:
        return None


def check(tool, seed):
    rng = random.Random(seed)
    floats, exacts = list(float_cases(rng)), list(gaussian_cases(rng))
    lines = [c[0] for c in floats] + [c[0] for c in exacts]
    out = subprocess.run([tool, "-"], input="\n".join(lines) + "\n", capture_output=True, text=True)
    outs = out.stdout.splitlines()
    outs += [""] * (len(lines) - len(outs))
    bad = 0
    for (line, want, tol), got in zip(floats, outs):
        value = parse_pair(got)
        if value is None or abs(value - want) > tol:
            bad += 1
            if bad <= 20:
                print("DIFF %s -> %r, expected %r" % (line, got, want))
    for (line, want), got in zip(exacts, outs[len(floats):]):
        if got != want:
            bad += 1
            if bad <= 20:
                print("DIFF %s -> %r, expected %s" % (line, got, want))
    print("%d cases, %d differences" % (len(lines), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "check":
        sys.exit(__doc__)
    sys.exit(check(sys.argv[2], int(sys.argv[3])))
