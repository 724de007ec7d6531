#!/usr/bin/env python3
"""Random cases of the operations on stored reals, checked through bcdtool
against Python integers, decimal and math.

  stored_model.py check BCDTOOL SEED   exit 1 on any difference

- 2,000 bitwise And, Or, Xor, Xnor and Not in 16 and 32 bits (settings 1,
  2 and 0), operands mostly in range and some just outside: Python
  integers masked to the width and read back signed, error 75 outside.
- 1,000 roundings to the display setting of 15-digit values (exponents -12
  to 12, n = 0 to 10): decimal quantize half up to n places, ten
  significant digits for n = 10.
- 600 P(, Q(, R( for |x| <= 8: within 1E-12 relative (floor 1E-15) of
  0.5 erfc; Q( of a negative value is error 16.
"""
import math
import os
import random
import sys
from decimal import Decimal, Context, ROUND_HALF_UP

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exact_model import run  # noqa: E402
from surd_model import plain_text  # noqa: E402

BIT_OPS = {
    "num_bit_and": lambda a, b: a & b,
    "num_bit_or": lambda a, b: a | b,
    "num_bit_xor": lambda a, b: a ^ b,
    "num_bit_xnor": lambda a, b: ~(a ^ b),
    "num_bit_not": lambda a, b: ~a,
}


def bit_operand(rng, w):
    lo, hi = -(1 << (w - 1)), (1 << (w - 1)) - 1
    r = rng.random()
    if r < 0.1:
        return rng.choice((hi + 1 + rng.randrange(3), lo - 1 - rng.randrange(3)))
    if r < 0.2:
        return rng.choice((lo, hi, 0, -1))
    return rng.randint(lo, hi)


def bit_cases(rng, lines, cases):
    for setting, count in ((1, 900), (2, 800), (0, 300)):
        w = 16 if setting == 1 else 32
        lines.append("setup 23 %d" % setting)
        cases.append(None)
        for _ in range(count):
            name = rng.choice(sorted(BIT_OPS))
            a, b = bit_operand(rng, w), bit_operand(rng, w)
            lo, hi = -(1 << (w - 1)), (1 << (w - 1)) - 1
            unary = name == "num_bit_not"
            operands = [a] if unary else [a, b]
            if any(v < lo or v > hi for v in operands):
                want = "ERR75"
            else:
                r = BIT_OPS[name](a, b) & ((1 << w) - 1)
                want = str(r - (1 << w) if r > hi else r)
            lines.append(" ".join([name] + [str(v) for v in operands]))
            cases.append(want)


def round_cases(rng, lines, cases):
    for _ in range(1000):
        digits = str(rng.randrange(10 ** 14, 10 ** 15))
        e = rng.randint(-12, 12)
        x = Decimal(("-" if rng.random() < 0.3 else "") + digits[0] + "." + digits[1:] + "E" + str(e))
        n = rng.randint(0, 10)
        if n == 10:
            want = Context(prec=10, rounding=ROUND_HALF_UP).plus(x)
        else:
            want = x.quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
        lines.append("num_round_setting %s %d" % (plain_text(x), n))
        cases.append(plain_text(want.normalize() if want else Decimal(0)))


def prob_cases(rng, lines, cases):
    for _ in range(600):
        x = round(rng.uniform(-8, 8), rng.randint(0, 6))
        name = rng.choice(("num_prob_p", "num_prob_q", "num_prob_r"))
        if name == "num_prob_p":
            want = 0.5 * math.erfc(-x / math.sqrt(2))
        elif name == "num_prob_r":
            want = 0.5 * math.erfc(x / math.sqrt(2))
        else:
            want = "0 ERR16" if x < 0 else 0.5 * math.erf(x / math.sqrt(2))
        lines.append("%s %s" % (name, plain_text(Decimal(repr(x)))))
        cases.append(want)


def matches(got, want):
    if want is None or isinstance(want, str):
        return want is None or got == want
    answer, _, text = got.partition(" ")
    try:
        value = float(text)
    except ValueError:
        return False
    return answer == "1" and abs(value - want) <= max(1e-12 * abs(want), 1e-15)


def check(tool, seed):
    rng = random.Random(seed)
    lines, cases = [], []
    bit_cases(rng, lines, cases)
    round_cases(rng, lines, cases)
    prob_cases(rng, lines, cases)
    got = run(tool, lines)
    if len(got) != len(lines):
        print("expected %d lines, got %d" % (len(lines), len(got)))
        return 1
    bad = 0
    for line, want, out in zip(lines, cases, got):
        if not matches(out, want):
            bad += 1
            if bad <= 20:
                print("%s: got %s, want %s" % (line, out, want))
    print("%d cases, %d differ" % (sum(c is not None for c in cases), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "check":
        print(__doc__)
        sys.exit(2)
    sys.exit(check(sys.argv[2], int(sys.argv[3])))
