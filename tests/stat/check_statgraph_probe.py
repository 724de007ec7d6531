#!/usr/bin/env python3
"""The statistical graph SELECT screen from outside: `orvantis-probe scene
statgraph select` on Documents folders of its own, the draw flags read back
from "G_CND" of "@STAT" in the written main-memory image.

usage: check_statgraph_probe.py ORVANTIS-PROBE
"""
import os
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
import orvcheck  # noqa: E402
from notr_image import items  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_statgraph_")


def select(keys, image=None, trace=None, screen="select", calls=(), load=None, shot=None):
    docs = tempfile.mkdtemp(dir=TMP)
    argv = [PROBE, "scene", "statgraph", screen, "msg_set_language 0", *calls, "--keys", keys,
            "--documents", docs, "--clock", "virtual", "--timeout", "60"]
    if load:
        argv += ["--load", load]
    if image:
        argv += ["--image", image]
    if trace:
        argv += ["--trace", trace]
    if shot:
        argv += ["--shot", shot]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "select ran (%s): %s" % (keys, r.stderr[-300:]))
    return r.stdout


def popup(call, typed, keys, trace=None):
    docs = tempfile.mkdtemp(dir=TMP)
    argv = [PROBE, "scene", "popup", "msg_set_language 0", call, "--type", typed, "--keys", keys,
            "--documents", docs, "--clock", "virtual", "--timeout", "60"]
    if trace:
        argv += ["--trace", trace]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "popup ran (%s): %s" % (call, r.stderr[-300:]))
    return r.stdout


def draw_flags(image):
    g = items(open(image, "rb").read()).get(("@STAT", "G_CND"))
    if g is None:
        return None
    return [struct.unpack_from("<H", g, 24 + 14 * s)[0] for s in (1, 2, 3)]


def conditions(image):
    """The blocks of "G_CND" and the extension records of "G_CNDEX" of slots 0-4."""
    found = items(open(image, "rb").read())
    g, x = found.get(("@STAT", "G_CND")), found.get(("@STAT", "G_CNDEX"))
    blocks = [struct.unpack_from("<7H", g, 24 + 14 * s) for s in range(5)]
    return blocks, [x[24 + 84 * s:24 + 84 * (s + 1)] for s in range(5)], len(x)


def set_screen():
    """The SET screen: type changes with the link mode, the rows that follow
    the type, the list popup and the cursor bound of a shorter graph."""
    i, t = os.path.join(TMP, "s1"), os.path.join(TMP, "s1t")
    # Color Link OnlyY on the Scatter, then Hist: the link mode becomes X&Freq.
    out = select("DOWN DOWN DOWN DOWN DOWN DOWN F3 UP UP UP UP UP F6 F1 EXIT", image=i, trace=t, screen="set")
    check("stat_condition_screen -> -2" in out, "set EXIT: " + out)
    blocks, ext, size = conditions(i)
    check(blocks[1][1] == 4 and ext[1][16] == 0x11, "Hist linked X&Freq: %r %#x" % (blocks[1][1], ext[1][16]))
    check(size == 448, "G_CNDEX size %d" % size)
    check("X&Freq" in open(t, encoding="utf-8").read(), "the trace shows X&Freq")

    # MedBox, then Outliers On; a refused list number asks again, 5 is taken.
    j = os.path.join(TMP, "s2")
    select("DOWN F6 F2 DOWN DOWN DOWN F1 EXIT", image=j, screen="set")
    check(conditions(j)[0][1][1] == 6, "MedBox with outliers: %r" % (conditions(j)[0][1],))
    out = select("DOWN DOWN F1 2 7 EXE EXIT 5 EXE EXIT", image=j, screen="set", load=j)
    check(conditions(j)[0][1][2] == 5, "XList 5: %r %s" % (conditions(j)[0][1], out))

    # A stored type without rows of its own: "None" and XList, no YList.
    blocks = bytearray(70)
    struct.pack_into("<7H", blocks, 14, 1, 20, 1, 2, 0, 0, 0)
    t = os.path.join(TMP, "s3t")
    out = select("EXIT", trace=t, screen="set", calls=("var_gcnd_write " + blocks.hex(),))
    trace = open(t, encoding="utf-8").read()
    check("stat_condition_screen -> -2" in out and "None" in trace and "XList" in trace and "YList" not in trace,
          "type 20 rows: " + out)

    # MedBox has 9 rows: DOWN stops on Box Inside, so UP then reaches
    # OutlierColor, whose list sets byte 19's low half (key 5: Green).
    k = os.path.join(TMP, "s4")
    select("DOWN F6 F2 " + "DOWN " * 12 + "UP F1 5 EXIT", image=k, screen="set")
    check(conditions(k)[1][1][19] & 0x0F == 2, "OutlierColor Green: %#x" % conditions(k)[1][1][19])
    # Hist Area through the area popup: Auto (item 9) and the lighter shade,
    # confirmed with EXIT; the colour half stays.
    a, t = os.path.join(TMP, "s6"), os.path.join(TMP, "s6t")
    select("DOWN F6 F1 DOWN DOWN DOWN DOWN F1 1 9 2 2 EXIT EXIT", image=a, trace=t, screen="set")
    ext = conditions(a)[1][1]
    check((ext[28], ext[29]) == (0x10, 0x03), "Hist Area Auto/L: %#x %#x" % (ext[28], ext[29]))
    check("Auto/L" in open(t, encoding="utf-8").read(), "the row shows Auto/L")

    # F2 on the title row edits StatGraph2; StatGraph1 stays as it was.
    m = os.path.join(TMP, "s5")
    select("F2 DOWN DOWN DOWN DOWN DOWN DOWN F3 EXIT", image=m, screen="set")
    links = [conditions(m)[1][s][16] for s in (1, 2)]
    check(links == [0, 0x31], "graph 2 Color Link OnlyY: %r" % links)


def mark_shape(rows, x0, y0):
    """The shape of the black ink in the 18 x 24 character cell at (x0, y0):
    "filled square", "hollow square", "cross" or what it is not."""
    ink = {(x, y) for y in range(y0, y0 + 24) for x in range(x0, x0 + 18) if rows[y][x] == (0, 0, 0)}
    if not ink:
        return "nothing"
    left, right = min(x for x, _ in ink), max(x for x, _ in ink)
    top, bottom = min(y for _, y in ink), max(y for _, y in ink)
    w, h = right - left + 1, bottom - top + 1
    if w < 9 or abs(w - h) > 1:
        return "%d x %d ink" % (w, h)
    cx, cy = (left + right) // 2, (top + bottom) // 2
    edges = [(cx, top), (cx, bottom), (left, cy), (right, cy)]
    corners = [(left, top), (right, top), (left, bottom), (right, bottom)]
    if len(ink) == w * h:
        return "filled square"
    if all(p in ink for p in edges + corners) and (cx, cy) not in ink:
        return "hollow square"
    if all(p in ink for p in corners) and (cx, cy) in ink and not any(p in ink for p in edges):
        return "cross"
    return "%d x %d, %d ink" % (w, h, len(ink))


def marks():
    """Mark Type by F1, F2 and F3 shows the hollow square (mark 2), the cross
    (mark 1) and the filled square (mark 0) as the row's character, which
    the graphs draw."""
    for key, want in (("F1", "hollow square"), ("F2", "cross"), ("F3", "filled square")):
        shot = os.path.join(TMP, "m%s.png" % key)
        # the cursor moves on to Color Link: the Mark Type row (y 144) is drawn plain
        select("DOWN DOWN DOWN DOWN DOWN %s DOWN" % key, screen="set", shot=shot)
        got = mark_shape(orvcheck.png_rgb_rows(shot), 13 * 18, 144)
        check(got == want, "%s shows a %s: %s" % (key, want, got))


def main():
    # Off on row 1, On on rows 2 and 3; each written at once, EXIT -2.
    i, t = os.path.join(TMP, "i"), os.path.join(TMP, "t")
    out = select("F2 DOWN F1 DOWN F1 EXIT", image=i, trace=t)
    check("stat_graph_select_screen -> -2" in out, "EXIT leaves -2: " + out)
    check(draw_flags(i) == [0, 1, 1], "draw flags: %r" % draw_flags(i))
    check(":DrawOn" in open(t, encoding="utf-8").read(), "rows show On")

    # UP on row 1 and DOWN on row 3 stay: Off lands on rows 1 and 3 only.
    j = os.path.join(TMP, "j")
    select("UP F2 DOWN DOWN DOWN DOWN F2 F1 EXIT", image=j)
    check(draw_flags(j) == [0, 0, 1], "bounded rows: %r" % draw_flags(j))

    # DRAW and EXE ask for the drawing, QUIT leaves -1.
    for keys, want in (("F6", -10), ("EXE", -10), ("SHIFT EXIT", -1)):
        out = select(keys)
        check("stat_graph_select_screen -> %d" % want in out, "%s: %s" % (keys, out))

    # The cell-range line: a range stored as column | row << 16; an invalid
    # text shows the Range ERROR box and the line goes on until EXIT.
    out = popup("stat_cell_range_input &0 &0 1", "A1:B20", "EXE")
    check(out.split("\n")[1:4] == ["stat_cell_range_input -> 0", "& = 65537", "& = 1310722"], "range: " + out)
    t = os.path.join(TMP, "t2")
    out = popup("stat_cell_range_input &0 &0 1", "A0", "EXE EXIT EXIT", trace=t)
    check("stat_cell_range_input -> -2" in out, "A0 refused: " + out)
    check("Range ERROR" in open(t, encoding="utf-8").read(), "A0 shows the error box")
    set_screen()
    marks()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
