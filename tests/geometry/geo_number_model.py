#!/usr/bin/env python3
"""Random + - x / of geometry numbers against Python decimal at 15 digits,
half up, in one `orvantis-probe geo -` run. Operands have 15 digits and
exponents -40..40; the two operands of a sum or difference lie at most 7
decades apart. A divisor below 1E-10 gives an infinity (undefined when the
dividend is below it too); the cancelling forms (add2, sub2) give exactly 0
for a result below 10^(E-12), E the larger operand exponent, and a third of
their cases cancel on purpose.

usage: geo_number_model.py ORVANTIS-PROBE COUNT SEED"""
import os
import random
import sys
from decimal import Decimal, ROUND_HALF_UP, localcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

OPS = ["geo_num_add", "geo_num_sub", "geo_num_mul", "geo_num_div", "geo_num_add2", "geo_num_sub2"]
TOLERANCE = Decimal("1E-10")


def operand(rng, exponent):
    digits = str(rng.randint(10 ** 14, 10 ** 15 - 1))
    value = Decimal(digits[0] + "." + digits[1:]).scaleb(exponent)
    return -value if rng.random() < 0.5 else value


def text(value):
    """The probe's number form: 0, or [-]D[.DDD]E<exp>."""
    if value == 0:
        return "0"
    sign, digits, exp = value.as_tuple()
    ds = "".join(map(str, digits)).rstrip("0")
    e = len(digits) + exp - 1
    return "%s%s%sE%d" % ("-" if sign else "", ds[0], "." + ds[1:] if len(ds) > 1 else "", e)


def lead(value):
    return value.adjusted()


def expected(op, a, b):
    with localcontext() as ctx:
        ctx.prec = 15
        ctx.rounding = ROUND_HALF_UP
        if op == "geo_num_div" and abs(b) < TOLERANCE:
            if abs(a) < TOLERANCE:
                return "UNDEF"
            return "-INF" if a < 0 else "+INF"
        if op in ("geo_num_add2", "geo_num_sub2"):
            with localcontext() as exact:
                exact.prec = 60
                r = a + b if op == "geo_num_add2" else a - b
            if abs(r) < Decimal(1).scaleb(max(lead(a), lead(b)) - 12):
                return "0"
        r = {
            "geo_num_add": lambda: a + b,
            "geo_num_add2": lambda: a + b,
            "geo_num_sub": lambda: a - b,
            "geo_num_sub2": lambda: a - b,
            "geo_num_mul": lambda: a * b,
            "geo_num_div": lambda: a / b,
        }[op]()
        return text(+r)


def case(rng):
    op = rng.choice(OPS)
    ea = rng.randint(-40, 40)
    a = operand(rng, ea)
    if op in ("geo_num_mul", "geo_num_div"):
        b = operand(rng, rng.randint(-40, 40))
    else:
        b = operand(rng, max(-40, min(40, ea + rng.randint(-7, 7))))
        if op in ("geo_num_add2", "geo_num_sub2") and rng.random() < 1 / 3:
            # Near-cancellation: b differs from a (or -a) in its last digits.
            step = Decimal(rng.randint(-999, 999)).scaleb(lead(a) - 14)
            with localcontext() as exact:
                exact.prec = 60
                b = a + step
                if op == "geo_num_add2":
                    b = -b
            if len(b.normalize().as_tuple().digits) > 15 or b == 0:
                b = a
    return op, a, b


def main():
    probe, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    cases = [case(rng) for _ in range(count)]
    calls = ["%s %s %s" % (op, a, b) for op, a, b in cases]
    r = run([probe, "geo", "-"], input="\n".join(calls) + "\n", text=True)
    check(r.returncode == 0, "geo exited %d: %s" % (r.returncode, r.stderr[:500]))
    lines = r.stdout.splitlines()
    check(len(lines) == len(calls), "%d lines for %d calls" % (len(lines), len(calls)))
    shown = 0
    for (op, a, b), call, line in zip(cases, calls, lines):
        want = "%s -> %s" % (op, expected(op, a, b))
        if line != want:
            check(False, "%s: %r, expected %r" % (call, line, want))
            shown += 1
            if shown >= 20:
                break
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
