#!/usr/bin/env python3
"""`orvantis-probe keylog chars` against the table of the keys that type a
dropped script's bytes, written out here a second time from key names.

usage: check_char_keys.py PROBE
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

POS = {  # key: (column, row)
    "XtT": (7, 7), "log": (6, 7), "ln": (5, 7), "sin": (4, 7), "cos": (3, 7), "tan": (2, 7),
    "ab/c": (7, 6), "F<>D": (6, 6), "(": (5, 6), ")": (4, 6), ",": (3, 6), "->": (2, 6),
    "7": (7, 5), "8": (6, 5), "9": (5, 5), "4": (7, 4), "5": (6, 4), "6": (5, 4), "*": (4, 4), "/": (3, 4),
    "1": (7, 3), "2": (6, 3), "3": (5, 3), "+": (4, 3), "-": (3, 3), "0": (7, 2), ".": (6, 2), "EXE": (3, 2),
    "ALPHA": (7, 8), "SHIFT": (7, 9), "LEFT": (3, 9), "DOWN": (3, 8), "RIGHT": (2, 8), "F4": (4, 10), "F5": (3, 10),
}
LOCK = ["SHIFT", "ALPHA", "F5"]
LETTER_KEYS = ["XtT", "log", "ln", "sin", "cos", "tan", "ab/c", "F<>D", "(", ")", ",", "->", "7", "8", "9",
               "4", "5", "6", "*", "/", "1", "2", "3", "+", "-", "0"]


def menu(down, right):
    return ["F4"] + ["DOWN"] * down + ["RIGHT"] * right + ["EXE"]


table = {}
for i, k in enumerate(LETTER_KEYS):
    table[ord("a") + i] = [k]
    table[ord("A") + i] = ["ALPHA", "ALPHA", k] + LOCK
for d in "0123456789":
    table[ord(d)] = ["ALPHA", d] + LOCK
for c in ".()*+,-/":
    table[ord(c)] = ["ALPHA", c] + LOCK
table[ord("=")] = ["ALPHA", "SHIFT", "."] + LOCK
table[ord("{")] = ["SHIFT", "*"] + LOCK
table[ord("}")] = ["SHIFT", "/"] + LOCK
table[ord(" ")] = ["."]
table[9] = [".", "."]
table[10] = ["SHIFT", "EXE"] + LOCK
for n, c in enumerate("!\"#$%&'"):
    table[ord(c)] = menu(0, n)
for n, c in zip((6, 7, 8), ":;<"):
    table[ord(c)] = menu(1, n)
for n, c in zip((10, 11, 12), ">?@"):
    table[ord(c)] = menu(1, n)
for n, c in zip(range(1, 7), "[\\]^_`"):
    table[ord(c)] = menu(3, n)
table[ord("~")] = ["F4", "LEFT", "EXE"]

expected = []
for byte in sorted(table):
    keys = " ".join("%X%X" % POS[k] for k in table[byte])
    expected.append("%02X: %s" % (byte, keys))

r = subprocess.run([sys.argv[1], "keylog", "chars"], capture_output=True, text=True, timeout=60)
check(r.returncode == 0, "keylog chars exits 0 (got %d)" % r.returncode)
got = r.stdout.splitlines()
check(got == expected, "keylog chars equals the table line for line")
for want, have in zip(expected, got):
    if want != have:
        print("  expected %s\n  got      %s" % (want, have))
        break
# "|" has no line either: the menu cell its keys would reach holds "[", so
# it goes in as its own code.
none = [13, 127, ord("|")] + [b for b in range(32) if b not in (9, 10)] + list(range(0x80, 0x100))
listed = {int(line[:2], 16) for line in got if len(line) > 2}
check(not listed & set(none), "CR, other controls, 0x7F, | and 0x80-0xFF have no line")
sys.exit(1 if failures else 0)
