#!/usr/bin/env python3
"""Random cases of the typed-value entries on lists and matrices, checked
through bcdtool --blocks against Python decimal and integers.

  typed_model.py check BCDTOOL SEED   exit 1 on any difference

- 1,000 element-wise + - x / of real lists (1-8 elements of up to 15 digits)
  with lists of the same length or numbers, in either order: x and / exact
  then rounded half up to 15 digits, + and - the kernel's cancelling model
  (tests/bcd/bcd_model.py); a zero divisor is error 3 for the whole list.
- 300 products and powers (^ 2..4) of integer matrices up to 6 x 6 (entries
  -99..99): Python integers.
Every case also runs with the first operand as the result record (@), and
every line must end with blocks=0: no work block is left behind.
"""
import os
import random
import subprocess
import sys
from decimal import Decimal, Context, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "bcd"))
sys.path.insert(0, HERE)
import bcd_model  # noqa: E402
from surd_model import plain_text  # noqa: E402

R15 = Context(prec=15, rounding=ROUND_HALF_UP, Emax=999999, Emin=-999999)
OPS = {"val_add": "bcd_add_cancel", "val_sub": "bcd_sub_cancel", "val_mul": None, "val_div": None}


def rand15(rng):
    if rng.random() < 0.05:
        return Decimal(0)
    n = rng.randint(1, 15)
    digits = str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(n - 1))
    sign = "-" if rng.random() < 0.5 else ""
    return R15.plus(Decimal(f"{sign}{digits[0]}.{digits[1:] or '0'}E{rng.randint(-30, 30)}"))


def element(op, a, b):
    """The text of one element, or None for error 3."""
    if op == "val_div":
        if b == 0:
            return None
        r = R15.divide(a, b)
    elif op == "val_mul":
        r = R15.multiply(a, b)
    else:
        r = R15.plus(bcd_model.model(OPS[op], a, b))
    return plain_text(r.normalize() if r != 0 else Decimal(0))


def list_text(xs):
    return "{" + ",".join(plain_text(x) for x in xs) + "}"


def list_case(rng):
    op = rng.choice(sorted(OPS))
    n = rng.randint(1, 8)
    left = [rand15(rng) for _ in range(n)]
    shape = rng.random()
    if shape < 0.5:
        right = [rand15(rng) for _ in range(n)]
        pairs = list(zip(left, right))
        texts = list_text(left), list_text(right)
    elif shape < 0.75:
        num = rand15(rng)
        pairs = [(x, num) for x in left]
        texts = list_text(left), plain_text(num)
    else:
        num = rand15(rng)
        pairs = [(num, x) for x in left]
        texts = plain_text(num), list_text(left)
    results = [element(op, a, b) for a, b in pairs]
    want = "ERR3" if None in results else "{" + ",".join(results) + "}"
    return f"{op} {texts[0]} {texts[1]} 0", want


def matrix_text(m):
    return "[" + ",".join("[" + ",".join(str(x) for x in row) + "]" for row in m) + "]"


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(len(b))) for j in range(len(b[0]))] for i in range(len(a))]


def matrix_case(rng):
    m, n = rng.randint(1, 6), rng.randint(1, 6)
    a = [[rng.randint(-99, 99) for _ in range(n)] for _ in range(m)]
    if rng.random() < 0.5:
        p = rng.randint(1, 6)
        b = [[rng.randint(-99, 99) for _ in range(p)] for _ in range(n)]
        return f"val_mul {matrix_text(a)} {matrix_text(b)} 0", matrix_text(matmul(a, b))
    a = [row + [rng.randint(-99, 99) for _ in range(m - n)] for row in a] if n < m else [row[:m] for row in a]
    e = rng.randint(2, 4)
    r = a
    for _ in range(e - 1):
        r = matmul(r, a)
    return f"val_pow {matrix_text(a)} {e} 0", matrix_text(r)


def check(tool, seed):
    rng = random.Random(seed)
    cases = [list_case(rng) for _ in range(1000)] + [matrix_case(rng) for _ in range(300)]
    lines, wants = [], []
    for line, want in cases:
        for prefix in ("", "@"):
            lines.append(prefix + line)
            wants.append(want + " blocks=0")
    out = subprocess.run([tool, "--blocks", "-"], input="\n".join(lines) + "\n", capture_output=True,
                         text=True).stdout.splitlines()
    bad = 0
    for line, want, got in zip(lines, wants, out + [""] * (len(lines) - len(out))):
        if got != want:
            bad += 1
            if bad <= 10:
                print(f"{line}\n  want {want}\n  got  {got}")
    print(f"{len(lines) - bad}/{len(lines)} cases agree")
    return 1 if bad else 0


def main(argv):
    if len(argv) == 3 and argv[0] == "check":
        return check(argv[1], int(argv[2]))
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
