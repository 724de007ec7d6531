#!/usr/bin/env python3
"""Random cases of the number library's working-form arithmetic, stored-real
conversions and decimal text reader, checked through bcdtool against Python
decimal.

  num_model.py check BCDTOOL N SEED   N cases (about 11,000 in ctest); exit 1
                                      on any difference

Arithmetic: num_work_add, _add_alt, _sub, _sub_alt, _mul and _div on 15-digit
operands give the kernel's 23-digit result (tests/bcd/bcd_model.py) rounded
half up to 15 digits, as the 22-character text; error 3 from exponent 1000 on
and for a zero divisor. Storing: num_from_work gives the stored bytes built
below (error 3 from 1E100, zero below 1E-99); loading those bytes with
num_to_work gives the working bytes back. Reading: num_parse_text of texts
with signs, blanks, leading zeros, up to 24 digits and E or e exponents gives
the value cut to 15 digits.
"""
import os
import random
import subprocess
import sys
from decimal import Decimal, Context, ROUND_DOWN, ROUND_HALF_UP

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bcd"))
import bcd_model  # noqa: E402  the kernel's model of + - x /

R15 = Context(prec=15, rounding=ROUND_HALF_UP, Emax=999999, Emin=-999999)
CUT15 = Context(prec=15, rounding=ROUND_DOWN, Emax=999999, Emin=-999999)

ARITH = {
    "num_work_add": "bcd_add",
    "num_work_add_alt": "bcd_add_cancel",
    "num_work_sub": "bcd_sub",
    "num_work_sub_alt": "bcd_sub_cancel",
    "num_work_mul": "bcd_mul",
    "num_work_div": "bcd_div",
}


def digits15(v):
    sign, digits, _ = v.as_tuple()
    return sign, "".join(map(str, digits)).ljust(15, "0")[:15], v.adjusted()


def number_text(v):
    if v == 0:
        return "+0.00000000000000E+000"
    sign, d, e = digits15(v)
    return ("-" if sign else "+") + d[0] + "." + d[1:] + "E" + ("-" if e < 0 else "+") + "%03d" % abs(e)


def code_text(v):
    if v is None or v.is_infinite():
        return "3 |ERROR" + " " * 17 + "|"
    if v != 0:
        v = R15.plus(v)
        if v.adjusted() >= 1000:
            return "3 |ERROR" + " " * 17 + "|"
    return "0 |" + number_text(v) + "|"


def hexbytes(b):
    return " ".join("%02X" % x for x in b)


def work_bytes(v):
    """The working form of a value of at most 15 digits, exponent -999..999."""
    if v == 0:
        return [0] * 12
    sign, d, e = digits15(v)
    nib = [0] + [int(c) for c in d]  # the tag nibble, D1..D15
    b = [nib[2 * i] * 16 + nib[2 * i + 1] for i in range(8)] + [0, 0]
    a = e + 1000
    w = int("%04d" % a, 16) + (0x5000 if sign else 0)
    return b + [w & 0xFF, w >> 8]


def stored_bytes(v):
    """The stored form: S E2 | E1 D1 | D2..D15 | zeros; 1E100 up error 3."""
    if v == 0:
        return [0] * 12
    sign, d, e = digits15(v)
    if e >= 100:
        return [0xF0, 3] + [0] * 10
    if e < -99:
        return [0] * 12
    b = e + 100
    s = (1 if e >= 0 else 0) + (5 if sign else 0)
    out = [s * 16 + (b // 10) % 10, (b % 10) * 16 + int(d[0])]
    out += [int(d[1 + 2 * i]) * 16 + int(d[2 + 2 * i]) for i in range(7)]
    return out + [0, 0, 0]


def tool_text(v):
    return bcd_model.text(v)


def rand15(rng, lo, hi):
    if rng.random() < 0.03:
        return Decimal(0)
    n = rng.randint(1, 15)
    digits = str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(n - 1))
    sign = "-" if rng.random() < 0.5 else ""
    return Decimal(f"{sign}{digits[0]}.{digits[1:] or '0'}E{rng.randint(lo, hi)}")


def arith_case(rng):
    op = rng.choice(sorted(ARITH))
    a = rand15(rng, -480, 480)
    if op in ("num_work_mul", "num_work_div"):
        b = rand15(rng, -480, 480)
    else:
        ea = a.adjusted() if a != 0 else 0
        b = rand15(rng, max(-999, ea - 20), min(999, ea + 20))
        if rng.random() < 0.15 and a != 0:
            # near cancellation
            delta = rand15(rng, ea - 16, ea - 11)
            b = CUT15.plus((-a if "add" in op else a) + delta)
    raw = bcd_model.model(ARITH[op], a, b)
    return f"{op} {tool_text(a)} {tool_text(b)}", code_text(raw)


def store_case(rng):
    v = rand15(rng, -130, 130)
    return f"num_from_work {tool_text(v)}", hexbytes(stored_bytes(v))


def load_case(rng):
    v = rand15(rng, -99, 99)
    s = stored_bytes(v)
    return "num_to_work x:" + "".join("%02X" % x for x in s), hexbytes(work_bytes(v))


def parse_case(rng):
    nint = rng.randint(0, 24)
    nfrac = rng.randint(0, 24 - nint)
    intd = "".join(str(rng.randint(0, 9)) for _ in range(nint))
    fracd = "".join(str(rng.randint(0, 9)) for _ in range(nfrac))
    if not intd and not fracd:
        intd = str(rng.randint(0, 9))
    text = " " * rng.randint(0, 2) + rng.choice(["", "", "-", "+"]) + "0" * rng.randint(0, 3) + intd
    if fracd or rng.random() < 0.2:
        text += "." + fracd
    mant = Decimal((intd or "0") + "." + (fracd or "0"))
    e = 0
    if rng.random() < 0.7:
        adj = mant.adjusted() if mant != 0 else 0
        e = rng.randint(-900 - adj, 900 - adj)
        text += rng.choice("Ee") + ("-" if e < 0 else rng.choice(["", "+"])) + "0" * rng.randint(0, 1) + str(abs(e))
    text += " " * rng.randint(0, 2)
    v = mant.scaleb(e)
    if "-" in text.split("E")[0].split("e")[0]:
        v = -v
    v = CUT15.plus(v) if v != 0 else Decimal(0)
    return "num_parse_text " + text, hexbytes(work_bytes(v))


def cases(n, seed):
    rng = random.Random(seed)
    kinds = [arith_case] * 11 + [store_case] * 4 + [load_case] * 2 + [parse_case] * 4
    for _ in range(n):
        yield rng.choice(kinds)(rng)


def main(argv):
    if len(argv) == 4 and argv[0] == "check":
        lines, exps = zip(*cases(int(argv[2]), int(argv[3])))
        out = subprocess.run([argv[1], "-"], input="\n".join(lines) + "\n", capture_output=True, text=True).stdout.splitlines()
        bad = 0
        for line, exp, got in zip(lines, exps, out):
            if exp != got:
                bad += 1
                if bad <= 20:
                    print(f"{line!r}\n  expected {exp}\n  got      {got}")
        if len(out) != len(lines):
            print(f"{len(lines)} lines sent, {len(out)} answered")
            bad += 1
        print(f"{len(lines)} cases, {bad} differences")
        return 1 if bad else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
