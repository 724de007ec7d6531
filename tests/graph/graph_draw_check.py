#!/usr/bin/env python3
"""Graph drawing from outside: `orvantis-probe graph` runs of the layer
lines, pens and marks and of whole graphs on the INITIAL window, read back
from screen shots (work row r is shot row r + 24) and layer dumps and held
against models written here.

usage: graph_draw_check.py ORVANTIS-PROBE"""
import concurrent.futures
import decimal
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import png_rgb_rows, sample  # noqa: E402

decimal.getcontext().prec = 15
D = decimal.Decimal
DOCS = tempfile.mkdtemp(prefix="orv_graph_draw_")
WHITE = (255, 255, 255)
BLUE = (0, 0, 248)  # palette colour 1 in the shot


def check(ok, what):
    if not ok:
        raise AssertionError(what)


def graph(probe, *ops, shot=False):
    """The result lines of a run, and the shot's rows when asked. Each run
    has a Documents folder of its own: runs side by side never meet on the
    storage folder's lock."""
    own = tempfile.mkdtemp(dir=DOCS)
    path = os.path.join(own, "shot.png")
    args = [probe, "graph", *ops, "--timeout", "20"] + (["--shot", path] if shot else [])
    env = dict(os.environ, ORVANTIS_DOCUMENTS=own)
    r = subprocess.run(args, capture_output=True, text=True, timeout=60, env=env)
    if r.returncode != 0:
        raise AssertionError("%s exited %d: %s" % (ops, r.returncode, r.stderr))
    rows = png_rgb_rows(path) if shot else None
    shutil.rmtree(own, ignore_errors=True)
    return r.stdout.splitlines(), rows


def results(lines):
    return [l.split(" -> ", 1)[1] for l in lines if " -> " in l]


def work_pixels(rows, colour=None):
    """(column, work row) of the pixels that are not white (or of one colour)."""
    out = set()
    for r in range(192):
        for c, px in enumerate(rows[r + 24]):
            if (px != WHITE) if colour is None else (px == colour):
                out.add((c, r))
    return out


def line_model(c1, r1, c2, r2):
    """The pixels after the start of the integer line: the longer axis is
    major (rows only when strictly longer), the error starts at its length
    and the minor axis steps when the error becomes negative."""
    dc, dr = abs(c2 - c1), abs(r2 - r1)
    sc, sr = (1 if c2 >= c1 else -1), (1 if r2 >= r1 else -1)
    steep = dr > dc
    n, minor = (dr, dc) if steep else (dc, dr)
    e, c, r, out = n, c1, r1, []
    for _ in range(n):
        e -= 2 * minor
        if e < 0:
            e += 2 * n
            if steep:
                c += sc
            else:
                r += sr
        if steep:
            r += sr
        else:
            c += sc
        out.append((c, r))
    return out


def lines(probe):
    rnd = random.Random(20261213)
    cases = []
    for k in range(35):
        c1, c2 = rnd.randint(3, 381), rnd.randint(3, 381)
        r1, r2 = rnd.randint(3, 189), rnd.randint(3, 189)
        cases.append((k >= 30, c1, r1, c2, r2))
    cases[0] = (False, 10, 10, 12, 11)  # a short line with one minor step

    def one(case):
        segment, c1, r1, c2, r2 = case
        op = "graph_draw_segment" if segment else "graph_line_pixels"
        _, rows = graph(probe, "%s layer %d %d %d %d 0 0 1" % (op, c1, r1, c2, r2), shot=True)
        want = set(line_model(c1, r1, c2, r2)) | ({(c1, r1)} if segment else set())
        return case, work_pixels(rows), want

    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        for case, got, want in pool.map(one, sample(cases)):
            check(got == want, "line %s: extra %s missing %s" % (case, sorted(got - want)[:5], sorted(want - got)[:5]))


def block(c, r):
    return {(c + dc, r + dr) for dc in (-1, 0, 1) for dr in (-1, 0, 1)}


def dashes(probe):
    _, rows = graph(probe, "pen_counter 0", "graph_draw_segment layer 100 100 117 100 5 0 1", shot=True)
    want = set().union(*(block(c, 100) for c in list(range(100, 104)) + list(range(109, 113))))
    check(work_pixels(rows) == want, "style 5 dashes")


# The marks as cell maps, row by row ('#' drawn); the cross's lower half
# mirrors its upper half.
RING = ["..#####..", ".##...##.", "##.###.##", "#.##.##.#", "#.#...#.#",
        "#.##.##.#", "##.###.##", ".##...##.", "..#####.."]
CROSS_TOP = ["....#.........#....", "...###.......###...", "..#####.....#####..", ".###.###...###.###.",
             "###...###.###...###", ".###...#####...###.", "..###...###...###..", "...###...#...###...",
             "....###.....###....", ".....###...###....."]
CROSS = CROSS_TOP + CROSS_TOP[-2::-1]
HOLLOW = ["#########", "#########", "##.....##", "##.....##", "##.....##",
          "##.....##", "##.....##", "#########", "#########"]


def as_dump(rows):
    return ["".join("1" if ch == "#" else "F" for ch in row) for row in rows]


def marks(probe):
    ops = ["graph_draw_mark 50 50 layer 0 0 1 3", "graph_draw_mark 150 100 layer 0 0 1 4",
           "graph_draw_mark 5 60 layer 0 0 1 2",
           "dump layer 46 46 9 9", "dump layer 141 91 19 19", "dump layer 1 56 9 9"]
    out, _ = graph(probe, *ops)
    dumps, cur = [], None
    for l in out:
        if l.startswith("dump -> "):
            cur = []
            dumps.append(cur)
        elif cur is not None and l and " -> " not in l:
            cur.append(l)
    check(len(dumps) == 3, "three dumps: %s" % out)
    check(dumps[0] == as_dump(RING), "ring: %s" % dumps[0])
    check(dumps[1] == as_dump(CROSS), "cross: %s" % dumps[1])
    # Columns 1 and 2 lie outside the graph area.
    hollow = [("FF" + row[2:]) for row in as_dump(HOLLOW)]
    check(dumps[2] == hollow, "hollow square at column 5: %s" % dumps[2])


def clipping(probe):
    _, rows = graph(probe, "graph_plot_point layer 382 50 0 0 1", "graph_plot_point layer 50 190 0 0 1",
                    "graph_plot_point layer 190 50 0 0x80 1", shot=True)
    check(work_pixels(rows) == set(), "outside pixels drawn")
    _, rows = graph(probe, "graph_plot_point layer 3 50 0 0xC0 1", shot=True)
    check(work_pixels(rows) == {(195, 50)}, "right-hand graph: %s" % work_pixels(rows))


SETUP_RUN = ["setup 33 1", "vwin_setup 1", "graph_load_display_options", "graph_build_func_table 128",
             "graph_count_graphs", "graph_draw_all"]


def function(text, type_=264):
    return ['graph_func_set_text "%s" 1' % text, "graph_func_set_type 1 %d" % type_, "graph_func_change_flags 1 1 128"]


def reciprocal(probe):
    out, rows = graph(probe, *function("1/X"), *SETUP_RUN, shot=True)
    check(results(out)[-1] == "0", "1/X: %s" % results(out)[-1])
    blue = work_pixels(rows, BLUE)
    check(blue, "1/X drew nothing")
    for c in range(384):
        top = any((c, r) in blue for r in range(3, 11))
        bottom = any((c, r) in blue for r in range(182, 190))
        check(not (top and bottom), "1/X joined across at column %d" % c)


def square(probe):
    cols = list(range(3, 382, 3))
    ops = function("X^<2>") + SETUP_RUN + ["graph_col_to_world_x %d 0" % c for c in cols] + ["screen"]
    out, rows = graph(probe, *ops, shot=True)
    res = results(out)
    n = len(function("")) + len(SETUP_RUN)
    check(res[n - 1] == "0", "X^2: %s" % res[n - 1])
    xs = [value(r.split("value=")[1][:24]) for r in res[n:n + len(cols)]]
    plot = res[-1].split("plot=")[1].split()[0]
    ymin, ydot = value(plot[5 * 24:6 * 24]), value(plot[8 * 24:9 * 24])
    blue = work_pixels(rows, BLUE)
    for c, x in zip(cols, xs):
        y = x * x
        k = ((y - ymin) / ydot + D("0.5")).to_integral_value(rounding=decimal.ROUND_FLOOR)
        row = 189 - int(k)
        if 3 <= row <= 189:
            check((c, row) in blue, "X^2 at column %d: row %d not blue" % (c, row))
    for c in (139, 245):
        check(any((cc, 3) in blue for cc in range(c - 3, c + 4)), "X^2 leaves row 3 near column %d" % c)
    check(all(3 <= c <= 381 and 3 <= r <= 189 for c, r in work_pixels(rows)), "X^2 drawn outside the area")


def value(hex24):
    """A stored real from its 12 bytes in hex."""
    head = int(hex24[:3])
    exp = head % 100 + 100 * ((head // 100) % 5)
    sign = -1 if head >= 500 else 1
    digits = hex24[3:18]
    if int(digits) == 0:
        return D(0)
    return sign * D(int(digits)).scaleb(exp - 100 - 14)


def parametric(probe):
    ops = function("TPara,T", 1033) + ['vwin_store_checked 8 "VWIN" 1 R 40000', 'vwin_store_checked 9 "VWIN" 1 R 1']
    out, rows = graph(probe, *ops, *SETUP_RUN, shot=True)
    check(results(out)[-1] == "0", "40,000 steps: %s" % results(out)[-1])
    check(work_pixels(rows) == set(), "40,000 steps drew")


def main():
    probe = sys.argv[1]
    for step in (lines, dashes, marks, clipping, reciprocal, square, parametric):
        step(probe)
    print("graph drawing: all checks passed")


if __name__ == "__main__":
    main()
