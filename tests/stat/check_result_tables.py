#!/usr/bin/env python3
"""The ANOVA table screen from outside: every value and row head keeps at
least 2 pixels of paper between its ink and each frame line, the selected
cell (drawn inverted) as the others. One-way ANOVA of {1,1,2,2,3,3} and
{5.1,4.9,6.2,6.0,7.1,7.5}: the df, ss and ms columns as first shown, then
ss, ms and F after RIGHT RIGHT RIGHT LEFT. The error row has no F and no p:
its F and P cells stay empty, and with one of them selected nothing shows
below the grid (with the A row's P selected its value does).

usage: check_result_tables.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
BLACK = (0, 0, 0)
GAP = 2  # paper pixels beside every frame line
FACTOR, DEPENDENT = [1, 1, 2, 2, 3, 3], [5.1, 4.9, 6.2, 6.0, 7.1, 7.5]


def lists():
    calls = []
    for n, vals in ((1, FACTOR), (2, DEPENDENT)):
        calls.append("var_list_create 0 %d %d" % (n, len(vals)))
        calls += ["var_list_store_element 0 %d %d R %s" % (n, i + 1, v) for i, v in enumerate(vals)]
    return calls


def shot(folder, keys):
    path = os.path.join(folder, "anova.png")
    r = orvcheck.run([PROBE, "scene", "popup", "msg_set_language 0", *lists(), "stat_run_command 52", "--keys", keys,
                      "--shot", path, "--documents", folder, "--clock", "virtual", "--timeout", "60"], text=True)
    check(r.returncode == 0, "ANOVA ran (%s): %s" % (keys, r.stderr[-300:]))
    return orvcheck.png_rgb_rows(path)


def frame(rows):
    """The frame: x of the vertical lines (black runs longer than two table
    rows) and y of the horizontal ones that start at the first of them."""
    h, w = len(rows), len(rows[0])

    def runs(length, at):
        best = run = 0
        for i in range(length):
            run = run + 1 if at(i) == BLACK else 0
            best = max(best, run)
        return best

    xs = [x for x in range(w) if runs(h, lambda y: rows[y][x]) > 60]
    # the table's own lines start at its first vertical line
    ys = [y for y in range(h) if runs(w, lambda x: rows[y][x]) > 300 and xs and rows[y][xs[0] - 1] != BLACK]
    return xs, ys


def ink_box(rows, left, right, top, bottom):
    """The bounding box of the ink between the given lines (exclusive): ink
    differs from the paper, the colour most of the area shows."""
    area = [(x, y) for y in range(top + 1, bottom) for x in range(left + 1, right)]
    colours = {}
    for x, y in area:
        colours[rows[y][x]] = colours.get(rows[y][x], 0) + 1
    paper = max(colours, key=colours.get)
    ink = [(x, y) for x, y in area if rows[y][x] != paper]
    if not ink:
        return None
    return min(x for x, _ in ink), max(x for x, _ in ink), min(y for _, y in ink), max(y for _, y in ink)


def check_table(rows, what):
    xs, ys = frame(rows)
    check(len(xs) == 4 and len(ys) == 2, "%s: frame lines x %s, y %s" % (what, xs, ys))
    if len(xs) != 4 or len(ys) != 2:
        return
    top, bottom = ys
    # Each table row of 24 pixels: its head left of the frame, its cells.
    for row in range((bottom - top) // 24):
        # rows y0 + 1 to y1, the bottom line not among them
        y0, y1 = top + 24 * row, min(top + 24 * (row + 1) + 1, bottom)
        head = ink_box(rows, -1, xs[0], y0, y1)
        if head:
            check(xs[0] - head[1] > GAP, "%s: row head %d ends %d px before the frame line" %
                  (what, row + 1, xs[0] - head[1] - 1))
        for c in range(3):
            box = ink_box(rows, xs[c], xs[c + 1], y0, y1)
            if not box:
                continue
            gaps = [box[0] - xs[c] - 1, xs[c + 1] - box[1] - 1]
            if row == 0:
                gaps.append(box[2] - top - 1)
            if y1 == bottom:
                gaps.append(bottom - box[3] - 1)
            check(min(gaps) >= GAP, "%s: row %d column %d: paper %s beside the frame" % (what, row + 1, c + 1, gaps))


def below_grid(rows, bottom):
    """Ink between the grid's bottom line and the function-key bar."""
    return ink_box(rows, -1, len(rows[0]), bottom + 1, len(rows) - 24)


def check_error_row(folder):
    for keys, what in (("EXE RIGHT RIGHT RIGHT RIGHT DOWN", "P"), ("EXE RIGHT RIGHT RIGHT RIGHT DOWN LEFT", "F")):
        rows = shot(folder, keys)
        xs, ys = frame(rows)
        check(len(xs) == 4 and len(ys) == 2, "ms F P: frame lines x %s, y %s" % (xs, ys))
        if len(xs) != 4 or len(ys) != 2:
            return
        top, bottom = ys
        for c, name in ((1, "F"), (2, "P")):
            check(ink_box(rows, xs[c], xs[c + 1], top, top + 24) is not None, "the A row shows %s" % name)
            check(ink_box(rows, xs[c], xs[c + 1], top + 24, top + 49) is None, "the ERR row's %s cell is empty" % name)
        check(below_grid(rows, bottom) is None, "nothing below the grid with the ERR row's %s selected" % what)
    rows = shot(folder, "EXE RIGHT RIGHT RIGHT RIGHT")
    xs, ys = frame(rows)
    check(len(ys) == 2 and below_grid(rows, ys[1]) is not None, "the A row's P shown below the grid")


def main():
    with tempfile.TemporaryDirectory(dir=os.environ.get("TMPDIR")) as folder:
        check_table(shot(folder, "EXE"), "df ss ms")
        check_table(shot(folder, "EXE RIGHT RIGHT RIGHT LEFT"), "ss ms F")
        check_error_row(folder)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
