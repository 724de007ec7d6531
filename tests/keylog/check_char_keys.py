#!/usr/bin/env python3
"""`orvantis-probe keylog chars` against what a dropped script's characters
type, written out here a second time: each character goes in as its own
code whatever the calculator's shift state (printable ASCII as itself), a
line feed as the editor's new line without indentation (code 13), a tab as
two blanks; a character beyond ASCII as a calculator code whose charset row
gives back that character; the other controls and the characters the
calculator lacks type nothing.

usage: check_char_keys.py PROBE
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import check, failures  # noqa: E402


def charset_rows():
    """{code: character} of the charset's rows with one code point."""
    rows = {}
    with open(os.path.join(HERE, "..", "..", "tools", "charset", "charset.tsv"), encoding="utf-8") as f:
        for row in f:
            fields = row.split("\t")
            if len(fields) > 1 and fields[0].startswith("0x") and fields[1].startswith("U+") and " " not in fields[1]:
                rows[int(fields[0], 16)] = chr(int(fields[1][2:], 16))
    return rows


ROWS = charset_rows()
expected = {9: [0x20, 0x20], 10: [13]}
for c in range(0x20, 0x7F):
    expected[c] = [c]

r = subprocess.run([sys.argv[1], "keylog", "chars"], capture_output=True, text=True, timeout=60)
check(r.returncode == 0, "keylog chars exits 0 (got %d)" % r.returncode)
got = {}
for line in r.stdout.splitlines():
    head, _, codes = line.partition(":")
    got[int(head, 16)] = [int(w, 16) for w in codes.split()]
for c in range(0x100):
    if c in expected:
        check(got.get(c) == expected[c], "U+%04X types %s (got %s)" % (c, expected[c], got.get(c)))
    elif c >= 0xA0 and chr(c) in ROWS.values():
        codes = got.get(c, [])
        check(len(codes) == 1 and codes[0] >= 0x80 and ROWS.get(codes[0]) == chr(c),
              "U+%04X types one calculator code of its own (got %s)" % (c, codes))
    else:
        check(c not in got, "U+%04X types nothing (got %s)" % (c, got.get(c)))
sys.exit(1 if failures else 0)
