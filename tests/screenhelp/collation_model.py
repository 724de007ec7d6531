#!/usr/bin/env python3
"""The storage screens' name collation against a rendering of its rules here:
200 random pairs of names (0-15 bytes over every order class and other
bytes) compared by the probe and by this model.

usage: collation_model.py ORVANTIS-PROBE
"""
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1] if len(sys.argv) > 1 else "orvantis-probe"
SIGNS = {ord(" "): 1, ord('"'): 2, ord("'"): 3, ord("."): 4, ord("="): 15, ord("["): 42, ord("]"): 43,
         ord("{"): 44, ord("}"): 45, ord("~"): 46, ord("+"): 47, ord("-"): 48, 0xA9: 49, 0xB9: 50,
         0xCD: 51, 0xCE: 52}


def order(c):
    if ord("a") <= c <= ord("z"):
        c -= 32
    if ord("0") <= c <= ord("9"):
        return 5 + c - ord("0")
    if ord("A") <= c <= ord("Z"):
        return 16 + c - ord("A")
    return SIGNS.get(c, 53)


def value(name):
    padded = (name[:12] + b" " * 12)[:12]
    return [sum(order(padded[4 * g + k]) * 52 ** (3 - k) for k in range(4)) for g in range(3)]


def compare(a, b):
    va, vb = value(a), value(b)
    return 0 if va == vb else (-1 if va < vb else 1)


def quote(name):
    return '"' + "".join(chr(c) if 0x20 <= c < 0x7F and chr(c) not in '{}"' else "{%02X}" % c for c in name) + '"'


def main():
    rng = random.Random(70)
    alphabet = list(b' "\'.0159=AMZaqz[]{}~+-') + [0xA9, 0xB9, 0xCD, 0xCE, 0x21, 0x5F, 0x80, 0xFF, 0x01]
    pairs = []
    for k in range(200):
        a = bytes(rng.choice(alphabet) for _ in range(rng.randint(0, 15)))
        # every fourth pair shares a prefix, so that later groups decide
        b = a[:rng.randint(0, len(a))] + bytes(rng.choice(alphabet) for _ in range(rng.randint(0, 15)))
        b = b[:15]
        pairs.append((a, b))
    pairs += [(b"Z", b"["), (b"abcdefghijklX", b"ABCDEFGHIJKLy"), (b"a b", b"a.b"), (b"a.b", b"a0b")]
    ops = ["fls_name_compare %s %s" % (quote(a), quote(b)) for a, b in pairs]
    out = subprocess.run([PROBE, "mem", *ops], capture_output=True, text=True)
    check(out.returncode == 0, out.stderr)
    got = [int(line.split()[-1]) for line in out.stdout.splitlines()]
    check(len(got) == len(pairs), "one answer a pair")
    for (a, b), r in zip(pairs, got):
        check(r == compare(a, b), "%r %r: probe %d, model %d" % (a, b, r, compare(a, b)))
    check(got[-4:] == [-1, 0, -1, -1], "the named cases")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
