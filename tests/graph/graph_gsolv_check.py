#!/usr/bin/env python3
"""Kept points, the value table, PxlTest( and the picture memories from
outside: `orvantis-probe graph` opens Y1 = X^2 as an application does, runs
the trace with keys and reads COORDVAL, the texts and the shot back.

usage: graph_gsolv_check.py ORVANTIS-PROBE"""
import concurrent.futures
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun, check  # noqa: E402

OPEN = ["msg_set_language 0"]
Y1 = 'func 1 "X^<2>"'
TRACE = "gscr_trace_dispatch 30210"
BLUE, WHITE = (0, 0, 248), (255, 255, 255)


class Run(GraphRun):
    def __init__(self, probe, *ops, keys=None):
        super().__init__(probe, OPEN, *ops, keys=keys, prefix="orv_graph_gsolv_")
        self.pict = [os.path.exists(os.path.join(self.docs, "Brenu", "Sample Tavrox", "Pict", "Pict%02d.g3p" % n))
                     for n in range(1, 3)]
        shutil.rmtree(self.docs, ignore_errors=True)

    def drew(self, text):
        return any(('"%s"' % text) in l for l in self.texts)


def kept_points(probe):
    r = Run(probe, Y1, "screen-open", TRACE, "item @APLWORK/COORDVAL", keys="EXE EXE EXIT")
    check(r.results[2] == "-2", "trace: %s" % r.results)
    kept = bytes.fromhex(r.results[3])
    check(len(kept) == 120, "two records: %d bytes" % len(kept))
    for k in range(2):
        rec = kept[60 * k:60 * k + 60]
        check(rec[:24] == bytes(24) and rec[48:52] == b"\x01\0\0\0" and rec[52] == 1 and rec[53] == 1,
              "record %d: %s" % (k, rec.hex()))
    check(r.drew("(0,0)"), "no label: %s" % r.texts[-6:])
    # ALPHA DEL takes the only point back: the item goes.
    r = Run(probe, Y1, "screen-open", TRACE, "item @APLWORK/COORDVAL", keys="EXE ALPHA DEL EXIT")
    check(r.results[3] == "-", "undo: %s" % r.results)
    # Pressed once more, the point is kept again.
    r = Run(probe, Y1, "screen-open", TRACE, "item @APLWORK/COORDVAL", keys="EXE ALPHA DEL ALPHA DEL EXIT")
    check(len(bytes.fromhex(r.results[3])) == 60, "redo: %s" % r.results)


def value_table(probe):
    r = Run(probe, Y1, 'func 2 "X"', "screen-open", 'eval "[[1,1,1][2,4,2][3,9,3]]->Mat A"', "screen-table 1",
            "graph_table_draw 30020 2")
    for text in ("X", "Y1", "Y2"):
        check(any(l.startswith("TEXT x=") and (' y=48 medium "%s"' % text) in l for l in r.texts),
              "heading %s: %s" % (text, r.texts))
    check(r.rows[100][36] == BLUE and r.rows[100][297] == BLUE and r.rows[100][381] == WHITE,
          "brackets: %s %s %s" % (r.rows[100][36], r.rows[100][297], r.rows[100][381]))


def pixel_test(probe):
    r = Run(probe, "setup 28 1", Y1, "screen-open", 'eval "PxlTest(64,220)"', "gscr_grpmode_write 1",
            'eval "PxlTest(64,220)"', 'eval "PxlTest(169,100)"')
    check(r.results[3:] == ["E 77", "0", "R 1E0", "R 0"], "PxlTest: %s" % r.results)


def picture_memory(probe):
    # 0 is out of the memories: "Out of Domain", then asked again.
    r = Run(probe, Y1, "screen-open", "gscr_pict_store_recall 30260", "gscr_pict_recall 1", "gscr_pict_recall 2",
            keys="0 EXE EXIT 1 EXE")
    check(any("Out of Domain" in l for l in r.texts), "no domain error: %s" % r.texts[-6:])
    check(r.pict == [True, False], "Pict01 stored: %s" % r.pict)
    check(r.results[3:] == ["0", "72"], "recall: %s" % r.results)
    # A half-width graph has no picture memories: no popup, nothing stored.
    r = Run(probe, Y1, "screen-open", "graph_screen_flags 0x80", "gscr_pict_store_recall 30260", keys="1 EXE")
    check(r.pict == [False, False] and not r.drew("   Picture Memory"), "half width: %s" % r.texts[-4:])


def inverse(probe):
    # Y1 = X^2 chosen with EXE: its inverse passes through (4, 2) and (4, -2).
    r = Run(probe, Y1, "screen-open", "graph_sketch_entry 30223", keys="EXE")
    check(r.results[2] == "0", "inverse: %s" % r.results)
    plain = Run(probe, Y1, "screen-open")
    # In the INITIAL window a dot is 1/30: X = 4 is 120 dots right of the
    # Y axis, Y = 2 and -2 are 60 dots above and below the X axis.
    col, rows = 192 + 120, (96 - 60 + 24, 96 + 60 + 24)
    for row in rows:
        near = [r.rows[y][x] for y in range(row - 1, row + 2) for x in range(col - 1, col + 2)]
        base = [plain.rows[y][x] for y in range(row - 1, row + 2) for x in range(col - 1, col + 2)]
        check(near != base, "nothing drawn near (%d, %d)" % (col, row))


def shaded_pixels(run):
    """(column, row) of every pixel of the shading layer that `dump shade`
    printed."""
    lines = run.stdout.splitlines()
    rows = lines[lines.index("dump -> 0") + 1:][:192]
    return [(c, r) for r, line in enumerate(rows) for c, nibble in enumerate(line) if nibble not in "F-"]


def mixed_integral(probe):
    """MIXED shades between the two graphs (with one graph down to the
    x-axis) and between the limits only, in either order of the limits. In the INITIAL window X = 0 is column 192,
    Y = 0 row 96 and a dot is 1/30; a cursor step is 3 dots."""
    right, left = " ".join(["RIGHT"] * 10), " ".join(["LEFT"] * 10)
    cases = [
        # functions, keys, the limits' columns, shaded pixels at least (a
        # checker fills about half of the area)
        (("X^<2>", "X"), "EXE %s EXE" % right, (192, 222), 50),
        (("X^<2>", "X"), "%s EXE %s EXE" % (right, left), (192, 222), 50),
        (("X^<2>", "X+2"), "%s EXE %s %s %s EXE" % (left, right, right, right), (162, 252), 1500),
        (("X^<2>", "X+2"), "%s %s EXE %s %s %s EXE" % (right, right, left, left, left), (162, 252), 1500),
        # One graph: the area down to the x-axis.
        (("X^<2>", "0"), "EXE %s EXE" % right, (192, 222), 120),
    ]
    for (f, g), keys, (low, high), least in cases:
        funcs = ['func 1 "%s"' % f] + (['func 2 "%s"' % g] if g != "0" else [])
        r = Run(probe, *funcs, "screen-open", "gscr_integral_mixed", "dump shade 0 0 384 192", keys=keys)
        check(r.results[len(funcs) + 1] == "0", "%s %s: %s" % (g, keys, r.results))
        shaded = shaded_pixels(r)
        check(len(shaded) >= least, "%s %s: %d pixels shaded" % (g, keys, len(shaded)))
        columns = sorted({c for c, _ in shaded})
        check(columns and low <= columns[0] <= low + 4 and high - 12 <= columns[-1] <= high,
              "%s: shaded columns %s..%s, limits at %d and %d" % (g, columns[:1], columns[-1:], low, high))
        # Between the graphs; the pen of the graph's own entry may also mark
        # its own pixel, clipped to the area's edge.
        for c, row in shaded:
            x = (c - 192) / 30
            rows = [min(189, max(3, 96 - 30 * y)) for y in (x * x, {"X": x, "X+2": x + 2, "0": 0}[g])]
            check(min(rows) - 2 <= row <= max(rows) + 2, "%s: (%d, %d) outside the graphs %s" % (g, c, row, rows))


def last_text(run, x, y, start):
    hits = [l for l in run.texts if l.startswith("TEXT x=%d y=%d " % (x, y)) and ('"' + start) in l]
    return hits[-1].split('"', 1)[1].rstrip('"').rstrip() if hits else None


def shown_number(text):
    """A number as the result line shows it: the minus sign U+2212 and an
    exponent written x10 with superscript digits."""
    sup = str.maketrans("\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079\u207b", "0123456789-")
    mantissa, _, exponent = text.replace("\u2212", "-").partition("\u00d710")
    return float(mantissa) * 10 ** int(exponent.translate(sup) or 0)


def integral_commands(probe):
    """The G-Solv integrals: 30247 takes its limits anywhere, ROOT on the
    roots and ISECT on the crossings with the other graph, where LEFT and
    RIGHT go from point to point; fewer than two points: nothing to do."""
    right10 = " ".join(["RIGHT"] * 10)
    cases = [
        # functions, code, keys, result, the limit line, the value
        (["X^<2>"], 30247, "EXE %s EXE" % right10, "0", ("a=0", "b=1"), 1 / 3),
        (["X^<2>-1"], 30262, "EXE RIGHT EXE", "0", ("a=\u22121", "b=1"), -4 / 3),
        (["X^<2>-1"], 30262, "RIGHT RIGHT EXE LEFT LEFT EXE", "0", ("a=\u22121", "b=1"), -4 / 3),
        (["X^<2>", "X"], 30263, "EXE EXE RIGHT EXE", "0", ("a=0", "b=1"), 1 / 3),
        (["X"], 30262, "EXIT", "-6", None, None),
        (["1/X"], 30262, "EXIT", "-6", None, None),  # a pole is no root
        # nor is a jump across the axis: the root after 0.5 is 1.5, not 1
        (["0.5-Frac (X)"], 30262, "EXE RIGHT EXE", "0", ("a=0.5", "b=1.5"), 0),
    ]
    for funcs, code, keys, result, limits, value in cases:
        ops = ['func %d "%s"' % (n + 1, f) for n, f in enumerate(funcs)]
        r = Run(probe, *ops, "screen-open", "gscr_integral_entry %d" % code, keys=keys)
        what = "%s %d %s" % (funcs, code, keys)
        check(r.results[len(funcs) + 1] == result, "%s: %s" % (what, r.results))
        if limits:
            check((last_text(r, 0, 174, "a="), last_text(r, 192, 174, "b=")) == limits,
                  "%s: limits %s" % (what, r.texts[-8:]))
            shown = last_text(r, 0, 198, "\u222bdx=")
            check(shown and abs(shown_number(shown.split("=")[1]) - value) < 1e-7,
                  "%s: value %s" % (what, shown))


def stat_pick(probe):
    """The statistical graphs' point pick on the functions selected for
    statistics (flag 8): UP steps back one graph, past one whose domain
    lies wholly outside the window, in a single pass; EXIT gives -21, a
    selection past the last or first graph -25 or -24."""
    cases = [
        # functions, key, keys, result, Y at the end
        (["X", "X^<2>"], 30018, "EXIT", "-21", "R 4E0"),
        (["X", "X^<2>,[100,200]"], 30018, "EXIT", "-21", "R 2E0"),
        (["X", "X^<2>"], 30021, "EXIT", "-21", "R 2E0"),
        (["X"], 30021, "RIGHT DOWN", "-25", "R 2.1E0"),
        (["X"], 30021, "RIGHT UP", "-24", "R 2.1E0"),
    ]
    for funcs, key, keys, result, y in cases:
        ops = []
        for n, f in enumerate(funcs):
            ops += ['func %d "%s"' % (n + 1, f), "graph_func_change_flags %d 1 8" % (n + 1)]
        r = Run(probe, *ops, "screen-open", "graph_stat_point_pick %d R 2" % key, 'eval "Y"', keys=keys)
        check(r.results[-2:] == [result, y], "%s %d %s: %s" % (funcs, key, keys, r.results))


def program_graphs(probe):
    """The program graphs in slot and ring order: a normal curve (0x1100)
    takes the built-in evaluator; an empty type word is skipped; a text that
    runs to its item's end is read as the function list reads it."""
    items = ["item-put @APLWORK/COMGRAPH 211 01040000",
             "item-put @APLWORK/COM1 211 0011000100",  # normal curve, style 1
             "item-put @APLWORK/COM2 211 0001000290000000",  # Y= X, style 2
             "item-put @APLWORK/COM3 211 0000000290000000",  # type word 0
             "item-put @APLWORK/COM4 211 0001000290909090"]  # no end of text: one added
    r = Run(probe, *items, "graph_prog_func_table 1", "graph_prog_func_table 0", "gscr_comgraph_clear",
            "graph_prog_func_table 1")
    normal = "type=0x1100 style=1 kind=0 class=1 colour=1 builtin=1"
    y = "type=0x100 style=2 kind=5 class=1 colour=1 text"
    check(r.results[5] == "3 number=1 %s number=2 %s number=4 %s" % (normal, y, y), "slot order: %s" % r.results[5])
    # Ring order: graph 1 is the newest (slot 4), then slots 1..3.
    check(r.results[6] == "3 number=1 %s number=2 %s number=3 %s" % (y, normal, y), "ring order: %s" % r.results[6])
    check(r.results[8] == "0", "no program graphs: %s" % r.results[8])
    # Xmin's second byte 0 is no end of text: the 7F of X X 7F 00 filling
    # its item is dropped, as the list reads it; Xmin before a terminator is
    # whole.
    items = ["item-put @APLWORK/COMGRAPH 211 01020000",
             "item-put @APLWORK/COM1 211 0001000290907F00",
             "item-put @APLWORK/COM2 211 000100027F000000"]
    r = Run(probe, *items, "graph_prog_func_table 1")
    check(r.results[3] == "2 number=1 %s number=2 %s" % (y, y), "Xmin at the item's end: %s" % r.results[3])


def main(argv):
    probe = argv[1]
    checks = [kept_points, value_table, pixel_test, picture_memory, inverse, mixed_integral, program_graphs,
              integral_commands, stat_pick]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        for f in [pool.submit(c, probe) for c in checks]:
            f.result()
    print("graph gsolv checks passed")


if __name__ == "__main__":
    main(sys.argv)
