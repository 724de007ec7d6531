#!/usr/bin/env python3
"""The graph data from outside: `orvantis-probe graph` runs of the stored
windows, functions, state items, Table range and Recursion items, the Table
Setting screen driven by keys, and the evaluator's variables over them
(`expr --entry line`). Reals are decoded from their stored bytes and
compared with Python's decimal module at 15 digits.

usage: graph_probe_check.py ORVANTIS-PROBE"""
import decimal
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import stored_real as real  # noqa: E402

decimal.getcontext().prec = 15
D = decimal.Decimal


# A Documents folder of its own: checks that run side by side never meet on
# the storage folder's lock.
ENV = dict(os.environ, ORVANTIS_DOCUMENTS=tempfile.mkdtemp(prefix="orv_graph_docs_"))

def run(probe, *args):
    r = subprocess.run([probe] + list(args), capture_output=True, text=True, timeout=60, env=ENV)
    if r.returncode != 0:
        raise AssertionError("%s exited %d: %s" % (args, r.returncode, r.stderr))
    return r.stdout


def graph(probe, *ops):
    return run(probe, "graph", *ops, "--timeout", "20").splitlines()


def reals(record_hex):
    return [real(record_hex[k:k + 24]) for k in range(0, len(record_hex), 24)]


def out(line, key):
    m = re.search(key + r"=([0-9a-f]+)", line)
    if not m:
        raise AssertionError("no %s= in %r" % (key, line))
    return m.group(1)


def check(ok, what):
    if not ok:
        raise AssertionError(what)


def windows(probe):
    lines = graph(probe, 'vwin_read_value "VWIN" 3 1', "vwin_read")
    w = reals(out(lines[1], "record"))
    expected = [D("-6.3"), D("6.3"), D(1), D("12.6") / 378, D("-3.1"), D("3.1"), D(1), D(0),
                D("6.28318530717960"), D("0.0628318530717960"), D("12.6") / 186]
    check(w == expected, "fresh window %s" % w)
    check(real(out(lines[0], "real")) == expected[3], "Xdot read %s" % lines[0])

    lines = graph(probe, 'vwin_store_checked 3 "VWIN" 1 R 0.1', "vwin_read",
                  'vwin_store_checked 2 "VWIN" 1 R -2', 'vwin_store_checked 9 "VWIN" 1 R 0',
                  'vwin_store_checked 9 "VWIN" 1 R -1', 'vwin_store_checked 3 "VWIN" 1 R 0',
                  'vwin_store_checked 0 "VWIN" 1 R 1e98', "vwin_read", 'vwin_store_checked 3 "VWIN" 1 R 1e96',
                  "vwin_read", "vwin_zoom_factor_write R 0 0", "vwin_zoom_factor_write R 1e98 0",
                  "vwin_zoom_factor_write R 1e97 0", "vwin_zoom_factor_read 1", "vwin_save_previous 0",
                  'vwin_store_checked 4 "VWIN" 1 R 1', "vwin_read_previous")
    w = reals(out(lines[1], "record"))
    check(w[1] == D("31.5") and w[10] == D("0.203225806451613"), "Xdot 0.1: %s" % w)
    results = [l.split(" -> ")[1] for l in lines]
    check(results[2] == "0" and results[3] == "16" and results[4] == "0" and results[5] == "16"
          and results[6] == "16", "checked stores %s" % results[2:7])
    check(reals(out(lines[7], "record"))[2] == 2, "Xscl stored as 2")
    check(results[8] == "28" and out(lines[9], "record") == out(lines[7], "record"), "range error leaves the window")
    check(results[10:13] == ["16", "16", "0"], "zoom factors %s" % results[10:13])
    check(real(out(lines[13], "real")) == 2, "Yfact default")
    check(results[16] == "4", "previous window discarded by a store")


def functions(probe):
    with tempfile.TemporaryDirectory() as tmp:
        image = os.path.join(tmp, "img")
        lines = graph(probe, 'graph_func_write 2 "1" "X^<2>:X" 0', "graph_func_read_text 1",
                      'graph_func_write 2 "2" "X^<2>:X" 1', "graph_func_read_text 2",
                      'graph_func_write 2 "1" "%s" 1' % ("1+" * 150), "graph_func_read_text 1",
                      "setup 24 1", "graph_func_type 3", "--image", image)
        check(lines[1] == "graph_func_read_text -> text=588b00", lines[1])
        check(lines[3] == "graph_func_read_text -> text=588b3a5800", lines[3])
        check(lines[4] == "graph_func_write -> 4" and lines[5] == lines[1], "long text refused")
        check(lines[7] == "graph_func_type -> 1034", lines[7])
        found = run(probe, "mem", 'mm_find_item "main" "1"', "--load", image)
        data = int(re.search(r"data=(\d+)", found).group(1))
        with open(image, "rb") as f:
            check(f.read()[data:data + 4] == b"\x00\x00\x00\x02", "header of item 1")
        # An image named by a link: the file the link names is written, the
        # link stays (relative targets, two links in a row, a missing file).
        os.mkdir(os.path.join(tmp, "sub"))
        os.symlink("sub/target", os.path.join(tmp, "first"))
        os.symlink("first", os.path.join(tmp, "link"))
        graph(probe, 'graph_func_write 2 "1" "X^<2>:X" 0', "--image", os.path.join(tmp, "link"))
        check(os.path.islink(os.path.join(tmp, "link")) and os.path.islink(os.path.join(tmp, "first")),
              "the links stay")
        target = os.path.join(tmp, "sub", "target")
        check(os.path.isfile(target) and not os.path.islink(target), "the named file is written")
        with open(target, "rb") as f, open(image, "rb") as g:
            check(len(f.read()) == len(g.read()), "a whole image through the link")


def state(probe):
    lines = graph(probe, 'graph_color_item_default 7 "GCOLOR" 2', 'graph_color_item_default 3 "GRECUR" 2',
                  "gscr_plot_push 0100000001000000", "gscr_plot_push 0200000002000000",
                  "gscr_plot_push 0300000003000000", "gscr_plot_undo", "gscr_plot_read", "gscr_plot_undo",
                  'mm_find_item "@APLWORK" "PLOT"', "gscr_coordval_push " + "11" * 60,
                  "gscr_coordval_push " + "22" * 60, "gscr_coordval_pop", "gscr_coordval_pop", "gscr_coordval_count",
                  'mm_find_item "@APLWORK" "COORDVAL"')
    check(lines[0].endswith("-> 4") and lines[1].endswith("-> 2"), "default colours")
    check(lines[6] == "gscr_plot_read -> 1 point=0200000002000000ffffffffffffffff", lines[6])
    check(lines[8] == "mm_find_item -> 48", "PLOT deleted")
    check(lines[13].endswith("-> 0") and lines[14] == "mm_find_item -> 48", "COORDVAL popped away")


def recursion(probe):
    lines = graph(probe, "recur_range_read 2", 'var_find_named "@RECUR" "RECRG"', "var_read_current 13 2",
                  "setup 48 1", "recur_value_read 0x111", "setup 48 3", "recur_value_read 0x111",
                  "setup 48 0", "recur_value_read 0x112", "setup 48 1", "recur_value_read 0x112", "setup 48 3",
                  "recur_value_read 0x112", "recur_work_write R 7 0x113", 'var_find_named "@APLWORK" "RECRW"',
                  "var_read_current 0 0")
    check(real(out(lines[0], "real")) == 5, "R End")
    check("size=168" in lines[1] and lines[2].endswith('data="{10}{05}"'), "RECRG")
    check(lines[4].endswith("-> 2") and lines[6].startswith("recur_value_read -> 0 "), "an+1 by type")
    check(all(lines[k].endswith("-> 2") for k in (8, 10, 12)), "0x112 refused")
    check("size=168" in lines[14], "RECRW size")
    data = re.search(r'data="(.*)"', lines[15]).group(1)
    raw = bytes(int(x, 16) for x in re.findall(r"\{([0-9A-F]{2})\}", data))
    check(len(raw) == 168 and raw[36:38] == b"\x10\x07" and raw[:36] == bytes(36) and raw[48:] == bytes(120),
          "RECRW slots")


def confirmation(probe):
    lines = graph(probe, "recur_confirm_delete", "recur_confirm_delete", "recur_confirm_delete", "--keys", "F1 F6 EXIT")
    check([l.split(" -> ")[1] for l in lines] == ["0", "-2", "-2"], "Delete Formula? %s" % lines)


def table(probe):
    lines = graph(probe, "var_table_range_default", 'mm_write_item "main" "GRAPHTBL" 140 16 null',
                  "table_range_write " + "00" * 36, 'mm_find_item "main" "GRAPHTBL"')
    check(lines[3] == "mm_find_item -> 48", "GRAPHTBL deleted: %s" % lines)
    lines = graph(probe, "table_range_screen", "table_range_read", "--keys", "DOWN 1 FRAC 3 EXE EXIT")
    r = reals(out(lines[1], "record"))
    check(r == [1, D("0.333333333333333"), 1], "table range %s" % r)
    check(out(lines[1], "record")[24:48].startswith("09933333"), "End stored plain")


def evaluator(probe):
    def expr(*args):
        return run(probe, "expr", "--entry", "line", *args).splitlines()

    lines = expr("0.1->Xdot", "--show", "Xmax", "--show", "RightXmin")
    text = "\n".join(lines)
    check(re.search(r"R 3\.15E1", text) and re.search(r"R -6\.3E0", text), "Xdot store: %s" % text)
    check(re.search(r"R -6\.3E0", "\n".join(expr("Xmin"))), "Xmin")
    check(re.search(r"R 2E0", "\n".join(expr("2->Xfct", "--show", "Xfct"))), "Xfct")
    check("E 16" in "\n".join(expr("0->Yfct")), "Yfct 0")
    text = "\n".join(expr("R End", "7->a0", "--show", "a0"))
    check(re.search(r"R 5E0", text) and re.search(r"R 7E0", text), "R End, a0: %s" % text)
    check("E 2" in "\n".join(expr("an")), "an outside a formula")
    check(re.search(r"R 5E0", "\n".join(expr("F End"))), "F End")
    text = "\n".join(expr("1frac3->F End", "--show", "F End"))
    check("F:" not in text.splitlines()[-1] and "R " in text.splitlines()[-1], "F End plain: %s" % text)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__ + "\n")
        return 2
    probe = argv[1]
    for part in (windows, functions, state, recursion, confirmation, table, evaluator):
        try:
            part(probe)
        except AssertionError as e:
            print("FAIL %s: %s" % (part.__name__, e))
            return 1
        print("ok %s" % part.__name__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
