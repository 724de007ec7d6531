#!/usr/bin/env python3
"""The graph engine from outside, in one `orvantis-probe geo` run: a new
graph's window and tick steps, data-set lookup and records (against the
working-form layout built here), the pixel path cache's strokes and limits,
traces of 1/x and of the square root on the default drawing context, the
searches, the tangent and the fit, and a typed function's X and Y.

usage: geo_graph_check.py ORVANTIS-PROBE"""
import math
import os
import re
import struct
import sys
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from orvcheck import failures  # noqa: E402
from geo_probe_cases import dataset_record, run_cases, stored  # noqa: E402


def fields(line):
    out = {"result": line.split(" ")[0]}
    for k, v in re.findall(r"(\w+)=(\S+)", line):
        out[k] = v
    return out


def num(text):
    return None if text in ("UNDEF", "+INF", "-INF") or text.startswith("ERR") else float(Decimal(text))


def near(text, want, tol):
    v = num(text)
    return v is not None and abs(v - want) <= tol


def strokes(dump):
    """The strokes of a pixcache_dump result as lists of (x, y)."""
    text = dump.split(" ")[0]
    return [[tuple(map(int, p.split(","))) for p in re.findall(r"\((-?\d+,-?\d+)\)", s)] for s in text.split("|")]


def recip_trace_ok(got):
    s = strokes(got)
    crossing = any(min(a[0], b[0]) < 191 < max(a[0], b[0]) for st in s for a, b in zip(st, st[1:]))
    right_top = any(x > 191 and y == 0 for st in s for x, y in st)
    left_bottom = any(x < 191 and y == 191 for st in s for x, y in st)
    return not crossing and right_top and left_bottom


def sqrt_trace_ok(got):
    s = strokes(got)
    return all(x >= 191 for st in s for x, _ in st) and any(abs(st[0][0] - 191) <= 1 for st in s)


SQRT17 = math.sqrt(17)
CASES = [
    ("G=test_graph fn:sq", "graph"),
    ("geo_graph_show @G", "x=-1E1,1E1 y=-1E1,1E1 steps=5E0,5E0 sample=5E-1 options=1"),
    ("geo_nice_step 0 20", "5E0"),
    ("geo_nice_step 0 12", "5E0"),
    ("geo_nice_step 0 10", "2E0"),
    ("geo_nice_step 0 8", "2E0"),
    ("geo_nice_step 0 4", "1E0"),
    ("geo_nice_step 0 40", "1E1"),
    ("geo_nice_step 0 1", "2E-1"),
    ("geo_nice_step 3 3", "1E1"),
    ("geo_nice_step 1 -1", "1E1"),
    # Data sets: the lookup and the record.
    ("dataset_locate 0,1,5 0", "(0,0) ok=1"),
    ("dataset_locate 0,1,5 4", "(3,1E0) ok=1"),
    ("dataset_locate 0,1,5 2", "(1,1E0) ok=1"),
    ("dataset_locate 0,1,5 4.5", lambda f: f["ok"] == "0"),
    ("dataset_locate 0,1,1 0", lambda f: f["ok"] == "0"),
    ("dataset_locate 0,1,5 -0.5", lambda f: f["ok"] == "0"),
    ("dataset_locate 0,1,5 1E50", lambda f: f["ok"] == "0"),
    ("dataset_locate 0,1,5 UNDEF", lambda f: f["ok"] == "0"),
    ("dataset_interpolate 1;3;7 1 0.25", "4E0"),
    ("dataset_write narrow 4 1;-2.5;3E-5",
     "%s counted=40" % dataset_record(False, 4, ["1", "-2.5", "3E-5"])),
    ("dataset_write wide 4 1;-2.5;3E-5",
     "%s counted=44" % dataset_record(True, 4, ["1", "-2.5", "3E-5"])),
    ("dataset_write narrow 0 -", "00000000 counted=4"),
    ("dataset_read narrow " + dataset_record(False, 4, ["1", "-2.5", "3E-5"]),
     "cap=4 count=3 values=(1E0,-2.5E0,3E-5)"),
    ("dataset_read wide " + dataset_record(True, 2, ["7"]), "cap=2 count=1 values=(7E0)"),
    # Refused: count above capacity, capacity above 65535, values cut short.
    ("dataset_read narrow " + struct.pack(">HH", 4, 5).hex() + stored("1").hex() * 5, "ERR error=25"),
    ("dataset_read wide " + struct.pack(">II", 65536, 0).hex(), "ERR error=25"),
    ("dataset_read narrow " + dataset_record(False, 2, ["1", "2"])[:-2], "ERR error=25"),
    ("dataset_read narrow 0004", "ERR error=25"),
    # The cache: one stroke of three points; signs kept.
    ("C=pixcache_new", "cache"),
    ("pixcache_add_segment @C 0,0,10,0", "added"),
    ("pixcache_add_segment @C 10,0,10,10", "added"),
    ("pixcache_add_segment @C -5,-7,3,3", "added"),
    ("pixcache_add_segment @C 0,0,16384,0", "added"),
    ("pixcache_dump @C", "(0,0)(10,0)(10,10)|(-5,-7)(3,3) points=5 blocks=1 capacities=256"),
    ("pixcache_segments @C", "0,0,10,0;10,0,10,10;-5,-7,3,3 count=3"),
]
# 1,300 separate segments keep 2,560 points; a short trace trimmed, then a
# long one after a rewind, keeps fewer.
CASES += [("C2=pixcache_new", "cache")]
CASES += [("pixcache_add_segment @C2 %d,0,%d,5" % (3 * i, 3 * i + 1), "added") for i in range(1300)]
CASES += [("pixcache_dump @C2", lambda f: f["points"] == "2560" and f["blocks"] == "10"),
          ("pixcache_rewind @C2", "done")]
CASES += [("pixcache_add_segment @C2 %d,0,%d,1" % (i, i), "added") for i in range(40)]
CASES += [("pixcache_trim @C2", "done"),
          ("pixcache_dump @C2", lambda f: f["points"] == "80" and f["capacities"] == "80"),
          ("pixcache_rewind @C2", "done")]
CASES += [("pixcache_add_segment @C2 %d,0,%d,5" % (3 * i, 3 * i + 1), "added") for i in range(1300)]
CASES += [
    ("pixcache_dump @C2", lambda f: f["points"] == str(80 + 9 * 256) and f["capacities"].startswith("80,256")),
    # Traces on the default context (x = 0 at column 191).
    ("R=test_graph fn:recip", "graph"),
    ("RC=pixcache_new", "cache"),
    ("geo_graph_draw_curve @R ctx @RC 0", lambda f: f["pixel_size"] == "4E-2"),
    ("pixcache_dump @RC", lambda f: recip_trace_ok(f["result"])),
    ("S=test_graph fn:sqrt", "graph"),
    ("SC=pixcache_new", "cache"),
    ("geo_graph_draw_curve @S ctx @SC 0", lambda f: f["result"] == "drawn"),
    ("pixcache_dump @SC", lambda f: sqrt_trace_ok(f["result"])),
    # A parametric parabola draws one stroke, without a break.
    ("P=test_curve fn:x fn:sq", "graph"),
    ("PC=pixcache_new", "cache"),
    ("geo_graph_draw_curve @P ctx @PC 0", lambda f: f["result"] == "drawn"),
    ("pixcache_dump @PC", lambda f: int(f["points"]) > 10 and "|" not in f["result"]),
    # Searches, tangent and fit.
    ("G2=test_graph fn:sq_m2", "graph"),
    ("set_x_range @G2 0,3", lambda f: f["result"] == "x=0,3E0"),
    ("find_y_root @G2", lambda f: f["result"] == "2" and near(f["t"], math.sqrt(2), 3E-6)),
    ("G3=test_graph fn:sq_m1", "graph"),
    ("set_x_range @G3 -2,3", lambda f: f["result"] == "x=-2E0,3E0"),
    ("find_y_extremum @G3 -1", lambda f: f["result"] == "2" and near(f["t"], 0, 5E-6)),
    ("G4=test_graph fn:sq", "graph"),
    ("geo_graph_tangent @G4 2",
     lambda f: all(near(v, w, 1E-9) for v, w in zip(f["result"][1:-1].split(","), (-4 / SQRT17, 1 / SQRT17, 4 / SQRT17)))),
    ("set_x_range @G4 -3,3", lambda f: f["result"] == "x=-3E0,3E0"),
    ("geo_graph_fit_to_contents @G4", "x=-3.9E0,3.9E0 y=-1.35E0,1.035E1 steps=2E0,5E0 sample=2E-1 options=1"),
    ("hit_test @G4 0.9,1.1,1.1,0.9", "1"),
    ("hit_test @G4 0.9,1.1,-1,-2", "0"),
    ("place_marker @G4 2", "marker=(2E0,4E0) t=2E0 placed=1"),
    ("snap_marker @G4", lambda f: f["placed"] == "1" and near(f["t"], 2, 0.1)),
    ("curve_extent @G4", lambda f: f["ok"] == "1"),
    # A function graph's parameter is its x, defined everywhere; a curve's
    # interval is where both coordinates are.
    ("geo_graph_defined_interval @S 1E-6", "(-1E1,1E1)"),
    ("Q=test_curve fn:x fn:sqrt", "graph"),
    ("geo_graph_defined_interval @Q 1E-6", lambda f: near(f["result"][1:].split(",")[0], 0, 1E-5)),
    # A typed function: X holds the argument, Y the last value that was no error.
    ("fn_eval fn:expr:\"X+1\" 5", "6E0 evals=1"),
    ("letters", "X=5E0 Y=6E0"),
    ("fn_eval fn:expr:\"1/X\" 0", lambda f: f["result"].startswith("ERR")),
    ("letters", "X=0 Y=6E0"),
    ("fn_eval fn:expr:\"X+1\" 2", "3E0 evals=1"),
    ("fn_eval fn:expr:\"1/X\" 1E100", "5E-1 evals=1"),
    ("letters", "X=2E0 Y=5E-1"),
]


def main():
    run_cases(sys.argv[1], CASES, parse=fields)
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main())
