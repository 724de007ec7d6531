#!/usr/bin/env python3
"""`orvantis-probe face hit` at the corners of the keys listed by
`orvantis-probe face`: a key's right and bottom edges (left + width,
top + height) belong to it, one pixel further does not, and the first part
in the order 1 to 50 wins.

usage: check_face_hit.py PROBE
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
listing = subprocess.run([PROBE, "face"], capture_output=True, text=True, timeout=60).stdout.split("\n")
parts = {0: [], 1: []}
for line in listing:
    w = line.split()
    if w and w[0] == "PART":
        face, part, x, y, width, height, code = int(w[1]), int(w[2]), int(w[5]), int(w[6]), int(w[7]), int(w[8]), int(w[9], 16)
        parts[face].append((part, x, y, x + width, y + height, code >> 4, code & 15))


def expected(face, px, py):
    for part, left, top, right, bottom, column, row in parts[face]:
        if left <= px <= right and top <= py <= bottom:
            return "PART %d %d %d" % (part, column, row)
    return "none"


def hits(face, points):
    """The probe's answers for many points of one face, in one call."""
    lines = "".join("%d %d\n" % p for p in points)
    out = subprocess.run([PROBE, "face", "hit", str(face), "-"], input=lines, capture_output=True, text=True,
                         timeout=60).stdout.splitlines()
    check(len(out) == len(points), "face %d: %d answers to %d points" % (face, len(out), len(points)))
    return dict(zip(points, out))


check(len(parts[1]) == 50 and len(parts[0]) == 50, "the listing has 50 parts per face")
for face in (1, 0):
    points = []
    for part, left, top, right, bottom, column, row in parts[face]:
        points += [(left, top), (right, bottom), (right + 1, bottom), (left - 1, top)]
    got = hits(face, points)
    for part, left, top, right, bottom, column, row in parts[face]:
        if face == 1 and part in (1, 11, 31):
            check(got[(right, bottom)] == "PART %d %d %d" % (part, column, row),
                  "face 1 part %d's corner: %s" % (part, got[(right, bottom)]))
            beyond = got[(right + 1, bottom)]
            check(not beyond.startswith("PART %d " % part), "face 1 part %d, one further: %s" % (part, beyond))
        for px, py in ((left, top), (right, bottom), (right + 1, bottom), (left - 1, top)):
            check(got[(px, py)] == expected(face, px, py), "face %d (%d, %d): %s, expected %s" % (
                face, px, py, got[(px, py)], expected(face, px, py)))
# Several points in one call answer in order.
check(subprocess.run([PROBE, "face", "hit", "1", "-5", "-5", "-5", "-5"], capture_output=True, text=True,
                     timeout=60).stdout == "none\nnone\n", "two points, two answers")
for bad in (["2", "1", "1"], ["1", "x", "1"], ["1", "1"], ["1", "1", "2", "3"]):
    r = subprocess.run([PROBE, "face", "hit"] + bad, capture_output=True, timeout=60)
    check(r.returncode == 2, "face hit %s: exit 2" % bad)
sys.exit(1 if failures else 0)
