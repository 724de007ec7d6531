#!/usr/bin/env python3
"""The function-key bars around the statistical graph opened from the list
editor, from outside through `orvantis-probe scene ledit`: lists typed into
the editor, a graph drawn from it, then a zoom, a picture store or recall or
a sketch command. Each road is compared with the same road without the
command. A command that leaves the graph screen shown:

- the graph screen's bar after it is the one before it, and F1 then shows
  the same bar (the CALC menu, or 1-VAR's result over a Histogram);
- EXIT back to the editor shows the editor as without the command, and one
  EXIT more leaves the editor from its top level;
- a zoomed graph area is the one of the graph screen set up alone
  (`scene sgraph`) after the same keys.

A command whose last EXIT leaves the graph screen (TRACE, a sketch's cursor,
Y-CAL): the editor as after the graph left by EXIT, and one EXIT more
leaves the editor.

usage: check_editor_graph_bars.py ORVANTIS-PROBE PART
PART: zoom-DATA-0, zoom-DATA-1, twice-DATA, pictures-DATA, sketch-DATA (DATA
heights or years), graphs-0, graphs-1, graphs-2 or left
"""
import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
WORK = tempfile.mkdtemp(prefix="orv-editor-bars-")
POOL = ThreadPoolExecutor(4)
BAR = slice(192, 216)
GRAPH_AREA = slice(24, 192)
LEFT = "ledit_run -> -2"

# Two columns a data set: heights and weights, years and prices.
DATA = {
    "heights": ([150, 162, 171, 158, 180], [48, 55, 70, 52, 81]),
    "years": ([2015, 2016, 2017, 2018, 2019, 2020], [120, 135, 149, 170, 188, 205]),
}
GRAPH1 = "CODE:5"

ZOOMS = [
    ("+", "ADD"),
    ("-", "SUB"),
    ("ZOOM IN", "SHIFT F2 F3 EXE"),
    ("ZOOM OUT", "SHIFT F2 F4 EXE"),
    ("BOX", "SHIFT F2 F1 EXE RIGHT RIGHT RIGHT DOWN DOWN DOWN EXE"),
    ("FACTOR", "SHIFT F2 F2 EXE EXE"),
    ("ORIGINAL", "ADD CODE:30205"),
    ("PREVIOUS", "ADD CODE:30209"),
]
PICTURES = [
    ("Store Picture", "CODE:30260 1 EXE"),
    ("Recall Picture", "CODE:30260 1 EXE CODE:30261 1 EXE"),
    ("Recall of a missing picture", "CODE:30261 2 EXE EXIT"),
]
SKETCHES = [
    ("Cls", "CODE:30220"),
    ("Line without two points", "CODE:30225"),
    ("PEN left by AC", "CODE:30229 EXE RIGHT RIGHT RIGHT EXE AC"),
    ("Cls after a zoom", "ADD CODE:30220"),
]
# Commands whose last EXIT leaves the graph screen.
LEAVING = [
    ("Store Picture from TRACE", "SHIFT F1 CODE:30260 1 EXE EXIT"),
    ("Recall Picture from TRACE", "CODE:30260 1 EXE SHIFT F1 CODE:30261 1 EXE EXIT"),
    ("Vertical's cursor", "CODE:30227 EXE EXIT"),
    ("Plot's cursor", "CODE:30224 EXE EXIT"),
    ("+, QuadReg DRAW, Y-CAL", "ADD F1 F4 F6 CODE:30245 EXIT"),
    ("+, CALC's next page, Y-CAL", "ADD F1 F6 CODE:30245 EXIT"),
]


def typed(column):
    return " ".join(" ".join(str(v)) + " EXE" for v in column)


def editor_keys(data):
    xs, ys = DATA[data]
    return "%s RIGHT %s LEFT" % (typed(xs), typed(ys))


def join(*parts):
    return " ".join(p for p in parts if p)


def probe(argv, keys):
    """The probe's output and the shot's rows after the keys, in a fresh
    documents folder."""
    d = tempfile.mkdtemp(dir=WORK)
    png = os.path.join(d, "s.png")
    r = run([PROBE] + argv + ["--lang", "0", "--documents", os.path.join(d, "D"), "--clock", "virtual",
                              "--timeout", "60", "--keys", keys, "--shot", png], timeout=120)
    check(r.returncode == 0 and os.path.exists(png), "%r exits 0 (%d)" % (keys, r.returncode))
    return r.stdout.decode("utf-8", "replace"), png_rgb_rows(png) if os.path.exists(png) else []


started = {}


def start(argv, keys):
    """The run of these keys, started once in the pool."""
    key = (tuple(argv), keys)
    if key not in started:
        started[key] = POOL.submit(probe, argv, keys)
    return started[key]


class Road:
    """Keys in the editor before the graph, the graph's keys, the data."""

    def __init__(self, data, graph=GRAPH1, before="", name=None):
        self.data, self.graph, self.before = data, graph, before
        self.name = name or "%s %s" % (data, graph)

    def run(self, *after):
        return start(["scene", "ledit"], join(editor_keys(self.data), self.before, self.graph, *after))

    def alone(self, command):
        """The graph screen set up alone on the same lists, StatGraph1 a Scatter."""
        xs, ys = DATA[self.data]
        lists = ["--list", "1=" + ",".join(map(str, xs)), "--list", "2=" + ",".join(map(str, ys))]
        return start(["scene", "sgraph", "5"] + lists + ["--slot", "1=1,1,1,2,0"], command)


def same(what, a, b, rows=slice(None)):
    a, b = a.result()[1], b.result()[1]
    check(len(a) > 0 and a[rows] == b[rows], what)


def leaves_editor(what, run):
    out = run.result()[0]
    check(LEFT in out, what + ": one EXIT more leaves the editor: " + out[-80:])


def staying(road, name, command, area=False):
    """The checks of a command that leaves the graph screen shown, each
    against the road without it: started now, checked when called."""
    what = "%s, %s" % (road.name, name)
    runs = [road.run(command), road.run(), road.run(command, "F1"), road.run("F1"),
            road.run(command, "EXIT EXIT"), road.run("EXIT EXIT")]
    alone = road.alone(command) if area else None

    def checks():
        same(what + ": the graph screen's bar is the one before", runs[0], runs[1], BAR)
        same(what + ": F1 shows the bar it shows without the command", runs[2], runs[3], BAR)
        same(what + ": back in the editor, its screen as without the command", runs[4], runs[5])
        leaves_editor(what, runs[4])
        if alone:
            same(what + ": the graph area of the graph screen set up alone", runs[0], alone, GRAPH_AREA)

    return checks


def leaving(road, name, command):
    """A command whose last EXIT leaves the graph screen: the editor as
    after the graph left by EXIT."""
    what = "%s, %s" % (road.name, name)
    after, plain = road.run(command, "EXIT"), road.run("EXIT EXIT")

    def checks():
        same(what + ": the editor as after the graph left by EXIT", after, plain)
        leaves_editor(what, after)

    return checks


def editor_before_graph(data):
    """The editor's screen before the graph is the one the zoomed graph
    leaves."""
    before = start(["scene", "ledit"], join(editor_keys(data), "EXIT"))
    after = Road(data).run("ADD EXIT EXIT")
    return lambda: same("%s: the editor after the zoomed graph is the one before the graph" % data, after, before)


def zoom(data, chunk):
    """Half the zoom keys a part; the editor before the graph with the first."""
    first = [editor_before_graph(data)] if chunk == 0 else []
    return first + [staying(Road(data), n, c, area=True) for n, c in ZOOMS[4 * chunk:4 * chunk + 4]]


def twice(data):
    """Each zoom key twice in a row: the bar, and the editor's levels after."""
    checks = []
    for name, command in ZOOMS:
        road, what = Road(data), "%s, %s twice" % (data, name)
        after, plain = road.run(command, command), road.run()
        back, back_plain = road.run(command, command, "EXIT EXIT"), road.run("EXIT EXIT")

        def both(what=what, after=after, plain=plain, back=back, back_plain=back_plain):
            same(what + ": the graph screen's bar is the one before", after, plain, BAR)
            same(what + ": back in the editor, its screen as without the command", back, back_plain)
            leaves_editor(what, back)

        checks.append(both)
    return checks


def graphs(chunk):
    """Other graphs: GRAPH2, GRAPH3, SELECT's DRAW, a Histogram (its setting
    popup first), a regression drawn from CALC; "+" and a picture store."""
    roads = [
        Road("heights", "CODE:6", name="GRAPH2"),
        Road("heights", "CODE:7", name="GRAPH3"),
        Road("heights", "CODE:8 F6", name="SELECT DRAW"),
        Road("years", "CODE:5 EXE", before="CODE:9 DOWN F6 F1 EXIT", name="Histogram"),
        Road("heights", "CODE:5 F1 F4 F6", name="QuadReg drawn"),
    ][2 * chunk:2 * chunk + 2]
    return [staying(road, n, c) for road in roads for n, c in (ZOOMS[0], PICTURES[0])]


# About twenty probe runs a part.
PARTS = {"left": lambda: [leaving(Road(data), n, c) for data in DATA for n, c in LEAVING]}
for _data in DATA:
    PARTS["twice-" + _data] = lambda d=_data: twice(d)
    PARTS["pictures-" + _data] = lambda d=_data: [staying(Road(d), n, c) for n, c in PICTURES]
    PARTS["sketch-" + _data] = lambda d=_data: [staying(Road(d), n, c) for n, c in SKETCHES]
    for _chunk in (0, 1):
        PARTS["zoom-%s-%d" % (_data, _chunk)] = lambda d=_data, k=_chunk: zoom(d, k)
for _chunk in (0, 1, 2):
    PARTS["graphs-%d" % _chunk] = lambda k=_chunk: graphs(k)

try:
    for checks in PARTS[PART]():
        checks()
finally:
    POOL.shutdown()
    shutil.rmtree(WORK, ignore_errors=True)
print("%d probe runs, %d failure(s)" % (len(started), len(failures)))
sys.exit(1 if failures else 0)
