#!/usr/bin/env python3
"""TRACE, the graph selection and the window pan from outside:
`orvantis-probe graph` opens a graph screen as an application does, runs
the trace with keys and reads the letters and the window back.

usage: graph_trace_check.py ORVANTIS-PROBE"""
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from graph_run import GraphRun, check  # noqa: E402

OPEN = ["msg_set_language 0"]
TRACE = "gscr_trace_dispatch 30210"


class Run(GraphRun):
    def __init__(self, probe, *ops, keys=None, shot=False):
        super().__init__(probe, OPEN, *ops, keys=keys, shot=shot, prefix="orv_graph_trace_")

    def last_text(self, x, y, start):
        """The last text drawn at (x, y) that begins with `start`."""
        hits = [l for l in self.texts if l.startswith('TEXT x=%d y=%d ' % (x, y)) and ('"' + start) in l]
        return hits[-1].split('"', 1)[1].rstrip('"') if hits else None


def keys(*parts):
    return " ".join(parts)


def moves(probe):
    r = Run(probe, 'func 1 "X^<2>"', "screen-open", TRACE, 'eval "X"', 'eval "Y"', keys="RIGHT RIGHT RIGHT EXIT")
    check(r.results[2:] == ["-2", "R 3E-1", "R 9E-2"], "three steps: %s" % r.results)
    check(r.last_text(0, 198, "X=") == "X=0.3" and r.last_text(192, 198, "Y=") == "Y=0.09", "readout: %s" % r.texts[-4:])
    r = Run(probe, "setup 26 0", 'func 1 "X^<2>"', "screen-open", TRACE, 'eval "X"', 'eval "Y"',
            keys=keys(*["RIGHT"] * 20, "EXIT"))
    check(r.results[3:] == ["-2", "R 2E0", "R 4E0"], "to x = 2: %s" % r.results)
    check(r.last_text(192, 174, "dY/dX=") == "dY/dX=4", "slope: %s" % r.texts[-4:])
    r = Run(probe, 'func 1 "X^<2>"', 'func 2 "X"', "screen-open", TRACE, 'eval "Y"', keys="DOWN RIGHT RIGHT RIGHT EXIT")
    check(r.results[3:] == ["-2", "R 3E-1"], "the second graph: %s" % r.results)


def x_graph(probe):
    r = Run(probe, "setup 24 3", "setup 26 0", 'func 1 "Y^<2>"', "screen-open", TRACE, 'eval "X"', 'eval "Y"',
            keys=keys(*["RIGHT"] * 10, "EXIT"))
    check(r.results[4:] == ["-2", "R 1E0", "R 1E0"], "X= trace: %s" % r.results)
    check(r.last_text(192, 174, "dY/dX=") == "dY/dX=0.5", "X= slope: %s" % r.texts[-4:])


def value_input(probe):
    r = Run(probe, 'func 1 "X^<2>"', "screen-open", TRACE, 'eval "X"', 'eval "Y"', keys="1 EXE EXIT")
    check(r.results[2:] == ["-2", "R 1E0", "R 1E0"], "typed 1: %s" % r.results)
    r = Run(probe, 'func 1 "X^<2>"', "screen-open", TRACE, 'eval "X"', keys="7 EXE EXIT EXIT EXIT")
    check(r.results[2:] == ["-2", "R 0"], "typed 7: %s" % r.results)
    check(any("Out of Domain" in l for l in r.texts), "no domain error shown")


def scroll(probe):
    right = keys(*["RIGHT"] * 64, "EXIT")
    r = Run(probe, 'func 1 "X^<2>"', "screen-open", TRACE, 'eval "Xmin"', 'eval "Xmax"', 'eval "X"', keys=right)
    check(r.results[2:] == ["-2", "R -5.5E0", "R 7.1E0", "R 6.4E0"], "scrolled: %s" % r.results)
    r = Run(probe, "setup 34 1", 'func 1 "X^<2>"', "screen-open", TRACE, 'eval "Xmin"', keys=right)
    check(r.results[3:] == ["-2", "R -6.3E0"], "split screen: %s" % r.results)


def select(probe):
    ops = ['func 1 "X^<2>"', 'func 2 "X"', "screen-open", "gscr_select_graph 30240 -1 0"]
    first = Run(probe, *ops, keys="WAIT:2500 EXE").results[3]
    second = Run(probe, *ops, keys="WAIT:2500 DOWN WAIT:2500 EXE").results[3]
    check(first == "0 selection=" + "00000000" + "01000000" + "0" * 16, "first graph: %s" % first)
    check(second == "0 selection=" + "01000000" + "01000000" + "0" * 16, "second graph: %s" % second)


def pan(probe):
    r = Run(probe, 'func 1 "X^<2>"', "screen-open", *["graph_pan_window 30021 3"] * 10, 'eval "Xmin"', 'eval "Xmax"')
    check(r.results[-2:] == ["R -5.3E0", "R 7.3E0"], "ten pans: %s" % r.results[-2:])
    r = Run(probe, 'vwin_store_checked 1 "VWIN" 1 R 9.9E97', "graph_pan_window 30021 200", 'eval "Xmin"', keys="EXIT")
    check(r.results[-2:] == ["28", "R -6.3E0"], "past the range: %s" % r.results)
    check(any("Range ERROR" in l for l in r.texts), "no range error shown")


def integral(probe):
    """The integral's limits in either order shade the same area; the live
    value while the upper limit moves is 1/3 at x = 1."""
    right, left = ["RIGHT"] * 10, ["LEFT"] * 10
    a = Run(probe, 'func 1 "X^<2>"', "screen-open", "gscr_trace_dispatch 302", keys=keys("EXE", *right, "EXE"),
            shot=True)
    check(a.results[-1] == "0", "integral: %s" % a.results)
    value = a.last_text(0, 198, "\u222bdx=")
    check(value is not None and abs(float(value.rsplit("=", 1)[1]) - 1 / 3) < 1e-7, "live value: %s" % value)
    b = Run(probe, 'func 1 "X^<2>"', "screen-open", "gscr_trace_dispatch 302", keys=keys(*right, "EXE", *left, "EXE"),
            shot=True)
    check(b.results[-1] == "0" and a.rows[24:] == b.rows[24:], "limits in the other order")
    plain = Run(probe, 'func 1 "X^<2>"', "screen-open", shot=True)
    check(plain.rows[24:] != a.rows[24:], "nothing shaded")
    r = Run(probe, 'func 1 "X^<2>"', "screen-open", "gscr_trace_dispatch 302", keys="EXE EXE EXIT")
    check(r.results[-1] == "-2", "equal limits: %s" % r.results)


def integral_upper_limit(probe):
    """While the upper limit is chosen the cursor stops at the edge instead
    of scrolling and SHIFT+RIGHT jumps 30 dots; before, it scrolls and
    SHIFT+RIGHT is a plain step."""
    far = " ".join(["RIGHT"] * 70)
    cases = [
        # keys, Xmin afterwards, the last readout: (x, y, text)
        ("EXE SHIFT RIGHT EXIT", "R -6.3E0", (192, 174, "b=1")),
        ("SHIFT RIGHT EXIT", "R -6.3E0", (0, 198, "X=0.1")),
        ("EXE %s EXIT" % far, "R -6.3E0", (192, 174, "b=6.3")),
        ("%s EXIT" % far, "R -5.5E0", (0, 198, "X=7")),
    ]
    for k, xmin, (x, y, text) in cases:
        r = Run(probe, 'func 1 "X^<2>"', "screen-open", "gscr_trace_dispatch 302", 'eval "Xmin"', keys=k)
        check(r.results[-2:] == ["-2", xmin], "%s: %s" % (k, r.results))
        prefix = text.split("=")[0] + "="
        check(r.last_text(x, y, prefix).rstrip() == text, "%s: %s" % (k, r.last_text(x, y, prefix)))


def tangent(probe):
    r = Run(probe, 'func 1 "X^<2>"', "screen-open", "graph_sketch_entry 30221", 'eval "X"', 'eval "Y"',
            keys=keys(*["RIGHT"] * 10, "EXE", "EXIT"))
    check(r.results[-3:] == ["-2", "R 1E0", "R 1E0"], "tangent: %s" % r.results)
    check(r.last_text(0, 174, "Y=") == "Y=2X-1", "tangent line: %s" % r.texts[-4:])
    r = Run(probe, 'func 1 "X^<2>"', "screen-open", "graph_sketch_entry 30222", keys="EXE EXIT")
    check(r.last_text(0, 174, "X=") == "X=0", "vertical normal: %s" % r.texts[-4:])


def formula_line(probe):
    """A function stored in math form heads the trace in its linear form:
    the same letters and the same pixels as the linear item."""
    pairs = [  # math-form item, the linear item it converts to, the line
        ("0801a00258a81a321b000000", "08018002588b0000", "Y1=X\u00b2"),
        ("0801a002bb1d1a311b1a581b1e000000", "080180022831bb582900", "Y1=(1\u231fX)"),
    ]
    for math, linear, line in pairs:
        runs = [Run(probe, "item-put main/1 200 " + item, "screen-open", TRACE, keys="EXIT", shot=True)
                for item in (math, linear)]
        for r in runs:
            head = "".join(l.split('"', 1)[1].rstrip('"') for l in r.texts if " y=24 " in l)
            check(head.startswith(line), "%s: %s" % (line, head))
        check(runs[0].rows[24:42] == runs[1].rows[24:42], "%s: pixels differ" % line)


def main():
    probe = sys.argv[1]
    checks = [moves, x_graph, value_input, scroll, select, pan, integral, integral_upper_limit, tangent,
              formula_line]
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for f in [pool.submit(c, probe) for c in checks]:
            f.result()
    print("graph trace checks passed")


if __name__ == "__main__":
    main()
