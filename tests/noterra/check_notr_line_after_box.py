#!/usr/bin/env python3
"""A calculation line after an error or Break box: once EXIT closes the box,
the screen is the one the line showed before EXE, or, when the box moved
the cursor to the error position, the one the same line shows with the
cursor moved there by keys. A line wider than the view keeps its scroll
and its scroll mark; nothing of the document's drawing is left beside it.

usage: check_notr_line_after_box.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_notr_box_")

# Key runs of the lines.
SOLVEN = "OPTN F4 F5 EXIT EXIT"  # SolveN( from the OPTN menu, the menu closed
TAIL = "SUB 0 DOT 9 COMMA XTHETAT COMMA NEG 1 EXP 5 0 COMMA 1 EXP 5 0 RPAR"
# SolveN( typed, then EXIT on the line that was empty when the editor took
# it empties it: the line is the tail alone, 360 pixels wide.
EMPTIED = "OPTN F4 F5 OPTN F6 F4 F3 LPAR XTHETAT RPAR EXIT EXIT EXIT " + TAIL
LONG_SOLVEN = SOLVEN + " LPAR XTHETAT RPAR " + TAIL
SUMS = " ".join(["1 2 3 4 5 6 7 8 9 ADD"] * 3) + " 1"


def left(n):
    return " ".join(["LEFT"] * n)


# name, the line's keys, what runs it, the keys that put the cursor where the
# box leaves it ("" when it stays), options of the run. The tail's tokens:
# - 0 . 9 , x , − 1 ×10 5 0 , 1 ×10 5 0 ) (18).
CASES = [
    # AC pressed with EXE: the first break poll stops the line before its
    # second token, and the cursor goes to its start.
    ("emptied line, Break at once", EMPTIED, "EXE POST:AC", left(18), ()),
    ("emptied line, Syntax ERROR", EMPTIED, "EXE", left(14), ()),
    ("long SolveN, Break in the search", LONG_SOLVEN, "EXE", left(1), ("--break-at-poll", "50")),
    ("long SolveN, Break at once", LONG_SOLVEN, "EXE POST:AC", left(22), ()),
    ("long sum, Syntax ERROR at its end", "%s ADD" % SUMS, "EXE", "", ()),
    ("long sum, Syntax ERROR inside", "%s ADD MUL 1" % SUMS, "EXE", left(2), ()),
    ("long sum, Math ERROR", "%s EXP 9 9 SQUARE" % SUMS, "EXE", "", ()),
    ("two-row line, Syntax ERROR", "%s ADD FRAC 1 DOWN 2 RIGHT ADD" % SUMS, "EXE", "", ()),
    ("line under a result, Syntax ERROR", "1 ADD 2 EXE %s ADD" % SUMS, "EXE", "", ()),
    ("long sum, Dimension ERROR",
     "%s ADD SHIFT MUL 1 COMMA 2 SHIFT DIV ADD SHIFT MUL 1 SHIFT DIV" % SUMS, "EXE", "", ()),
]


def shot(name, keys, options=()):
    base = tempfile.mkdtemp(dir=TMP)
    path = os.path.join(base, "shot.png")
    r = orvcheck.run([PROBE, "scene", "notes", *options, "--documents", os.path.join(base, "D"), "--clock", "virtual",
                      "--timeout", "30", "--shot", path, "--trace", os.path.join(base, "trace"), "--keys",
                      "CODE:6 " + keys], text=True)
    check(r.returncode == 0, "%s: notes ran: %s" % (name, r.stderr[-300:]))
    try:
        with open(os.path.join(base, "trace"), encoding="utf-8", errors="replace") as f:
            boxes = [line for line in f if "ERROR" in line or "Break" in line]
        return orvcheck.read_png(path)[2], boxes
    except OSError:
        return None, []


def first_difference(a, b):
    for y, (ra, rb) in enumerate(zip(a, b)):
        for x in range(len(ra) // 3):
            if ra[3 * x:3 * x + 3] != rb[3 * x:3 * x + 3]:
                return x, y
    return None


def main():
    for name, line, run, cursor, options in CASES:
        before, _ = shot(name, (line + " " + cursor).strip())
        after, boxes = shot(name, "%s %s EXIT" % (line, run), options)
        check(len(boxes) == 1, "%s: one box: %s" % (name, boxes))
        if before is None or after is None:
            continue
        check(before == after, "%s: the screen after EXIT differs at %s" % (name, first_difference(before, after)))
    orvcheck.finish()


if __name__ == "__main__":
    main()
