#!/usr/bin/env python3
"""Geometry's messages from outside: every number of every language through
`orvantis-probe geomsg text` (one call a language) against the tables in
tools/messages, and a box under the headless driver; with `frames L...`
instead, every box of those languages' tables inside its frame.

usage: check_geomsg.py ORVANTIS_PROBE TOOLS_MESSAGES_DIR [frames L...]
"""
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, sys.argv[2])
from msgtext import Charset, read_table, text_codes  # noqa: E402
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402

PROBE, TOOLS = sys.argv[1], sys.argv[2]
LINE = re.compile(r'^(-?\d+) cp=(\d+) "(.*)"$')
NUMBERS = [str(n) for n in range(-1, 384)]


def texts(language):
    r = run([PROBE, "geomsg", "text", "--lang", str(language)] + NUMBERS)
    check(r.returncode == 0, "geomsg text --lang %d exits 0" % language)
    out = {}
    for line in r.stdout.decode("utf-8").splitlines():
        m = LINE.match(line)
        if m:
            out[int(m.group(1))] = (int(m.group(2)), m.group(3))
    check(len(out) == len(NUMBERS), "language %d: a line for every number" % language)
    return out


def shown(data, charset):
    """A code-page-0 text as the probe writes it (the charset's characters)."""
    return "".join(charset.rows.get(c, "?") for c in text_codes(data, 0))


def lookups():
    cs = Charset()
    english = read_table(os.path.join(TOOLS, "geometry_english.tsv"), 0, 382, cs)
    got = texts(0)
    for n in range(0, 383):
        want = shown(english[n], cs) if n in english else ""
        check(got[n] == (0, want), "English %d reads %r, not %r" % (n, want, got[n]))
    check(all(got[n][1] == "" for n in range(25, 30)), "25-29 are empty")
    check(got[9][1] == " " * 17 and got[378][1] == "", "the 17-space blank and the empty 378")
    russian = texts(7)
    missing = [n for n in range(2, 382) if english.get(n) and not russian[n][1]]
    check(not missing, "Russian has a text wherever English has one: %s" % missing[:5])
    check(russian[382][1] == "", "Russian ends at 381")
    chinese = texts(5)
    check(chinese[0][0] == 936, "Chinese is in code page 936")
    japanese = texts(8)
    check(japanese[0] == (932, "日本語"), "the Japanese table's name in code page 932")
    none = texts(-1)
    check(all(t == (0, "") for t in none.values()), "no language: every text empty")
    for language, t in ((0, got), (5, chinese), (7, russian), (8, japanese)):
        check(t[383][1] == "" and t[-1][1] == "", "383 and -1 are empty in language %d" % language)


# The boxes of lines 255..323 (first line, count) and whether "Press:[EXIT]"
# follows them, as the editor and the test menu show them.
BOXES = [(255, 6, False), (261, 3, True), (264, 3, True), (267, 3, True), (270, 3, True), (273, 3, True),
         (276, 3, True), (281, 5, False), (286, 4, True), (290, 4, True), (294, 4, True), (298, 4, True),
         (302, 4, True), (306, 4, True), (310, 4, True), (314, 4, True), (318, 5, True)]
POPUP_LEFT, POPUP_RIGHT, WORK_TOP = 27, 357, 24
WHITE = (255, 255, 255)
ESCAPE = re.compile(r"\{[0-9A-F]{2}\}")


# Lines drawn in a fixed number of cells: (first, last, cells). The box
# lines have 17; the operating-system notice is drawn from x 0 across the
# screen's 21.
FIXED_WIDTH_LINES = [(255, 323, 17), (374, 378, 21)]


def box_lines():
    """The fixed-width lines of the one-byte tables fit their cells."""
    for language in range(9):
        t = texts(language)
        for first, last, cells in FIXED_WIDTH_LINES:
            long = [n for n in range(first, last + 1) if t[n][0] == 0 and len(ESCAPE.sub("x", t[n][1])) > cells]
            check(not long, "language %d: lines %d..%d over %d characters: %s" % (language, first, last, cells, long))


def shot_box(env, language, first, count, press_exit, keys):
    """The shot of a box of the lines, open (no keys) or after the keys."""
    lines = ["G:%d" % n for n in range(first, first + count)] + (["F:2"] if press_exit else [])
    shot = os.path.join(env["ORVANTIS_DOCUMENTS"], "box.png")
    r = run([PROBE, "geomsg", "box"] + lines + ["--lang", str(language), "--clock", "virtual", "--timeout", "20",
                                                 "--shot", shot] + (["--keys", keys] if keys else []), env=env)
    check(r.returncode == 0, "box %d in language %d" % (first, language))
    return png_rgb_rows(shot)[WORK_TOP:]


def outside_frame(rows):
    return sum(1 for row in rows for x, c in enumerate(row) if c != WHITE and not POPUP_LEFT <= x <= POPUP_RIGHT)


def frames(languages):
    """Every box of the languages inside its frame while open; the screen
    white again after EXIT."""
    docs = tempfile.mkdtemp(prefix="orv-geomsg-")
    try:
        env = dict(os.environ, ORVANTIS_DOCUMENTS=docs)
        for language in languages:
            for first, count, press_exit in BOXES:
                ink = outside_frame(shot_box(env, language, first, count, press_exit, None))
                check(ink == 0, "language %d box %d: %d pixels outside the frame" % (language, first, ink))
            left = shot_box(env, language, 314, 4, True, "EXIT")
            check(all(c == WHITE for row in left for c in row), "language %d: box 314 leaves nothing" % language)
    finally:
        shutil.rmtree(docs, ignore_errors=True)


def box():
    docs = tempfile.mkdtemp(prefix="orv-geomsg-")
    try:
        env = dict(os.environ, ORVANTIS_DOCUMENTS=docs)
        trace = os.path.join(docs, "t")
        base = ["--clock", "virtual", "--timeout", "20"]
        r = run([PROBE, "geomsg", "box", "G:267", "G:268", "G:269", "F:2", "--keys", "EXE F1 RIGHT",
                 "--trace", trace] + base, env=env)
        check(r.returncode == 0 and b"geo_msg_box -> 30021" in r.stdout, "RIGHT closes the box: %r" % r.stdout)
        drawn = open(trace, encoding="utf-8").read()
        for y, text in ((48, "Too Many"), (72, "     Trace Points"), (120, "   Press:[EXIT]  ")):
            check('y=%d large "%s"' % (y, text) in drawn, "%r at y %d" % (text, y))
        r = run([PROBE, "geomsg", "box", "G:264", "--hold", "1", "--keys", "LEFT RIGHT EXIT"] + base, env=env)
        check(b"geo_msg_box -> 30002" in r.stdout, "held arrows: EXIT closes: %r" % r.stdout)
        r = run([PROBE, "geomsg", "box", "--keys", "EXIT"] + base, env=env)
        check(b"geo_msg_box -> 30004" in r.stdout, "no lines: 30004 at once: %r" % r.stdout)
        r = run([PROBE, "geomsg", "box", "G:x"] + base, env=env)
        check(r.returncode == 2, "a bad line is a bad argument")
    finally:
        shutil.rmtree(docs, ignore_errors=True)


if sys.argv[3:4] == ["frames"]:
    frames([int(a) for a in sys.argv[4:]])
else:
    lookups()
    box_lines()
    box()
sys.exit(1 if failures else 0)
