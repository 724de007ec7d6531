#!/usr/bin/python3
"""Random reals through `orvantis-probe fmt fmt_value_default` in Norm 1,
Norm 2, Fix 0-9 and Sci 0-9, compared with an independent model of the
display rules: half-up rounding to the digits shown, the plain ranges, the
three digit-text flags, the negation token and the ten-power suffix.

usage: check_fmt_model.py PROBE [COUNT]
"""
import random
import subprocess
import sys
from decimal import Decimal, ROUND_HALF_UP, getcontext

getcontext().prec = 60

NEG = "{87}"


def pow10(e):
    a = abs(e)
    sign = "{E6}{FE}" if e < 0 else "{E6}{FD}"
    return "{E6}{FC}" + sign + "{E5}{C%d}{E5}{C%d}" % (a // 10, a % 10)


def digits_of(x):
    """(exponent, 15 digits) of a nonzero Decimal."""
    sign, digs, exp = x.as_tuple()
    digs = list(digs)
    while len(digs) > 1 and digs[0] == 0:
        digs.pop(0)
    e = len(digs) - 1 + exp
    digs = (digs + [0] * 15)[:15]
    return e, digs


def digit_text(flag, n, e, digs):
    n = max(1, min(n, 15))
    d = lambda i: str(digs[i]) if i < n and i < 15 else "0"
    if all(v == 0 for v in digs[:n]):
        if flag != 1 and (n > 1 or flag == 2):
            return "0." + "0" * (n - 1)
        return "0"
    count = n
    if flag == 1:
        while count > 1 and digs[count - 1] == 0:
            count -= 1
    if 0 <= e < n:
        count = max(count, e + 1)
        s = "".join(d(i) for i in range(e + 1))
        if count > e + 1 or flag == 2:
            s += "."
        return s + "".join(d(i) for i in range(e + 1, count))
    if e < 0:
        return "0." + "0" * (-e - 1) + "".join(d(i) for i in range(count))
    return "".join(d(i) for i in range(e + 1)) + ("." if flag == 2 else "")


def kept(mode, n, e):
    if mode == "fix":
        return min(e + n + 1, 10)
    if mode == "sci":
        return n or 10
    return 10


def round_to(x, k):
    """x rounded half up to k significant digits (k = 0: at the first digit)."""
    e, _ = digits_of(x)
    q = Decimal(1).scaleb(e - k + 1)
    return x.quantize(q, rounding=ROUND_HALF_UP) if k >= 0 else Decimal(0)


def model(x, mode, n):
    negative = x < 0
    x = abs(x)
    if x == 0:
        e, digs = 0, [0] * 15
    else:
        e, digs = digits_of(x)
        k = kept(mode, n, e)
        if mode == "norm2" and -9 <= e <= -3:
            digs = digs[:e + 12] + [0] * (15 - (e + 12))
        elif k < 0:
            digs = [0] * 15
        else:
            r = round_to(x, k)
            if r == 0:
                digs = [0] * 15
            else:
                e, digs = digits_of(r)
                k = kept(mode, n, e)
                digs = digs[:max(k, 0)] + [0] * (15 - max(k, 0)) if k >= 1 else [0] * 15
        if all(v == 0 for v in digs):
            e = 0
    zero = all(v == 0 for v in digs)
    sign = "" if zero or not negative else NEG
    if mode in ("norm1", "norm2"):
        low = -9 if mode == "norm2" else -2
        if low <= e < 10:
            return sign + digit_text(1, 10, e, digs)
        return sign + digit_text(1, 10, 0, digs) + pow10(e)
    if mode == "fix":
        if e < 10:
            count = n + 1 if e < 0 and n < -e else min(e + n + 1, 10)
            return sign + digit_text(2, count, e, digs)
        return sign + digit_text(1, 10, 0, digs) + pow10(e)
    return sign + digit_text(0, n or 10, 0, digs) + pow10(e)


def random_value(rng):
    nd = rng.randint(1, 15)
    mant = "".join(str(rng.randint(0, 9)) for _ in range(nd))
    mant = str(rng.randint(1, 9)) + mant[1:]
    e = rng.randint(-12, 14)
    text = "%s.%sE%d" % (mant[0], mant[1:] or "0", e)
    if rng.random() < 0.5:
        text = "-" + text
    return text


def main():
    probe = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 4000
    rng = random.Random(4170)
    settings = [("norm1", 0, 0x00), ("norm2", 0, 0x10)]
    settings += [("fix", n, 0x20 + n) for n in range(10)] + [("sci", n, 0x30 + n) for n in range(10)]
    per = count // len(settings) + 1
    failures = 0
    for mode, n, byte in settings:
        values = [random_value(rng) for _ in range(per)]
        values += ["0.5", "0.009", "0.004", "9.9999999999", "1.25", "0"]
        lines = "".join("fmt_value_default %s\n" % v for v in values)
        out = subprocess.run([probe, "fmt", "--set", "43=%d" % byte, "-"], input=lines, capture_output=True,
                             text=True, check=True).stdout.splitlines()
        for v, line in zip(values, out):
            got = line.split(" -> ", 1)[1].rsplit(" state=", 1)[0][1:-1]
            want = model(Decimal(v), mode, n)
            if got != want:
                failures += 1
                if failures <= 20:
                    print("byte43=0x%02X %s: got %s want %s" % (byte, v, got, want))
    print("%d values, %d differences" % (per * len(settings), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
