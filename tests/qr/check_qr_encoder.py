#!/usr/bin/env python3
"""Our QR encoder against python3-segno: for each text the segments the
length rules choose, the whole symbol (codewords, placement, format and
version information) at the printed mask, and the mask's penalty being the
lowest, ties to the lower mask.

usage: check_qr_encoder.py ORVANTIS-PROBE
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import check, failures  # noqa: E402
from qr_reference import penalty, probe_qr, query, segno_rows  # noqa: E402

PROBE = sys.argv[1]
KANJI = "{8A}{BF}"  # one Shift JIS Kanji pair

# (text in the probe's {XX} notation, the segments expected)
CASES = [
    (query("X00", "+K-7F40211"), "byte:45 numeric:11 alnum:31"),
    # in byte mode: 6 digits, 11 letters, 9 Kanji open their own segment
    ("a12345b", "byte:7"),
    ("a123456b", "byte:1 numeric:6 byte:1"),
    ("aABCDEFGHIJ", "byte:11"),
    ("aABCDEFGHIJK", "byte:1 alnum:11"),
    ("a" + KANJI * 8, "byte:17"),
    ("a" + KANJI * 9, "byte:1 kanji:9"),
    # at the start
    ("ABCDEa", "byte:6"),
    ("ABCDEFa", "alnum:6 byte:1"),
    ("123a", "byte:4"),
    ("1234a", "numeric:4 byte:1"),
    ("123456A", "alnum:7"),
    ("1234567A", "numeric:7 alnum:1"),
    (KANJI + "a", "kanji:1 byte:1"),
    # in alphanumeric mode: 13 digits; in numeric mode every other class
    ("A" + "1" * 12, "alnum:13"),
    ("A" + "1" * 13, "alnum:1 numeric:13"),
    ("123456789a", "numeric:9 byte:1"),
    ("1234567A" + KANJI, "numeric:7 alnum:1 kanji:1"),
    # the capacity of version 8-L in bytes: 192
    ("a" * 192, "byte:192"),
]


def text_bytes(t):
    out, i = bytearray(), 0
    while i < len(t):
        if t[i] == "{":
            out.append(int(t[i + 1:i + 3], 16))
            i += 4
        else:
            out.append(ord(t[i]))
            i += 1
    return bytes(out)


for text, expected in CASES:
    side, segments, mask, rows = probe_qr(PROBE, text)
    got = " ".join("%s:%d" % s for s in segments)
    check(side == 49, "%r: qr -> %d" % (text, side))
    check(got == expected, "%r: segments %s, expected %s" % (text, got, expected))
    if side != 49:
        continue
    data = text_bytes(text)
    check(rows == segno_rows(data, segments, mask), "%r: the symbol differs from segno's at mask %d" % (text, mask))
    scores = [penalty(segno_rows(data, segments, m)) for m in range(8)]
    check(mask == scores.index(min(scores)), "%r: mask %d, penalties %s" % (text, mask, scores))

for text in ["a" * 193, "1" * 466]:
    side = probe_qr(PROBE, text)[0]
    check(side == 0, "%d bytes that do not fit: qr -> %d" % (len(text), side))

if failures:
    sys.exit(1)
print("qr encoder: %d texts agree with segno" % len(CASES))
