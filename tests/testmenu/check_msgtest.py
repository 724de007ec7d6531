#!/usr/bin/env python3
"""The message-screen test from outside, through `orvantis-probe scene
msgtest`: results and key waits of runs of numbers, the white work area of
numbers outside every range, the key-name pages, the SETUP label rows, the
texts of the error and plain screens, matrix A kept through message 1140,
the red asterisks of numbers without a screen and the last-message runs.

usage: check_msgtest.py ORVANTIS_PROBE
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_decode, run  # noqa: E402

PROBE = sys.argv[1]
STEP = re.compile(r"^msgtest_show_id (-?\d+) -> (\d+) waits=(\d+)$")
TRACE = re.compile(r'^TEXT x=(-?\d+) y=(-?\d+) \S+ "(.*)"$')
WORK = tempfile.mkdtemp(prefix="orv-msgtest-")
count = [0]


def scene(ids, *options):
    """Steps as (id, result, waits), the trace as (x, y, text), other lines."""
    count[0] += 1
    docs = os.path.join(WORK, "d%d" % count[0])
    trace = os.path.join(WORK, "t%d" % count[0])
    args = [PROBE, "scene", "msgtest"] + [str(i) for i in ids] + ["--auto-exit", "1"] + list(options)
    args += ["--clock", "virtual", "--documents", docs, "--trace", trace]
    r = run(args, timeout=60, env=dict(os.environ, ORVANTIS_DOCUMENTS=docs))
    check(r.returncode == 0, "scene msgtest %r exits 0 (%d)" % (ids[:6], r.returncode))
    steps, other = [], []
    for line in r.stdout.decode("utf-8").splitlines():
        m = STEP.match(line)
        if m:
            steps.append(tuple(int(g) for g in m.groups()))
        else:
            other.append(line)
    drawn = []
    for line in open(trace, encoding="utf-8"):
        m = TRACE.match(line.rstrip("\n"))
        if m:
            drawn.append((int(m.group(1)), int(m.group(2)), m.group(3)))
    return steps, drawn, other


def results(steps):
    return [s[1] for s in steps], [s[2] for s in steps]


def one_run():
    """Groups, key names, texts and label rows in one scene: the segments
    follow each other, 1 between two that must not meet."""
    segments = [
        ([67, 68, 69, 66, 68], [1, 0, 0, 1, 1], [1, 0, 0, 1, 1]),
        ([304, 304], [1, 0], [1, 0]),
        ([1], [1], [1]),
        ([304, 305, 304], [1, 1, 1], [1, 1, 1]),
        ([155, 162, 163, 164, 70], [1] * 5, [1] * 5),
        (list(range(821, 873)), [1] + [0] * 51, [8] + [0] * 51),
        ([972, 973, 974, 955, 956], [1, 1, 0, 1, 0], [1, 1, 0, 1, 0]),
    ]
    ids = [i for seg in segments for i in seg[0]]
    steps, drawn, _ = scene(ids)
    check([s[0] for s in steps] == ids, "a step line for every number")
    at = 0
    for seg_ids, want_results, want_waits in segments:
        got = results(steps[at:at + len(seg_ids)])
        check(got == (want_results, want_waits), "%r: results and waits %r" % (seg_ids[:6], got))
        at += len(seg_ids)
    check((0, 24, "TRUE") in drawn and (0, 48, "FALSE") in drawn, "TRUE and FALSE in rows 1 and 2")
    shown = {t.strip() for _, _, t in drawn}
    for want in ("CAN NOT JUDGE", "Matrix", "Row Operation", "Time Out"):
        check(want in shown, "%r drawn" % want)
    # The 955 step is the last one drawn: three rows of "Angle".
    last = drawn[-12:]
    r = run([PROBE, "msg", "get", "--lang", "0", "956", "957", "958"])
    options = re.findall(r'"(.*)"', r.stdout.decode("utf-8"))
    check(len(options) == 3, "the options of Angle: %r" % options)
    for i, option in enumerate(options):
        y = 24 + 24 * i
        check((0, y, "Angle") in last, "Angle at (0, %d)" % y)
        check((216, y, ":") in last, "':' at (216, %d)" % y)
        check((234, y, option) in last, "%r at (234, %d)" % (option, y))


def later_waits():
    """Key waits of the builders from 1203 on, in one scene: the segments
    belong to different groups."""
    segments = [
        ([1219, 1220, 1221], [1, 0, 1]),
        ([1353, 1354, 1355, 1356, 1357], [5, 0, 0, 0, 0]),
        (list(range(1469, 1475)), [1] * 6),
        ([1426], [3]),
        ([1987, 1988], [18, 0]),
        ([2007, 2008, 2009], [1, 0, 0]),
    ]
    ids = [i for seg in segments for i in seg[0]]
    steps = scene(ids)[0]
    check([s[0] for s in steps] == ids, "a step line for every later number")
    at = 0
    for seg_ids, want in segments:
        got = [s[2] for s in steps[at:at + len(seg_ids)]]
        check(got == want, "%r: waits %r" % (seg_ids[:3], got))
        at += len(seg_ids)


def outside():
    shot = os.path.join(WORK, "outside.png")
    steps = scene([0, 2401, 3130, 3150, -1], "--shot", shot)[0]
    check(results(steps) == ([0] * 5, [0] * 5), "outside every range: %r" % (steps,))
    width, height, bpp, rows = png_decode(shot)
    work = rows[24:216]
    white = all(b == 255 for row in work for i, b in enumerate(row) if bpp == 3 or i % 4 != 3)
    check(white, "the work area stays white")


def matrix_kept():
    _, _, other = scene([1140], "--call", "var_mat_create 1 2 2 1", "--call", "var_mat_store_element 1 1 1 R 7 1",
                        "--after", "var_mat_get 1 1 1 1")
    got = [line for line in other if line.startswith("var_mat_get")]
    check(got and got[0].startswith("var_mat_get -> 0 value=1007"), "matrix A keeps its 7: %r" % got)


def asterisks():
    shot = os.path.join(WORK, "stars.png")
    steps, drawn, _ = scene([2259, 2300, 2400], "--shot", shot)
    check(results(steps) == ([1, 1, 1], [1, 1, 1]), "no screen from 2259 on: %r" % (steps,))
    check(sum(1 for d in drawn if d == (0, 24, "***************")) == 3, "fifteen asterisks at (0, 24) each time")
    _, _, bpp, rows = png_decode(shot)
    colours = set()
    for row in rows[24:48]:
        for x in range(0, len(row), bpp):
            colours.add(tuple(row[x:x + 3]))
    colours.discard((255, 255, 255))
    check(colours and all(c[0] > 200 and c[1] < 60 and c[2] < 60 for c in colours),
          "the asterisks are red: %r" % sorted(colours)[:4])


def last_message_runs():
    steps = scene([], "--run", "en", "--run", "de", "--run", "fr", "--run", "fr", "--run", "ru")[0]
    check(len(steps) == 6 + 57 + 49 + 49 + 79, "the five runs take %d steps" % len(steps))
    english, german, french, russian = steps[:6], steps[6:63], steps[63:161], steps[161:]
    check([s[0] for s in english] == [499, 622, 625, 626, 668, 1358], "the English run: %r" % (english,))
    check(all(s[2] >= 1 for s in english), "each English step waits")
    group = [s for s in german if s[0] in (1766, 1767, 1768)]
    check([s[0] for s in group] == [1766, 1767, 1767, 1768, 1768] and [s[2] for s in group] == [1, 0, 0, 0, 0],
          "the refresh question once for 1766-1768: %r" % (group,))
    check(french[49][0] == 37 and french[49][2] >= 1, "the second French run starts with a wait")
    check(len(russian) == 79 and russian[0][0] == 25, "79 Russian steps")


try:
    one_run()
    later_waits()
    outside()
    matrix_kept()
    asterisks()
    last_message_runs()
finally:
    shutil.rmtree(WORK, ignore_errors=True)
sys.exit(1 if failures else 0)
