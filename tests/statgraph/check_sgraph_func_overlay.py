#!/usr/bin/env python3
"""Graph functions drawn over the statistical graphs (`scene sgraph`, the
functions drawn from the list with F6): they stay after every redraw of the
graph screen, in their own colours, and FORMAT's choice walks from the
StatGraphs over the functions and back. Lines are checked against the model
of Y = aX + b in the view window that "VWIN" holds after the same keys.
One part a test.

usage: check_sgraph_func_overlay.py ORVANTIS-PROBE PART
"""
import os
import re
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, png_rgb_rows, stored_real  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_sgfuncs_")
TEXT = re.compile(r'TEXT x=(-?\d+) y=(-?\d+) \S+ "(.*)"$')
SCATTER = ["--slot", "1=1,1,1,2,0", "--list", "1=1,2,3", "--list", "2=4,1,9"]
Y1 = "F2 2 XTHETAT ADD 1 EXE DOWN F6"
Y12 = "F2 2 XTHETAT ADD 1 EXE DOWN NEG XTHETAT ADD 8 EXE DOWN F6"
LINES = {"Y1": (2, 1), "Y2": (-1, 8)}
BLUE, RED, GREEN, BLACK = (0, 0, 248), (248, 0, 0), (0, 252, 0), (0, 0, 0)
# "VWIN" values: Xmin, Xdot, Ymin, Ymax.
WINDOW = (0, 3, 4, 5)


def run(name, keys, ops=(), command="5", extra=(), shot=True):
    """One scene run: its output, the traced (x, y, text) and the shot."""
    docs = os.path.join(TMP, name + "_docs")
    os.makedirs(docs, exist_ok=True)
    trace, png = (os.path.join(TMP, name + ext) for ext in (".trace", ".png"))
    cmd = [PROBE, "scene", "sgraph", command] + list(ops) + ["--lang", "0"] + SCATTER + list(extra) + [
        "--documents", docs, "--clock", "virtual", "--timeout", "60", "--trace", trace]
    if shot:
        cmd += ["--shot", png]
    if keys:
        cmd += ["--keys", keys]
    r = orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": scene ran: " + r.stderr[-300:])
    seen = []
    if os.path.exists(trace):
        for line in open(trace, encoding="utf-8"):
            m = TEXT.match(line.rstrip("\n"))
            if m:
                seen.append((int(m.group(1)), int(m.group(2)), m.group(3)))
    rows = png_rgb_rows(png) if shot and os.path.exists(png) else None
    return r.stdout, seen, rows


def many(cases):
    """Every (name, args...) case of run, a few probe runs at a time."""
    with ThreadPoolExecutor(max_workers=3) as pool:
        return dict(zip([c[0] for c in cases], pool.map(lambda c: run(*c), cases)))


def window_ops():
    return ['vwin_read_value "VWIN" %d 1' % i for i in WINDOW]


def window_of(out):
    """Xmin, Xdot, Ymin, Ymax read back by the scene's calls."""
    got = re.findall(r"vwin_read_value -> 0 real=([0-9a-f]{24})", out)
    check(len(got) == 4, "the window read back: " + out[-300:])
    return [stored_real(v) for v in got] if len(got) == 4 else None


def met(rows, window, line, colour):
    """The share of the model's columns (inside rows 3-189) that a pixel of
    the colour meets within 2.5 rows."""
    xmin, xdot, ymin, ymax = window
    a, b = line
    ydot = (ymax - ymin) / 186
    inside = hit = 0
    for c in range(3, 382):
        row = 189 - (a * (xmin + (c - 3) * xdot) + b - ymin) / ydot
        if not 3 <= row <= 189:
            continue
        inside += 1
        low, high = int((row - Decimal("2.5")).to_integral_value(rounding="ROUND_CEILING")), \
            int((row + Decimal("2.5")).to_integral_value(rounding="ROUND_FLOOR"))
        if any(0 <= 24 + r < 216 and rows[24 + r][c] == colour for r in range(low, high + 1)):
            hit += 1
    return hit / inside if inside else 0.0


def lines_kept(moves, same_window=(), coloured=()):
    """Y1 and Y2 in their colours after each key sequence: `moves` change
    the view window (read back after each), the others keep the first
    move's; `coloured` cases give the colours of Y1 and Y2."""
    cases = [("move%d" % i, (Y12 + " " + k).strip()) for i, k in enumerate(moves)]
    cases += [("window%d" % i, " ".join(w for w in (Y12, k, "EXIT") if w), window_ops(), "5", (), False)
              for i, k in enumerate(moves)]
    cases += [("same%d" % i, Y12 + " " + k) for i, k in enumerate(same_window)]
    cases += [("format%d" % i, Y12 + " " + k) for i, (k, _, _) in enumerate(coloured)]
    got = many(cases)
    windows = {i: window_of(got["window%d" % i][0]) for i in range(len(moves))}
    shots = [("move%d" % i, moves[i], windows[i], BLUE, RED) for i in range(len(moves))]
    shots += [("same%d" % i, k, windows[0], BLUE, RED) for i, k in enumerate(same_window)]
    shots += [("format%d" % i, k, windows[0], y1, y2) for i, (k, y1, y2) in enumerate(coloured)]
    for name, keys, window, y1, y2 in shots:
        rows = got[name][2]
        if rows is None or window is None:
            check(False, "%s: no shot or window" % keys)
            continue
        for fn, colour in (("Y1", y1), ("Y2", y2)):
            share = met(rows, window, LINES[fn], colour)
            check(share >= 0.95, "after %r %s meets %.3f of its columns in %s" % (keys, fn, share, colour))


def scroll_zoom():
    """Y1 and Y2 kept by scrolling and zooming, against the moved window."""
    lines_kept(["", "RIGHT", "LEFT", "UP", "DOWN", "ADD", "SUB"])


def redraws():
    """Y1 and Y2 kept by Cls, clearing the background and FORMAT (cancelled,
    of StatGraph1, or of a function, which takes its new colour)."""
    lines_kept([""], ["CODE:30220", "CODE:31082", "CODE:30101 EXE 3", "CODE:30101 DOWN EXE AC"],
               [("CODE:30101 DOWN EXE 2 5 EXIT", GREEN, RED), ("CODE:30101 DOWN DOWN EXE 2 5 EXIT", BLUE, GREEN)])


def bad_input():
    """Slot 4 on with every function deselected: a redraw draws the marks
    and reports nothing."""
    got = many([("none", "F2 2 XTHETAT ADD 1 EXE F1 F6 RIGHT"), ("marks", "RIGHT")])
    _, seen, rows = got["none"]
    _, _, marks = got["marks"]
    check(not any("ERROR" in t or "No item" in t for _, _, t in seen), "no error text: %s" % seen[-4:])
    check(rows is not None and marks is not None and rows[24:] == marks[24:],
          "the graph area as without functions")


def names(seen):
    """The last name at the top left, and whether the style popup opened."""
    top = [t for x, y, t in seen if (x, y) == (0, 24)]
    return (top[-1] if top else None), any("Line Style" in t for _, _, t in seen)


def walk(cases):
    """Each (what, keys, command, extra, name) case: the last name at the
    top left is `name` and no style popup opened."""
    got = many([("walk%d" % i, keys, (), command, extra, False) for i, (_, keys, command, extra, _) in
                enumerate(cases)])
    for i, (what, _, _, _, want) in enumerate(cases):
        top, popup = names(got["walk%d" % i][1])
        check(top is not None and top.startswith(want) and not popup,
              "%s names %s, no popup: %s %s" % (what, want, top, popup))


def choice():
    """FORMAT's choice over StatGraph1 and one or two functions: DOWN and UP
    walk over them in a ring; nothing is formatted before EXE."""
    walks = [(Y1, "", "StatGraph1"), (Y1, "DOWN", "Y1"), (Y1, "DOWN DOWN", "StatGraph1"), (Y1, "UP", "Y1"),
             (Y1, "UP UP", "StatGraph1"),
             (Y12, "DOWN", "Y1"), (Y12, "DOWN DOWN", "Y2"), (Y12, "DOWN DOWN DOWN", "StatGraph1"),
             (Y12, "DOWN DOWN DOWN DOWN", "Y1"), (Y12, "UP", "Y2"), (Y12, "UP UP", "Y1"),
             (Y12, "UP UP UP", "StatGraph1"), (Y12, "DOWN UP", "StatGraph1")]
    walk([("%s, CODE:30101 %s" % ("Y1" if f == Y1 else "Y1, Y2", k), (f + " CODE:30101 " + k).strip(), "5", (), want)
          for f, k, want in walks])


def choice_three():
    """FORMAT's choice over StatGraph1, StatGraph3 and Y1; with Y1 = {1,2}X,
    a list-valued function FORMAT does not take, the walk passes slot 4."""
    three = ["--slot", "3=1,1,3,4,0", "--list", "3=1,2,3,4", "--list", "4=2,3,5,8", "--flag", "1"]
    listed = three + ["--keys", "F2", "--type", "{1,2}"]
    walks = [("DOWN", "StatGraph3"), ("DOWN DOWN", "Y1"), ("DOWN DOWN DOWN", "StatGraph1"), ("UP", "Y1"),
             ("UP UP", "StatGraph3")]
    passed = [("DOWN", "StatGraph3"), ("DOWN DOWN", "StatGraph1"), ("UP", "StatGraph3"), ("UP UP", "StatGraph1")]
    walk([("StatGraph1, 3 and Y1, CODE:30101 " + k, Y1 + " CODE:30101 " + k, "8", three, want) for k, want in walks] +
         [("StatGraph1, 3 and Y1 = {1,2}X, CODE:30101 " + k, "XTHETAT EXE DOWN F6 CODE:30101 " + k, "8", listed, want)
          for k, want in passed])


def cursor():
    """On a function the cursor sits on its line at column 192; EXE there
    formats the function, EXE on the StatGraph formats the graph."""
    got = many([("base", Y12 + " EXIT", window_ops(), "5", (), False),
                ("on_y1", Y12 + " CODE:30101 DOWN"), ("on_y2", Y12 + " CODE:30101 DOWN DOWN"),
                ("up_y2", Y12 + " CODE:30101 UP"),
                ("style", Y1 + " CODE:30101 DOWN EXE", (), "5", (), False),
                ("marks", Y1 + " CODE:30101 DOWN DOWN EXE", (), "5", (), False)])
    window = window_of(got["base"][0])
    for name, fn in (("on_y1", "Y1"), ("on_y2", "Y2"), ("up_y2", "Y2")):
        rows = got[name][2]
        if rows is None or window is None:
            check(False, "%s: no shot or window" % name)
            continue
        xmin, xdot, ymin, ymax = window
        a, b = LINES[fn]
        model = 24 + 189 - (a * (xmin + 189 * xdot) + b - ymin) / ((ymax - ymin) / 186)
        ys = [y for y in range(44, 181) for x in range(183, 202) if rows[y][x] == BLACK]
        centre = sum(ys) / len(ys) if ys else None
        check(len(ys) >= 40 and abs(Decimal(centre) - model) <= 3,
              "%s: the cursor's %d black pixels centred at %s, model %s" % (name, len(ys), centre, model))
    seen = [t for _, _, t in got["style"][1]]
    check(any("Line Style" in t for t in seen) and any("Line Color" in t for t in seen),
          "EXE on Y1 opens its style popup: %s" % seen[-6:])
    seen = [t for _, _, t in got["marks"][1]]
    check(any("Auto" in t for t in seen), "EXE on StatGraph1 opens its chooser: %s" % seen[-6:])


PARTS = {"scroll_zoom": scroll_zoom, "redraws": redraws, "bad_input": bad_input, "choice": choice,
         "choice_three": choice_three, "cursor": cursor}

if __name__ == "__main__":
    PARTS[PART]()
    sys.exit(1 if failures else 0)
