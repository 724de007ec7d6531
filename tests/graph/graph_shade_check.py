#!/usr/bin/env python3
"""Inequality shading and the simultaneous drawing from outside:
`orvantis-probe graph` drawing runs on the INITIAL window without grid,
axes, names or label, read back from screen shots (work row r is shot row
r + 24). On that window Y = X runs through row 288 - c and Y = -X through
row c - 96 (1/30 per pixel); pixels within 2 rows of a line are not held
against the model.

usage: graph_shade_check.py ORVANTIS-PROBE"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_rgb_rows  # noqa: E402

DOCS = tempfile.mkdtemp(prefix="orv_graph_shade_")
WHITE = (255, 255, 255)
BLUE = (0, 0, 248)
Y_GREATER, Y_LESS = 408, 392
PLAIN = ["setup 28 1", "setup 29 1", "setup 30 1", "setup 33 1"]
RUN = ["vwin_setup 1", "graph_load_display_options", "graph_build_func_table 128", "graph_draw_screen",
       "graph_draw_run"]


def check(ok, what):
    if not ok:
        raise AssertionError(what)


def shot(probe, ops):
    """The shot's rows of a run; each run has a Documents folder of its own."""
    own = tempfile.mkdtemp(dir=DOCS)
    path = os.path.join(own, "shot.png")
    env = dict(os.environ, ORVANTIS_DOCUMENTS=own)
    r = subprocess.run([probe, "graph", *ops, "--timeout", "20", "--shot", path], capture_output=True, text=True,
                       timeout=60, env=env)
    if r.returncode != 0:
        raise AssertionError("%s exited %d: %s" % (ops, r.returncode, r.stderr))
    results = [l.split(" -> ", 1)[1] for l in r.stdout.splitlines() if " -> " in l]
    check(results[-1] == "0", "drawing run: %s" % results[-1])
    rows = png_rgb_rows(path)
    shutil.rmtree(own, ignore_errors=True)
    return rows


def function(n, text, type_, style=None):
    ops = ['graph_func_set_text "%s" %d' % (text, n), "graph_func_set_type %d %d" % (n, type_),
           "graph_func_change_flags %d 1 128" % n]
    return ops + (["graph_func_set_style %d %d 1" % (n, style)] if style else [])


def held_to(rows, lines, inside, what):
    """Every pixel at least 3 rows from each line: the blue checker of odd
    column + row where inside(c, r), white elsewhere."""
    for r in range(3, 190):
        for c in range(3, 382):
            if any(abs(r - line(c)) < 3 for line in lines):
                continue
            px = rows[r + 24][c]
            want = BLUE if inside(c, r) and (c + r) % 2 == 1 else WHITE
            check(px == want, "%s: pixel (%d, %d) is %s, not %s" % (what, c, r, px, want))


def rising(c):
    return 288 - c


def falling(c):
    return c - 96


def union_one(probe):
    rows = shot(probe, PLAIN + ["setup 93 1"] + function(1, "X", Y_GREATER) + RUN)
    held_to(rows, [rising], lambda c, r: r < rising(c), "Y>X in union")
    # Left of column 99 the line lies below the area: whole columns shaded.
    for c in range(3, 96):
        check(all(rows[r + 24][c] == (BLUE if (c + r) % 2 else WHITE) for r in range(3, 190)),
              "column %d not shaded whole" % c)


def intersection_two(probe):
    ops = PLAIN + ["setup 93 0"] + function(1, "X", Y_GREATER) + function(2, "(-)X", Y_LESS) + RUN
    held_to(shot(probe, ops), [rising, falling], lambda c, r: falling(c) < r < rising(c), "Y>X and Y<-X")


def intersection_three(probe):
    ops = (PLAIN + ["setup 93 0"] + function(1, "X", Y_GREATER) + function(2, "(-)X", Y_LESS) +
           function(3, "2", Y_GREATER) + RUN)
    held_to(shot(probe, ops), [rising, falling, lambda c: 36], lambda c, r: falling(c) < r < min(rising(c), 36),
            "Y>X, Y<-X and Y>2")


def simultaneous_equals_sequential(probe, style):
    graphs = function(1, "X^<2>+1", 264, style) + function(2, "(-)X^<2>-1", 264, style)
    shots = [shot(probe, PLAIN + ["setup 35 %d" % simul] + graphs + RUN) for simul in (0, 1)]
    check(shots[0] == shots[1], "style %d: simultaneous and sequential drawings differ" % style)
    check(any(px != WHITE for row in shots[0][24:216] for px in row), "style %d drew nothing" % style)


def main():
    probe = sys.argv[1]
    steps = [lambda: union_one(probe), lambda: intersection_two(probe), lambda: intersection_three(probe),
             lambda: simultaneous_equals_sequential(probe, 2), lambda: simultaneous_equals_sequential(probe, 5)]
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            for f in [pool.submit(s) for s in steps]:
                f.result()
    finally:
        shutil.rmtree(DOCS, ignore_errors=True)
    print("graph shading: all checks passed")


if __name__ == "__main__":
    main()
