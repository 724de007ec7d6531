#!/usr/bin/env python3
"""The trace over a Pie chart on the graph screen (`scene sgraph 5`, key
30210): after each key the selected row of the value list is white on
black and the others are not, every shown row keeps its text and swatch,
the scroll marks follow the first shown row, the circle stays whole and the
cursor sits where the selected sector ends. The pixels of `--shot` against
a model of the list's selection. One part a test.

usage: check_sgraph_pie_trace.py ORVANTIS-PROBE PART
"""
import math
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_pietrace_")
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
ROWS_SHOWN = 9
ELEVEN = [3, 5, 2, 7, 1, 4, 6, 2, 8, 3, 1]
FIVE = [1, 1, 1, 1, 4]
# Screen pixels: the graph area starts at screen row 24.
CIRCLE = ((291, 48), (291, 204), (213, 126), (369, 126))
CENTRE, RADIUS = (291, 126), 78


def shot(name, data, keys):
    """The screen after the keys, as rows of (r, g, b)."""
    docs = os.path.join(TMP, name + "_docs")
    os.makedirs(docs, exist_ok=True)
    path = os.path.join(TMP, name + ".png")
    cmd = [PROBE, "scene", "sgraph", "5", "--lang", "0", "--slot", "1=1,30,1,2,0",
           "--list", "1=" + ",".join(map(str, data)), "--documents", docs, "--clock", "virtual",
           "--timeout", "60", "--shot", path]
    if keys:
        cmd += ["--keys", keys]
    r = orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": scene ran: " + r.stderr[-300:])
    return png_rgb_rows(path) if os.path.exists(path) else None


def shots(cases):
    """Every (name, data, keys) case in a few probe runs at a time."""
    with ThreadPoolExecutor(max_workers=3) as pool:
        return dict(zip([c[0] for c in cases], pool.map(lambda c: shot(*c), cases)))


def selection(n, keys):
    """The model of the list: (selected row, first shown row) after the
    trace keys; LEFT moves as UP, RIGHT as DOWN."""
    s = f = 1
    for key in keys.split():
        if key in ("DOWN", "RIGHT"):
            if s == n:
                s = f = 1
            else:
                s += 1
            f = max(f, s - (ROWS_SHOWN - 1))
        elif key in ("UP", "LEFT"):
            if s == 1:
                s, f = n, max(1, n - (ROWS_SHOWN - 1))
            else:
                s -= 1
            f = min(f, s)
    return s, f


def share(rows, x0, x1, y0, y1, test):
    pixels = [rows[y][x] for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]
    return sum(1 for p in pixels if test(p)) / len(pixels)


def band(k):
    """Screen rows +1..+16 of list row k."""
    return 28 + 21 * k, 43 + 21 * k


def rightmost(rows, k, x0, x1, test):
    y0, y1 = band(k)
    xs = [x for x in range(x0, x1 + 1) for y in range(y0, y1 + 1) if test(rows[y][x])]
    return max(xs) if xs else None


def edge(values, s):
    a = math.radians(360 * sum(values[:s]) / sum(values) - 90)
    return CENTRE[0] + round(RADIUS * math.cos(a)), CENTRE[1] + round(RADIUS * math.sin(a))


def check_list(name, rows, n, selected, first, plain=None, values=None):
    """The value list, the marks and the circle; with `plain` (the untraced
    screen) also the cursor at the end of the selected sector."""
    for k in range(min(ROWS_SHOWN, n - first + 1)):
        y0, y1 = band(k)
        field = share(rows, 39, 182, y0, y1, lambda p: p == BLACK)
        label = share(rows, 15, 38, y0, y1, lambda p: p == BLACK)
        where = "%s: row %d" % (name, k)
        if first + k == selected:
            check(field >= 0.75 and label >= 0.60, "%s reversed: field %.2f label %.2f" % (where, field, label))
            end = rightmost(rows, k, 39, 170, lambda p: p == WHITE)
            check(end is not None and 164 <= end <= 168, "%s: its white value ends at %s" % (where, end))
        else:
            check(field <= 0.25 and label <= 0.25, "%s not reversed: field %.2f label %.2f" % (where, field, label))
            end = rightmost(rows, k, 39, 170, lambda p: p != WHITE)
            check(end is not None and 165 <= end <= 168, "%s: its value's ink ends at %s" % (where, end))
            check(rightmost(rows, k, 15, 38, lambda p: p != WHITE) is not None, "%s: its label is drawn" % where)
        swatch = share(rows, 3, 12, 29 + 21 * k, 39 + 21 * k, lambda p: p != WHITE)
        check(swatch >= 0.40, "%s: swatch %.2f coloured" % (where, swatch))
        lit = first + k == selected
        mark = share(rows, 171, 182, y0, y1, lambda p: p != (BLACK if lit else WHITE))
        want = (k == ROWS_SHOWN - 1 and first + k < n) or (k == 0 and first > 1)
        check((mark > 0) == want, "%s: scroll mark %s (%.2f)" % (where, "shown" if want else "absent", mark))
    for x, y in CIRCLE:
        near = any(rows[y + dy][x + dx] == BLACK for dx in range(-2, 3) for dy in range(-2, 3))
        check(near, "%s: the circle passes (%d, %d)" % (name, x, y))
    if plain is not None:
        cx, cy = edge(values, selected)
        changed = sum(1 for y in range(cy - 10, cy + 11) for x in range(cx - 10, cx + 11)
                      if 0 <= y < 216 and 0 <= x < 384 and rows[y][x] != plain[y][x])
        check(changed >= 30, "%s: the cursor at (%d, %d): %d pixels changed" % (name, cx, cy, changed))


def eleven():
    """Eleven sectors: the selection walked down, up, round both ends, and
    scrolled; leaving the trace leaves no row reversed."""
    moves = ["", "DOWN DOWN", "UP", "LEFT", " ".join(["RIGHT"] * 9), "UP DOWN"]
    cases = [("plain", ELEVEN, None), ("left", ELEVEN, "CODE:30210 DOWN CODE:30210")]
    cases += [("keys%d" % i, ELEVEN, ("CODE:30210 " + m).strip()) for i, m in enumerate(moves)]
    got = shots(cases)
    plain = got["plain"]
    check(plain is not None, "the untraced screen")
    for i, m in enumerate(moves):
        rows = got["keys%d" % i]
        if rows is None or plain is None:
            continue
        s, f = selection(len(ELEVEN), m)
        check_list("%r" % m, rows, len(ELEVEN), s, f, plain, ELEVEN)
    if got["left"] is not None:
        check_list("left", got["left"], len(ELEVEN), 0, 1)


def five():
    """Five sectors: UP from the first selects the last; the data display
    (31066) traced the same way."""
    got = shots([("plain5", FIVE, None), ("up5", FIVE, "CODE:30210 UP"),
                 ("data_plain", FIVE, "CODE:31066"), ("data_down", FIVE, "CODE:31066 CODE:30210 DOWN")])
    if got["plain5"] is not None and got["up5"] is not None:
        check_list("UP of five", got["up5"], 5, 5, 1, got["plain5"], FIVE)
    if got["data_plain"] is not None and got["data_down"] is not None:
        check_list("data DOWN", got["data_down"], 5, 2, 1, got["data_plain"], FIVE)


PARTS = {"eleven": eleven, "five": five}

if __name__ == "__main__":
    PARTS[PART]()
    sys.exit(1 if failures else 0)
