#!/usr/bin/env python3
"""The graph engine's core from outside: `orvantis-probe graph` runs of the
plot coordinates, the screen set-up, the display options, the table of
functions to draw, the evaluation step and the counting of graphs, each
from a fresh memory with the INITIAL window. The integer step is checked
against Python's floor(v + 0.5) on the values as stored (15 digits).

usage: graph_engine_check.py ORVANTIS-PROBE"""
import decimal
import math
import random
import os
import re
import subprocess
import sys
import tempfile

decimal.getcontext().prec = 15
D = decimal.Decimal


# A Documents folder of its own: checks that run side by side never meet on
# the storage folder's lock.
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=tempfile.mkdtemp(prefix="orv_graph_docs_"))

def graph(probe, *ops, app=None):
    args = [probe, "graph"] + list(ops) + (["--app", app] if app else []) + ["--timeout", "20"]
    r = subprocess.run(args, capture_output=True, text=True, timeout=60, env=ENV)
    if r.returncode != 0:
        raise AssertionError("%s exited %d: %s" % (ops, r.returncode, r.stderr))
    return r.stdout.splitlines()


def results(lines):
    return [l.split(" -> ", 1)[1] for l in lines if " -> " in l]


def check(ok, what):
    if not ok:
        raise AssertionError(what)


def stored(text):
    """The hex of a value as the probe prints it: the real, then 12 zero bytes."""
    d = D(text)
    if d == 0:
        return "0" * 48
    sign, digits, exp = d.normalize().as_tuple()
    digits = "".join(map(str, digits)).ljust(15, "0")
    e = len(d.normalize().as_tuple().digits) - 1 + exp + 100
    head = (e // 100 + (5 if sign else 0)) * 100 + e % 100
    return "%03d%s" % (head, digits) + "0" * 30


def coordinates(probe):
    lines = graph(probe, "vwin_setup 1", *["graph_x_to_col R %s 0" % x for x in
                                           ("-6.3", "6.3", "0", "6.4", "-6.35", "1e50")],
                  "graph_x_to_col R 6.37 0x80", "graph_col_to_world_x 381 0")
    got = results(lines)[1:]
    check(got[:7] == ["0x0 col=3", "0x0 col=381", "0x0 col=192", "0x400 col=384", "0x800 col=2",
                      "0x400 col=-", "0x400 col=190"], "conversions %s" % got)
    check(got[7] == "0 value=" + stored("6.3"), "Xmax exactly: %s" % got[7])

    rng = random.Random(85)
    values = ["2.5", "-2.5", "-2.51", "0.04", "999.6", "1000"]
    values += ["%.*f" % (rng.randint(0, 6), rng.uniform(-999.9, 999.9)) for _ in range(40)]
    got = results(graph(probe, *["graph_bcd_to_int R %s" % v for v in values]))
    for v, line in zip(values, got):
        n = math.floor(D(v) + D("0.5"))
        want = "1 out=-" if n >= 1000 and D(v) >= 1000 else "0 out=%d" % n
        check(line == want, "graph_bcd_to_int %s: %s, want %s" % (v, line, want))


def window(probe):
    def setup(*ops):
        return results(graph(probe, *ops, "vwin_setup 1"))[-1]
    check(setup('vwin_store_checked 1 "VWIN" 1 R -6.3') == "69", "Xmax = Xmin")
    check(setup('vwin_store_checked 0 "VWIN" 1 R 1', 'vwin_store_checked 1 "VWIN" 1 R 1.000000000001') == "69",
          "too close")
    check(setup('vwin_store_checked 0 "VWIN" 1 R 1', 'vwin_store_checked 1 "VWIN" 1 R 1.0001') == "0", "1.0001")

    got = results(graph(probe, 'vwin_write_value "VWIN" R -2 2 1', "vwin_save_previous 0", "vwin_setup 1",
                        "screen", 'vwin_read_value "VWIN" 2 1', "vwin_read_previous"))
    plot = re.search(r"plot=([0-9a-f]+)", got[3]).group(1)
    check(plot[48:72] == stored("2")[:24] and got[4] == "0 real=" + stored("2")[:24], "Xscl mended: %s" % got)
    check(got[5] == "4", "PREVWIN gone: %s" % got[5])

    got = results(graph(probe, 'vwin_write_value "VWIN" R 0 7 1', 'vwin_write_value "VWIN" R -6.28 8 1',
                        'vwin_write_value "VWIN" R 0.1 9 1', "vwin_setup 1", "screen",
                        'vwin_read_value "VWIN" 9 1'))
    plot = re.search(r"plot=([0-9a-f]+)", got[4]).group(1)
    check(plot[11 * 24:12 * 24] == stored("-0.1")[:24] and got[5] == "0 real=" + stored("-0.1")[:24],
          "pitch mended: %s" % got[4:])
    got = results(graph(probe, 'vwin_store_checked 0 "VWIN" 1 R 5', 'vwin_store_checked 1 "VWIN" 1 R -5',
                        "vwin_setup 1", "screen"))
    check(got[2] == "0" and " flags=0x1 " in got[3], "X reversed: %s" % got[2:])


def display_options(probe):
    got = results(graph(probe, "graph_load_display_options", "screen"))[1]
    check(" arr=0x11 readout=0x5 flags=0x0 style=2 colour=2" in got, "defaults: %s" % got)
    settings = {25: 1, 26: 0, 27: 1, 30: 1, 33: 1, 34: 1, 35: 0, 84: 0, 85: 1, 86: 4, 88: 9}
    sets = sum((["--set", "%d=%d" % kv] for kv in settings.items()), [])
    got = results(graph(probe, *sets, "graph_load_display_options", "screen"))[1]
    # The settings as the table of the display options takes them (angle Rad).
    s = {19: 1, **settings}
    readout = (0 if s[27] == 1 else 1) | (s[35] == 0) << 3 | (s[30] == 0) << 2 | (s[84] == 0) << 4 | (s[85] == 1) << 5
    arr = s[19] | (s[25] == 1) << 6 | (s[33] != 1) << 4 | (s[26] == 0) << 7 | {0: 1, 1: 2, 2: 3}.get(s[34], 0) << 2
    style = {1: 3, 2: 5, 3: 8, 4: 18}.get(s[86], 2)
    colour = s[88] if 1 <= s[88] <= 7 else 0
    want = " arr=0x%X readout=0x%X flags=0x0 style=%d colour=%d" % (arr, readout, style, colour)
    check(want in got and (readout, arr) == (0x38, 0xC9), "settings: %s, want %s" % (got, want))


def func(n, text, type_, flags):
    return ['graph_func_set_text "%s" %d' % (text, n), "graph_func_set_type %d %d" % (n, type_),
            "graph_func_change_flags %d 1 %d" % (n, flags)]


def table(probe):
    lines = graph(probe, *func(1, "X", 264, 0x80), *func(2, "X", 1034, 0x80), *func(3, "X", 264, 0x20),
                  "graph_build_func_table 128", "setup 24 3", "graph_build_func_table 1")
    entries = [l for l in lines if l.startswith("entry ")]
    check(len(entries) == 2 and "kind=1 class=1 colour=1" in entries[0] and "kind=4 class=2 colour=4" in entries[1],
          "entries %s" % entries)
    check(results(lines)[-1] == "0", "X= table: %s" % results(lines)[-1])


def evaluation(probe):
    minus_one = stored("-1")
    got = results(graph(probe, "var_set_letter 0x58 " + minus_one, 'graph_eval_expr "SqrtX" 0',
                        'graph_eval_expr "X+*" 0', "setup 42 1", 'graph_eval_expr "X^0.5" 0',
                        'graph_eval_expr "{7B}1,2{7D}X" 0', "setup_get 74", "setup_get 98"))
    check(got[1].startswith("0 value=f0"), "sqrt(-1): %s" % got[1])
    check(got[2].startswith("2 value=f002"), "syntax: %s" % got[2])
    check(got[4] == "0 value=f011" + "0" * 44, "non-real: %s" % got[4])
    check(got[5].startswith("62 value=f03e"), "list: %s" % got[5])
    check(got[6:] == ["0", "0"], "SETUP 74 and 98: %s" % got[6:])


def counting(probe):
    cases = [("X{7B}1,2,3{7D}", "0 count=3"), ("AX,[A=1,2,3]", "0 count=3"), ("X,[X=1,2]", "2"),
             ("X,[1,0]", "76"), ("X,[,3]", "0 count=1"), ("{7B}1,2{7D}X+{7B}1,2,3{7D}", "9"),
             ("NormCD({7B}1,2{7D},{7B}3,4{7D},1,0)", "0 count=2"), ("NormPD(X,{7B}1,2{7D})", "2"),
             ("Pol(1)", "2"), ("(X+(1", "0 count=1"),
             ("NormCD({7B}1,2{7D},{7B}3,4{7D},1,0)+NormPD(X,1,0)", "0 count=2")]
    for text, want in cases:
        got = results(graph(probe, *func(1, text, 264, 0x80), "vwin_setup 1", "graph_build_func_table 128",
                            "graph_count_graphs"))[-1]
        check(got == want or (" " not in want and got.startswith(want + " ")), "%s: %s, want %s" % (text, got, want))
    many = sum((func(n, "X{7B}1,2,3,4,5,6,7,8,9,10,11,12,13{7D}", 264, 0x80) for n in range(1, 21)), [])
    got = results(graph(probe, *many, "vwin_setup 1", "graph_build_func_table 128", "graph_count_graphs"))[-1]
    check(got == "4 count=260", "260 graphs: %s" % got)


def main():
    probe = sys.argv[1]
    for step in (coordinates, window, display_options, table, evaluation, counting):
        step(probe)
    print("graph engine: all checks passed")


if __name__ == "__main__":
    main()
