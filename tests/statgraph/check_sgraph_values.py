#!/usr/bin/env python3
"""Y at a typed X, the graph-function list and COPY of a regression on the
statistical graph screen through `scene sgraph` (the helpers of
check_sgraph_screen.py). One part a test.

usage: check_sgraph_values.py ORVANTIS-PROBE PART
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_sgraph_screen as sg  # noqa: E402
from orvcheck import check, failures  # noqa: E402

LISTS = ["--list", "1=1,2,3,4", "--list", "2=5,7,9,11"]  # LinearReg: a = 2, b = 3


def read_back(name, image, *calls):
    """The output of `scene graph` calls on the image a scene left."""
    out = sg.orvcheck.run([sg.PROBE, "scene", "graph"] + list(calls) + [
        "--load", image, "--documents", os.path.join(sg.TMP, name + "_back"), "--clock", "virtual",
        "--timeout", "60"], text=True)
    check(out.returncode == 0, name + ": read back: " + out.stderr[-300:])
    return out.stdout


def ycal():
    """One curve: the X entry opens at once; X = 3 gives Y = 9."""
    code, _, _ = sg.scene("ycal", 8, *LISTS, "--slot", "1=1,9,1,2,0", "--flag", "1",
                          keys="SHIFT F5 F1 3 EXE EXIT")
    check(code == -21, "Y-CAL left with EXIT: %s" % code)
    got = sg.letters("ycal")
    check(got.get("X") == 3 and got.get("Y") == 9, "X 3, Y 9: %s" % got)


def copy():
    """COPY of LinearReg into function 1: "2", X, +, "3"; EXIT copies nothing."""
    code, _, image = sg.scene("copy", 14, *LISTS, keys="F6 EXE EXIT")
    check(code == -21, "result screen left: %s" % code)
    out = read_back("copy", image, "graph_func_read_text 1", "graph_func_read_type 1")
    check("text=3290893300" in out, "function 1 holds 2 X + 3: " + out)
    check("graph_func_read_type -> 264" in out, "function 1 is Y=: " + out)
    code, _, image = sg.scene("copy_exit", 14, *LISTS, keys="F6 EXIT EXIT")
    out = read_back("copy_exit", image, "graph_func_read_text 1")
    check("text=00" in out, "EXIT leaves function 1 empty: " + out)


def funclist():
    """EXIT right after opening the list draws nothing and leaves slot 4
    off; a function typed there (selected by the store) is drawn on EXIT."""
    code, _, _ = sg.scene("fl_exit", 8, *LISTS, "--slot", "1=1,1,1,2,0", "--flag", "1", "var_gcnd_read _",
                          keys="F2 EXIT EXIT")
    check(code == -21, "graph screen left: %s" % code)
    m = re.search(r"records = ([0-9a-f]{140})", sg.OUTPUT["fl_exit"])
    check(m is not None and m.group(1)[112:116] == "0000", "slot 4 not drawn: %s" % (m and m.group(1)))
    sg.scene("fl_draw", 8, *LISTS, "--slot", "1=1,1,1,2,0", "--flag", "1", "var_gcnd_read _",
             keys="F2 2 XTHETAT ADD 1 EXE EXIT EXIT")
    m = re.search(r"records = ([0-9a-f]{140})", sg.OUTPUT["fl_draw"])
    check(m is not None and m.group(1)[112:116] == "0100", "slot 4 drawn: %s" % (m and m.group(1)))
    # Xmin (7F 00) is one token in both forms' editors: RIGHT passes it
    # whole, DEL takes it, nothing after it is lost.
    made = os.path.join(sg.TMP, "xmin.img")
    list_run("xmin_made", ["--func", "1=X+Xmin+1", "--image", made])
    for form in ("0", "1"):
        code, _, image = sg.scene("fl_xmin" + form, 8, *LISTS, "--slot", "1=1,1,1,2,0", "--flag", "1", "--set",
                                  "83=" + form, keys="F2 RIGHT RIGHT RIGHT RIGHT DEL 5 EXE EXIT EXIT", load=made)
        check(code == -21, "form %s: graph screen left: %s" % (form, code))
        out = list_run("xmin_back" + form, ["--load", image])
        check("item 1 080108025889358931000000" in out, "form %s: X+5+1 stored: %s" % (form, out[-200:]))


def list_run(name, options):
    """`scene funclist` with EXIT: its output (the items)."""
    out = sg.orvcheck.run([sg.PROBE, "scene", "funclist"] + options + [
        "--documents", os.path.join(sg.TMP, name + "_docs"), "--clock", "virtual", "--timeout", "60", "--keys",
        "EXIT"], text=True)
    check(out.returncode == 0, name + ": " + out.stderr[-300:])
    return out.stdout


PARTS = {"ycal": ycal, "copy": copy, "funclist": funclist}

if __name__ == "__main__":
    PARTS[sg.PART]()
    sys.exit(1 if failures else 0)
