#!/usr/bin/env python3
"""The free cursor, the sketch commands, the zoom commands and the V-Window
editor from outside: `orvantis-probe graph` opens a graph screen of
Y1 = X^2 as an application does, runs a command with keys and reads the
window back with calculation lines.

usage: graph_sketch_check.py ORVANTIS-PROBE"""
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun, check  # noqa: E402

OPEN = ["msg_set_language 0", 'func 1 "X^<2>"', "screen-open"]
WINDOW = ['eval "Xmin"', 'eval "Xmax"', 'eval "Ymin"', 'eval "Ymax"']
INITIAL = ["R -6.3E0", "R 6.3E0", "R -3.1E0", "R 3.1E0"]


class Run(GraphRun):
    def __init__(self, probe, *ops, keys=None):
        super().__init__(probe, OPEN, *ops, keys=keys, prefix="orv_graph_sketch_")


def zoom(probe):
    # BOX by grid points; EXE in the first corner's column is ignored.
    for keys in ("7 EXE 3 EXE", "7 EXE 4 EXE 3 EXE"):
        r = Run(probe, "graph_zoom_entry 30200", *WINDOW, "graph_zoom_entry 30209", *WINDOW, keys=keys)
        check(r.results == ["0", "R -4E0", "R 4E0", "R -2E0", "R 2E0", "0"] + INITIAL, "BOX %s: %s" % (keys, r.results))
    # Corners driven past the edges stop there: the same window.
    keys = " ".join(["LEFT"] * 70 + ["UP"] * 40 + ["EXE"] + ["RIGHT"] * 130 + ["DOWN"] * 70 + ["EXE"])
    r = Run(probe, "graph_zoom_entry 30200", *WINDOW, keys=keys)
    check(r.results == ["0"] + INITIAL, "BOX at the edges: %s" % r.results)
    r = Run(probe, "graph_zoom_entry 30202", "graph_zoom_entry 30203", *WINDOW, keys="EXE EXE")
    check(r.results == ["0", "0"] + INITIAL, "IN then OUT: %s" % r.results)
    r = Run(probe, "graph_zoom_entry 30208", 'eval "Xmax-Xmin"', 'eval "Ymax-Ymin"', 'eval "Xscl"', keys="EXE")
    check(r.results == ["0", "R 1.26E2", "R 6.2E1", "R 1E1"], "INTEGER: %s" % r.results)
    # PREVIOUS without a saved window: nothing changes, nothing is shown.
    quiet = Run(probe, 'eval "Xmin"')
    r = Run(probe, "graph_zoom_entry 30209", 'eval "Xmin"')
    check(r.results == ["-6", "R -6.3E0"] and r.trace == quiet.trace, "PREVIOUS: %s" % r.results)


def factor(probe):
    r = Run(probe, "popup_zoom_factor", "graph_zoom_entry 30203", 'eval "Xmin"',
            keys="2 EXP 9 7 EXE EXIT EXE EXIT")
    check(r.results == ["0", "-6", "R -6.3E0"] and "Range ERROR" in r.trace, "OUT past 1E98: %s" % r.results)
    r = Run(probe, "popup_zoom_factor", 'eval "Xfct"', keys="0 EXE EXIT EXIT EXIT")
    check(r.results == ["0", "R 2E0"] and "Out of Domain" in r.trace, "factor 0: %s" % r.results)


def editor(probe):
    r = Run(probe, "vwin_editor_open 0", 'eval "Xmax"', 'eval "Xdot"', keys="DOWN DOWN DOWN 0 DOT 1 EXE EXIT")
    check(r.results == ["0", "R 3.15E1", "R 1E-1"], "dot edited: %s" % r.results)
    r = Run(probe, "vwin_editor_open 0", *WINDOW, keys="UP EXIT")
    check(r.results == ["1"] + INITIAL, "nothing edited: %s" % r.results)


def sketch(probe):
    r = Run(probe, "graph_sketch_entry 30225")
    check(r.results == ["-6"], "Line without two points: %s" % r.results)
    plain = Run(probe)
    r = Run(probe, "graph_sketch_entry 30224", 'item @APLWORK/PLOT', "graph_sketch_entry 30220",
            keys="EXE RIGHT RIGHT EXE EXIT")
    plot = bytes.fromhex(r.results[1])
    check(r.results[0] == "-2" and r.results[2] == "0", "Plot, Cls: %s" % r.results)
    check(len(plot) == 20 and plot[:8] == (198).to_bytes(4, "little") + (96).to_bytes(4, "little")
          and plot[16] == 2, "PLOT: %s" % r.results[1])
    check(r.rows[24:216] == plain.rows[24:216], "Cls leaves the sketch")


def keys_and_points(probe):
    # AC ends PEN with -6 and every other command with 31062.
    r = Run(probe, "graph_sketch_entry 30229", "graph_sketch_entry 30224", keys="AC AC")
    check(r.results == ["-6", "31062"], "AC: %s" % r.results)
    # Plot Change on a point that Plot On drew erases it again.
    plain = Run(probe, "graph_sketch_entry 30231", "graph_sketch_entry 30232", keys="EXIT 9 EXE EXIT")
    on = Run(probe, "graph_sketch_entry 30231", "graph_sketch_entry 30232", keys="9 EXE EXIT EXIT")
    changed = Run(probe, "graph_sketch_entry 30231", "graph_sketch_entry 30233", keys="9 EXE EXIT 9 EXE EXIT")
    check(on.rows[24 + 36][312] != plain.rows[24 + 36][312], "Plot On draws")
    check(changed.rows[24 + 36][312] == plain.rows[24 + 36][312], "Plot Change erases")
    # Text draws nothing from row 185 down, and does above it.
    down = " ".join(["DOWN"] * 40)
    a = Run(probe, "graph_sketch_entry 30230", keys=down + " 1 EXIT")
    b = Run(probe, "graph_sketch_entry 30230", keys=down + " EXIT")
    check(a.rows[24:216] == b.rows[24:216], "Text at the bottom")
    a = Run(probe, "graph_sketch_entry 30230", keys="UP 1 EXIT")
    b = Run(probe, "graph_sketch_entry 30230", keys="UP EXIT")
    check(a.rows[24:216] != b.rows[24:216], "Text above the bottom")


def memories(probe):
    # A memory never stored closes its popup silently; a stored one comes back.
    r = Run(probe, "vwin_editor_open 0", *WINDOW, keys="F4 F2 3 EXE EXIT EXIT")
    check(r.results == ["1"] + INITIAL and "ERROR" not in r.trace, "missing memory: %s" % r.results)
    r = Run(probe, "vwin_editor_open 0", *WINDOW,
            keys="F4 F1 3 EXE F2 3 EXE EXIT EXIT")
    check(r.results == ["0"] + INITIAL, "memory recalled: %s" % r.results)
    # The dot row of the right-hand window shows the half-width pixel width.
    r = Run(probe, "vwin_editor_open 2", keys="EXIT")
    check(":0.06774193" in r.trace, "screen 2 dot row")


def main():
    probe = sys.argv[1]
    # The parts run side by side: each run has its own folder.
    with concurrent.futures.ThreadPoolExecutor(6) as pool:
        for f in [pool.submit(part, probe) for part in (zoom, factor, editor, sketch, keys_and_points, memories)]:
            f.result()
    print("graph sketch: ok")


if __name__ == "__main__":
    main()
