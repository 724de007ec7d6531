#!/usr/bin/env python3
"""Random derivative tuples checked through bcdtool against the analytic
derivatives in Python floats.

  tuple_model.py check BCDTOOL SEED   exit 1 on any difference

- 1,500 one-argument functions at random points (sin, cos, tan in degrees,
  radians and grads; asin, acos, atan; exp, ln, log, 10^, sqrt, sinh, cosh,
  tanh, atanh, square, reciprocal): value, first and second derivative of
  the local tuple within 1E-12 x max(1, |value|).
- 500 x, / and ^ of random full tuples (value, first, second derivative)
  within 1E-11 x max(1, |value|).
"""
import math
import random
import subprocess
import sys

DEG = math.pi / 180
GRAD = math.pi / 200
UNIT_SCALE = {0: DEG, 1: 1.0, 2: GRAD}  # radians per unit


def trig(name, unit):
    k = UNIT_SCALE[unit]
    if name == "sin":
        return lambda x: (math.sin(x * k), math.cos(x * k) * k, -math.sin(x * k) * k * k)
    if name == "cos":
        return lambda x: (math.cos(x * k), -math.sin(x * k) * k, -math.cos(x * k) * k * k)
    def tan(x):
        t = math.tan(x * k)
        d = (1 + t * t) * k
        return (t, d, 2 * t * d * k)
    return tan


def inverse_trig(name, unit):
    k = UNIT_SCALE[unit]
    if name == "asin":
        return lambda x: (math.asin(x) / k, 1 / math.sqrt(1 - x * x) / k, x / (1 - x * x) ** 1.5 / k)
    if name == "acos":
        return lambda x: (math.acos(x) / k, -1 / math.sqrt(1 - x * x) / k, -x / (1 - x * x) ** 1.5 / k)
    return lambda x: (math.atan(x) / k, 1 / (1 + x * x) / k, -2 * x / (1 + x * x) ** 2 / k)


LN10 = math.log(10)
PLAIN = {
    "exp": (lambda x: (math.exp(x),) * 3, lambda r: r.uniform(-10, 10)),
    "ln": (lambda x: (math.log(x), 1 / x, -1 / x / x), lambda r: r.uniform(0.01, 100)),
    "log": (lambda x: (math.log10(x), 1 / x / LN10, -1 / x / x / LN10), lambda r: r.uniform(0.01, 100)),
    "pow10": (lambda x: (10 ** x, 10 ** x * LN10, 10 ** x * LN10 * LN10), lambda r: r.uniform(-5, 5)),
    "sqrt": (lambda x: (math.sqrt(x), 0.5 / math.sqrt(x), -0.25 * x ** -1.5), lambda r: r.uniform(0.01, 100)),
    "sinh": (lambda x: (math.sinh(x), math.cosh(x), math.sinh(x)), lambda r: r.uniform(-5, 5)),
    "cosh": (lambda x: (math.cosh(x), math.sinh(x), math.cosh(x)), lambda r: r.uniform(-5, 5)),
    "tanh": (lambda x: (math.tanh(x), 1 / math.cosh(x) ** 2, -2 * math.tanh(x) / math.cosh(x) ** 2),
             lambda r: r.uniform(-5, 5)),
    "atanh": (lambda x: (math.atanh(x), 1 / (1 - x * x), 2 * x / (1 - x * x) ** 2), lambda r: r.uniform(-0.9, 0.9)),
    "square": (lambda x: (x * x, 2 * x, 2.0), lambda r: r.uniform(-100, 100)),
    "recip": (lambda x: (1 / x, -1 / x / x, 2 / x ** 3), lambda r: r.choice((-1, 1)) * r.uniform(0.1, 100)),
}


def number(x):
    mantissa, exponent = ("%.14E" % x).split("E")
    return "%sE%d" % (mantissa, int(exponent))


def parse(text):
    if not text.startswith("<"):
        return None
    return [float(p) for p in text[1:-1].split(";")]


def close(got, want, tol):
    return all(abs(g - w) <= tol * max(1.0, abs(w)) for g, w in zip(got, want))


def cases(rng):
    for _ in range(1500):
        kind = rng.randrange(3)
        if kind == 0:
            name, unit = rng.choice(("sin", "cos", "tan")), rng.randrange(3)
            x = rng.uniform(-80, 80) if unit != 1 else rng.uniform(-1.4, 1.4)
            yield ("setup 19 %d" % unit, "tuple_%s <%s;1;0>" % (name, number(x)), trig(name, unit)(x), 1e-12, x)
        elif kind == 1:
            name, unit = rng.choice(("asin", "acos", "atan")), rng.randrange(3)
            x = rng.uniform(-0.95, 0.95) if name != "atan" else rng.uniform(-20, 20)
            yield ("setup 19 %d" % unit, "tuple_%s <%s;1;0>" % (name, number(x)), inverse_trig(name, unit)(x), 1e-12, x)
        else:
            name = rng.choice(sorted(PLAIN))
            fn, pick = PLAIN[name]
            x = pick(rng)
            yield ("setup 19 1", "tuple_%s <%s;1;0>" % (name, number(x)), fn(x), 1e-12, x)
    for _ in range(500):
        a = [rng.uniform(0.5, 5), rng.uniform(-3, 3), rng.uniform(-3, 3)]
        b = [rng.uniform(0.5, 3), rng.uniform(-2, 2), rng.uniform(-2, 2)]
        op = rng.choice(("mul", "div", "pow"))
        a0, a1, a2 = (float(number(v)) for v in a)
        b0, b1, b2 = (float(number(v)) for v in b)
        if op == "mul":
            want = (a0 * b0, a1 * b0 + a0 * b1, a0 * b2 + 2 * a1 * b1 + a2 * b0)
        elif op == "div":
            q1 = a1 / b0 - a0 * b1 / b0 ** 2
            want = (a0 / b0, q1, (a2 - 2 * q1 * b1 - (a0 / b0) * b2) / b0)
        else:  # d/dt a^b = a^b (b' ln a + b a'/a)
            p, l = a0 ** b0, math.log(a0)
            g1 = b1 * l + b0 * a1 / a0
            g2 = b2 * l + 2 * b1 * a1 / a0 + b0 * (a2 / a0 - a1 * a1 / a0 / a0)
            want = (p, p * g1, p * (g1 * g1 + g2))
        line = "tuple_%s <%s;%s;%s> <%s;%s;%s>" % ((op,) + tuple(number(v) for v in a + b))
        yield ("setup 19 1", line, want, 1e-11, None)


def main():
    if len(sys.argv) != 4 or sys.argv[1] != "check":
        print(__doc__)
        return 2
    rng = random.Random(int(sys.argv[3]))
    all_cases = list(cases(rng))
    lines = []
    for setup, line, _, _, _ in all_cases:
        lines += [setup, line]
    out = subprocess.run([sys.argv[2], "-"], input="\n".join(lines) + "\n", capture_output=True, text=True).stdout
    results = out.splitlines()[1::2]
    bad = 0
    for (setup, line, want, tol, _), got_text in zip(all_cases, results):
        got = parse(got_text)
        if got is None or len(got) != 3 or not close(got, want, tol):
            bad += 1
            if bad <= 10:
                print("%s | %s: got %s, want %s" % (setup, line, got_text, want))
    print("%d cases, %d differ" % (len(all_cases), bad))
    return 1 if bad or len(results) != len(all_cases) else 0


if __name__ == "__main__":
    sys.exit(main())
