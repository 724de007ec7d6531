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


def select(keys, image=None, trace=None):
    docs = tempfile.mkdtemp(dir=TMP)
    argv = [PROBE, "scene", "statgraph", "select", "msg_set_language 0", "--keys", keys,
            "--documents", docs, "--clock", "virtual", "--timeout", "60"]
    if image:
        argv += ["--image", image]
    if trace:
        argv += ["--trace", trace]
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
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
