#!/usr/bin/env python3
"""Translations fit the places they are drawn in, on the screens themselves
in every language: the V-Window's title whole within the line, the
brightness bar's "Dark" left of its arrow, and no visible text of the link
and cell format screens past the screen's edge.

usage: check_placed_screens.py PROBE
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, finish, run, sample  # noqa: E402

PROBE = sys.argv[1]
TEXT = re.compile(r'^TEXT x=(-?\d+) y=(-?\d+) (\S+) "(.*)"$')
SCREEN_WIDTH, CELL, GB_CELL = 384, 18, 24
LEFT_ARROW = "\u25c4"
MSGTEST = [1930, 554, 1145, 2031, 2036]  # brightness, link setup, capture mode, cell formats


def width(font, text):
    return sum(GB_CELL if font.startswith("cp") and ord(c) > 0x7F else CELL for c in text)


def records(args, docs):
    """The trace of a probe scene as (x, y, font, visible text)."""
    trace = os.path.join(docs, "trace.txt")
    r = run([PROBE, "scene"] + args + ["--documents", docs, "--clock", "virtual", "--timeout", "60",
                                       "--trace", trace])
    check(r.returncode == 0, "%s: exit %d" % (args, r.returncode))
    out = []
    for line in open(trace, encoding="utf-8"):
        m = TEXT.match(line.rstrip("\n"))
        if m:
            out.append((int(m.group(1)), int(m.group(2)), m.group(3), m.group(4).rstrip()))
    os.remove(trace)
    return out


with tempfile.TemporaryDirectory() as tmp:
    for language in sample(range(8), share=3):
        docs = os.path.join(tmp, "d%d" % language)
        # The V-Window: its title on the top line, whole.
        title = [r for r in records(["ledit", "--lang", str(language), "--keys", "SHIFT F3"], docs) if r[1] == 24]
        check(title, "language %d: the V-Window draws a title" % language)
        for x, _, font, text in title[-1:]:
            check(x + width(font, text) <= SCREEN_WIDTH - 6,
                  "language %d: the V-Window's title %r passes x 377" % (language, text))
        # The message screens: nothing visible past the edge; "Dark" before its arrow.
        drawn = records(["msgtest"] + [str(n) for n in MSGTEST] + ["--auto-exit", "1", "--lang", str(language)], docs)
        for x, y, font, text in drawn:
            check(x + width(font, text) <= SCREEN_WIDTH, "language %d: %r at x %d passes the edge" % (language, text, x))
        arrows = [i for i, r in enumerate(drawn) if r[3] == LEFT_ARROW]
        check(arrows, "language %d: the brightness bar's arrow" % language)
        for i in arrows:
            ax, ay = drawn[i][:2]
            label = [r for r in drawn[:i] if r[1] == ay and r[0] == 0][-1:]
            for _, _, font, text in label:
                check(width(font, text) <= ax, "language %d: %r runs under the arrow at x %d" % (language, text, ax))
finish()
