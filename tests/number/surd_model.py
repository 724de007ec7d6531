#!/usr/bin/env python3
"""Random cases of the surd and pi arithmetic, the integer functions and
unit conversion, checked through bcdtool against Python integers, fractions
and decimal.

  surd_model.py check BCDTOOL SEED   exit 1 on any difference

- 400 sums and products of a + b sqrt r and c + d sqrt r (1 <= |a|..|d| <= 9,
  r squarefree up to 10), exact results on: the normalised pair while both
  coefficients stay within 99, else a plain value within 1E-14 (relative).
- 200 sums of pi multiples p/q (q <= 30): the pi form of the exact sum.
- 600 GCD and LCM of integers below 10^10 (some at or beyond the limits):
  math.gcd and math.lcm, 16 for an operand of 10^10 or more (GCD) or a
  negative one (LCM), 75 for an LCM of 10^10 or more.
- 300 MOD_Exp against a replay of its loop: one multiplication and one
  remainder a round, error 16 as soon as a product reaches 10^10.
- 400 conversions between length and mass units: x * f_from / f_to with
  each step rounded half up to 15 digits.
"""
import math
import os
import random
import sys
from decimal import Decimal, Context, ROUND_HALF_UP
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exact_model import operand_text, run  # noqa: E402

R15 = Context(prec=15, rounding=ROUND_HALF_UP)
LIMIT = 10 ** 10
SQUAREFREE = (2, 3, 5, 6, 7, 10)

# Sizes of one unit in metres and kilograms, as the conversion catalog lists them.
LENGTH = {0xB0: "1E-15", 0xB2: "1E-3", 0xB3: "1E-2", 0xB4: "1", 0xB5: "1E3", 0xB6: "2.54E-5",
          0xB7: "0.0254", 0xB8: "0.3048", 0xB9: "0.9144", 0xBA: "1.828804", 0xBB: "5.02921",
          0xBD: "1609.344", 0xBF: "1852", 0xE2: "1E-6", 0xE4: "1E-10", 0xE8: "1.495979E11",
          0xE9: "9.46073E15", 0xEA: "3.085678E16"}
MASS = {0x10: "1.660538782E-27", 0x11: "1E-3", 0x12: "1", 0x13: "0.4535924", 0x14: "0.02834952",
        0x15: "14.5939", 0x16: "907.1847", 0x17: "1016.047", 0x19: "1E3", 0xE3: "1E-6"}


def plain_text(d):
    """bcdtool's value text of a plain decimal."""
    if d == 0:
        return "0"
    if d == d.to_integral_value() and abs(d) < 10 ** 15:
        return str(int(d))
    sign, digits, exp = d.normalize().as_tuple()
    ds = "".join(map(str, digits))
    mant = ds[0] + ("." + ds[1:] if len(ds) > 1 else "")
    return ("-" if sign else "") + mant + "E" + str(len(ds) - 1 + exp)


def surd_text(p, q, r):
    """The normalised pair p + q sqrt r, or None when it does not fit."""
    if abs(p) > 99 or abs(q) > 99:
        return None
    if q == 0:
        return str(p)
    if p == 0:
        return "S[0,0,1;%d,%d,1]" % (q, r)
    return "S[%d,1,1;%d,%d,1]" % (p, q, r)


def surd_cases(rng):
    for _ in range(400):
        a, b, c, d = (rng.choice((1, -1)) * rng.randint(1, 9) for _ in range(4))
        r = rng.choice(SQUAREFREE)
        if rng.random() < 0.5:
            name, p, q = "num_exact_add", a + c, b + d
        else:
            name, p, q = "num_exact_mul", a * c + b * d * r, a * d + b * c
        root = Decimal(r).sqrt(Context(prec=40))
        value = Decimal(p) + Decimal(q) * root
        # The plain fallback multiplies the operands' rounded decimals, so its
        # error scales with the operands' size, not with a cancelled result.
        size_a, size_b = abs(a) + abs(b) * root, abs(c) + abs(d) * root
        scale = size_a * size_b if name == "num_exact_mul" else size_a + size_b
        line = "%s S[%d,1,1;%d,%d,1] S[%d,1,1;%d,%d,1]" % (name, a, b, r, c, d, r)
        yield line, ("0 " + surd_text(p, q, r)) if surd_text(p, q, r) else ("near", value, scale)


def pi_text(f):
    if f.denominator == 1:
        return "0" if f == 0 else ("-P%d" % -f if f < 0 else "P%d" % f)
    t = operand_text(f)
    return ("-P" + t[1:]) if t.startswith("-") else "P" + t


def pi_cases(rng):
    for _ in range(200):
        a, b = (Fraction(rng.choice((1, -1)) * rng.randint(1, 60), rng.randint(1, 30)) for _ in range(2))
        yield "num_exact_add %s %s" % (pi_text(a), pi_text(b)), "0 " + pi_text(a + b)


def gcd_lcm_cases(rng):
    for i in range(600):
        g = rng.randint(1, 10 ** rng.randint(0, 6))
        x, y = (g * rng.randint(0, 10 ** rng.randint(1, 6)) for _ in range(2))
        if i % 10 == 0:
            x = LIMIT + rng.randint(0, 10 ** 6)  # beyond the operand limit
        if i % 2 == 0:
            x, y = x * rng.choice((1, -1)), y * rng.choice((1, -1))
            want = "16 ERR16" if max(abs(x), abs(y)) >= LIMIT else "0 %d" % math.gcd(x, y)
            yield "num_gcd %d %d" % (x, y), want
        else:
            if max(x, y) >= LIMIT and min(x, y) != 0:
                want = "16 ERR16"
            else:
                m = math.lcm(x, y)
                want = "75 ERR75" if m >= LIMIT else "0 %d" % m
            yield "num_lcm %d %d" % (x, y), want


def mod_exp_replay(base, e, m):
    if e == 0:
        return "0 %d" % (1 % m)
    r, result = base % m, 1
    for _ in range(e):
        result *= r
        if result >= LIMIT:
            return "16 ERR16"
        result %= m
        if result == 0:
            break
    return "0 %d" % result


def mod_exp_cases(rng):
    for _ in range(300):
        m = rng.randint(1, 10 ** rng.randint(1, 9))
        base = rng.choice((1, -1)) * rng.randint(0, 10 ** rng.randint(1, 9))
        e = rng.randint(1 if base == 0 else 0, 2000)
        yield "num_mod_exp %d %d %d" % (base, e, m), mod_exp_replay(base, e, m)


def unit_cases(rng):
    for _ in range(400):
        table = rng.choice((LENGTH, MASS))
        f, t = rng.sample(sorted(table), 2)
        x = Decimal(rng.randint(1, 10 ** 15 - 1)).scaleb(rng.randint(-20, 5))
        x = R15.plus(x)
        want = R15.divide(R15.multiply(x, Decimal(table[f])), Decimal(table[t]))
        yield "unit_convert %s %02X %02X" % (plain_text(x), f, t), plain_text(want)


def near(out, want):
    _, value, scale = want
    code, _, text = out.partition(" ")
    try:
        got = Decimal(text)
    except Exception:
        return False
    return code == "0" and abs(got - value) <= max(abs(value), scale) * Decimal("1E-14")


def check(tool, seed):
    rng = random.Random(seed)
    cases = [("setup 98 1", "setup 98 1")]
    for gen in (surd_cases, pi_cases, gcd_lcm_cases, mod_exp_cases, unit_cases):
        cases += list(gen(rng))
    lines = [c[0] for c in cases]
    outs = run(tool, lines)
    outs += [""] * (len(lines) - len(outs))
    bad = 0
    for (line, want), out in zip(cases, outs):
        ok = near(out, want) if isinstance(want, tuple) else out == want
        if not ok:
            bad += 1
            if bad <= 20:
                print("DIFF %s -> %r, expected %r" % (line, out, want))
    print("%d cases, %d differences" % (len(cases) - 1, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "check":
        sys.exit(__doc__)
    sys.exit(check(sys.argv[2], int(sys.argv[3])))
