#!/usr/bin/env python3
"""The matrix and vector editor and the answer viewers from outside:
`orvantis-probe scene medit` (and `scene popup` for the viewers and the row
statements) on Documents folders of their own; matrices are read back from
the written main-memory images (folder entries at 256 + 16i, 20-byte item
entries) and compared as Python decimals.

usage: check_medit_probe.py ORVANTIS-PROBE entry|cells|rowops|viewers|statusbar|keep
"""
import os
import shutil
import struct
import sys
import tempfile
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
import orvcheck  # noqa: E402
from notr_image import items  # noqa: E402
from kept_values import KEPT, TYPED_LARGEST, typed_keys  # noqa: E402
from orvcheck import check, failures, stored_real  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_medit_")


def matrix(image, name):
    """The rows of a matrix item of folder "main" as Decimals, or None."""
    data = items(open(image, "rb").read()).get(("main", name))
    if data is None:
        return None
    rows, columns = struct.unpack_from("<HH", data, 8)
    return [[stored_real(data[16 + 12 * (r * columns + c):28 + 12 * (r * columns + c)].hex()) for c in range(columns)]
            for r in range(rows)]


def item_bytes(image, name):
    return items(open(image, "rb").read()).get(("main", name))


def probe(*argv, docs=None):
    docs = docs or tempfile.mkdtemp(dir=TMP)
    full = [PROBE] + list(argv) + ["--documents", docs, "--clock", "virtual", "--timeout", "60"]
    r = orvcheck.run(full, text=True)
    check(r.returncode == 0, "probe ran (%s): %s" % (" ".join(argv), r.stderr[-300:]))
    return r.stdout


def make(name, *calls):
    """A main-memory image made by `mem` calls."""
    path = os.path.join(TMP, name)
    r = orvcheck.run([PROBE, "mem", "mm_format"] + list(calls) + ["--image", path], text=True)
    check(r.returncode == 0, "mem ran (%s): %s" % (" ".join(calls), r.stderr[-300:]))
    return path


def mat_a(rows):
    calls = ["var_mat_create 1 %d %d 1" % (len(rows), len(rows[0]))]
    for r, row in enumerate(rows, 1):
        for c, v in enumerate(row, 1):
            calls.append("var_mat_store_element 1 %d %d R %s 1" % (r, c, v))
    return calls


def medit(keys, load=None, typed="A", extra=(), trace=None):
    """Runs the editor; the image it leaves."""
    out = os.path.join(tempfile.mkdtemp(dir=TMP), "out.img")
    argv = ["scene", "medit", "--lang", "0", "--image", out] + list(extra)
    if load:
        argv += ["--load", load]
    if typed:
        argv += ["--type", typed]
    argv += ["--keys", keys]
    if trace:
        argv += ["--trace", trace]
    probe(*argv)
    return out


def D(*rows):
    return [[Decimal(v) for v in row] for row in rows]


def entry():
    # A new Mat A from the dimension dialog, a value typed into (1, 1).
    out = medit("3 EXE DOWN 2 EXE EXE EXE 5 EXE EXIT EXIT")
    check(matrix(out, "MAT_A") == D(["5", "0"], ["0", "0"], ["0", "0"]), "3 x 2 with 5 at (1, 1): %s" % matrix(out, "MAT_A"))
    check(len(item_bytes(out, "MAT_A")) == 88, "MAT_A is 88 bytes")
    # Vector mode: m other than 1 sets n to 1.
    out = medit("4 EXE EXE", extra=["--mode", "2"])
    check(matrix(out, "VCT_A") == D(["0"], ["0"], ["0"], ["0"]), "VCT_A 4 x 1: %s" % matrix(out, "VCT_A"))
    # A typed digit is the first line's number; n stays 1.
    out = medit("7 EXE EXE")
    check(matrix(out, "MAT_A") is not None and len(matrix(out, "MAT_A")) == 7, "typed 7 gives seven rows")
    # M<->V only with the permission.
    out = medit("F6 3 EXE EXE", extra=["--toggle", "0"])
    check(item_bytes(out, "MAT_A") is not None and item_bytes(out, "VCT_A") is None, "no toggle without permission")
    out = medit("F6 3 EXE EXE", extra=["--toggle", "1"])
    check(item_bytes(out, "VCT_A") is not None, "F6 toggles to vectors")
    # Out of range: box 16, the dialog stays and takes a good value.
    out = medit("0 EXE EXIT 2 EXE EXE")
    check(matrix(out, "MAT_A") == D(["0"], ["0"]), "0 refused, then 2: %s" % matrix(out, "MAT_A"))
    # UP on entry 1 selects Mat Ans with the window at 22.
    trace = os.path.join(TMP, "up.trace")
    medit("UP", typed=None, trace=trace)
    rows = [line for line in open(trace, encoding="utf-8") if '"Mat ' in line]
    last = [line.split('"')[1][:7].strip() for line in rows[-6:]]
    check(last == ["Mat V", "Mat W", "Mat X", "Mat Y", "Mat Z", "Mat Ans"], "window from 22: %s" % last)
    # DELETE asks; F1 deletes.
    img = make("del.img", *mat_a([["1"]]))
    out = medit("F1 F1", load=img)
    check(item_bytes(out, "MAT_A") is None, "DELETE and yes removes Mat A")
    out = medit("F1 F6", load=img)
    check(item_bytes(out, "MAT_A") is not None, "DELETE and no keeps Mat A")


def cells():
    img = make("cells.img", *mat_a([["1", "2"], ["3", "4"]]))
    # LEFT on (1, 1) goes to the last cell; a value typed there stays there.
    out = medit("EXE LEFT 9 EXE 8 EXE EXIT EXIT", load=img)
    check(matrix(out, "MAT_A") == D(["1", "2"], ["3", "8"]), "last cell twice: %s" % matrix(out, "MAT_A"))
    # A cell value that cannot be computed stores nothing.
    out = medit("EXE 1 DIV 0 EXE EXIT EXIT EXIT", load=img)
    check(matrix(out, "MAT_A") == D(["1", "2"], ["3", "4"]), "1/0 stores nothing: %s" % matrix(out, "MAT_A"))
    # ROW ADD and COLUMN DELETE from the menus.
    out = medit("EXE F2 F3 EXIT EXIT", load=img)
    check(matrix(out, "MAT_A") == D(["1", "2"], ["0", "0"], ["3", "4"]), "ROW ADD below row 1: %s" % matrix(out, "MAT_A"))
    out = medit("EXE F3 F1 EXIT EXIT", load=img)
    check(matrix(out, "MAT_A") == D(["2"], ["4"]), "COLUMN DELETE of column 1: %s" % matrix(out, "MAT_A"))
    # A 1 x 1 vector takes ROW INSERT; then COLUMN INSERT is refused.
    vec = make("vec.img", "var_mat_create 1 1 1 0")
    out = medit("EXE F2 F2 EXIT F3 F2 EXIT EXIT EXIT", load=vec, extra=["--mode", "2"])
    check(matrix(out, "VCT_A") == D(["0"], ["0"]), "1 x 1 vector: row insert, no column: %s" % matrix(out, "VCT_A"))
    out = medit("EXE F3 F2 EXIT F2 F2 EXIT EXIT EXIT", load=vec, extra=["--mode", "2"])
    check(matrix(out, "VCT_A") == D(["0", "0"]), "1 x 1 vector: column insert, no row: %s" % matrix(out, "VCT_A"))


def rowops():
    img = make("ops.img", *mat_a([["1", "2"], ["3", "4"]]))
    for keys, want, what in [
            ("EXE F1 F4 1 EXE 2 EXE EXE EXIT EXIT", D(["1", "2"], ["4", "6"]), "Rw+ stores into row n"),
            ("EXE F1 F2 2 DOT 5 EXE 1 EXE EXE EXIT EXIT", D(["2.5", "5"], ["3", "4"]), "xRw"),
            ("EXE F1 F2 0 EXE 2 EXE EXE EXIT EXIT", D(["1", "2"], ["0", "0"]), "xRw with k = 0"),
            ("EXE F1 F3 NEG 3 EXE 1 EXE 2 EXE EXE EXIT EXIT", D(["1", "2"], ["0", "-2"]), "xRw+"),
            ("EXE F1 F1 1 EXE 2 EXE EXE EXIT EXIT", D(["3", "4"], ["1", "2"]), "SWAP"),
            ("EXE F1 F4 1 EXE EXE EXIT EXIT EXIT", D(["1", "2"], ["3", "4"]), "an empty field: box 69"),
            ("EXE F1 F4 3 EXE EXIT EXIT EXIT EXIT", D(["1", "2"], ["3", "4"]), "row 3 of two: box 16")]:
        out = medit(keys, load=img)
        check(matrix(out, "MAT_A") == want, "%s: %s" % (what, matrix(out, "MAT_A")))
    out = medit("EXE F1 F1 2 EXE 2 EXE EXE EXIT EXIT", load=img)
    check(item_bytes(out, "MAT_A") == item_bytes(img, "MAT_A"), "SWAP with m = n keeps the bytes")
    big = make("big.img", *mat_a([["5E99", "1"], ["5E99", "1"]]))
    out = medit("EXE F1 F3 2 EXE 1 EXE 2 EXE EXE EXIT EXIT", load=big)
    check(item_bytes(out, "MAT_A") == item_bytes(big, "MAT_A"), "an overflow in one column changes nothing")
    # The statements: a row above the count is 16 and changes nothing.
    text = probe("scene", "popup", "--load", img, "medit_stmt_row_add 65 3 1", "medit_stmt_row_swap 65 1 2",
                 "medit_row_op_check 1 13 R 2 1 2", "--image", os.path.join(TMP, "stmt.img"))
    check("medit_stmt_row_add -> 16" in text, "Row+ with row 3 of two: %s" % text)
    check("medit_row_op_check -> 0" in text, "check of xRw+: %s" % text)
    check(matrix(os.path.join(TMP, "stmt.img"), "MAT_A") == D(["3", "4"], ["1", "2"]), "Swap statement")


def viewers():
    img = make("list.img", "var_list_create 0 0 3", "var_list_store_element 0 0 1 R 7")
    trace = os.path.join(TMP, "lview.trace")
    text = probe("scene", "popup", "--load", img, "lview_open &0", "--keys", "UP EXE", "--trace", trace)
    check("& = 30004" in text, "EXE closes the list viewer: %s" % text)
    shown = open(trace, encoding="utf-8").read()
    check(all('"  %d"' % n in shown for n in (1, 2, 3)) and '"Ans"' in shown, "row numbers 1-3 and Ans")
    text = probe("scene", "popup", "mm_format", "lview_open &0", "--keys", "UP EXE")
    check("& = 0" in text, "no answer list: nothing shown: %s" % text)
    mat = make("mat.img", "var_mat_create 0 2 2 1")
    text = probe("scene", "popup", "--load", mat, "mview_open 1 &0", "--keys", "RIGHT EXIT")
    check("& = 30002" in text, "EXIT closes the matrix viewer: %s" % text)
    text = probe("scene", "popup", "--load", mat, "mview_open 2 &5", "--keys", "EXE")
    check("& = 5" in text, "no Vct Ans: the key word stays: %s" % text)


def status_rows(shot):
    """Rows 0-22 of a shot: the status bar."""
    return orvcheck.png_rgb_rows(shot)[:23]


def statusbar():
    # The editor's status word over the bar's own colours: the list, the
    # cell editor, the vector list and an error box show the bar as drawn
    # with word 123 and white (7) on both colours. Angle 1 is the reset one.
    ref = os.path.join(TMP, "ref.png")
    r = orvcheck.run([PROBE, "fkey", "set_setup 19 1", "disp_status_state 3 123 7 7", "sbar_redraw", "--shot", ref])
    check(r.returncode == 0, "fkey reference ran")
    want = status_rows(ref)
    for what, typed, keys, extra in [("MATRIX list", None, "", []),
                                     ("cell editor", "A", "3 EXE DOWN 3 EXE EXE EXE 1 EXE", []),
                                     ("VECTOR list", None, "", ["--mode", "2"]),
                                     ("Out of Domain box", "A", "0 EXE", [])]:
        shot = os.path.join(tempfile.mkdtemp(dir=TMP), "m.png")
        argv = ["scene", "medit", "--lang", "0", "--shot", shot] + extra
        if typed:
            argv += ["--type", typed]
        probe(*(argv + ["--keys", keys]))
        got = status_rows(shot)
        bad = sum(a != b for g, w in zip(got, want) for a, b in zip(g, w))
        check(bad == 0, "%s: status bar differs in %d pixels" % (what, bad))


def keep():
    # A 3 x 4 Mat A loaded from a CSV file; EDIT then EXE on every cell
    # leaves it as loaded, byte for byte.
    docs = tempfile.mkdtemp(dir=TMP)
    path = os.path.join(docs, "Brenu", "Sample Tavrox")
    os.makedirs(path)
    with open(os.path.join(path, "K.csv"), "w", newline="") as f:
        f.write("".join(",".join(KEPT[4 * r:4 * r + 4]) + "\r\n" for r in range(3)))
    loaded = os.path.join(TMP, "kept.img")
    text = probe("scene", "popup", "var_mat_create 1 1 1 1", "csv_load_matrix 1", "--image", loaded, "--keys", "EXE",
                 docs=docs)
    check("rows=3 columns=4" in text, "Mat A loaded: %s" % text)
    want = [[Decimal(v) for v in KEPT[4 * r:4 * r + 4]] for r in range(3)]
    check(matrix(loaded, "MAT_A") == want, "loaded: %s" % matrix(loaded, "MAT_A"))
    out = medit("EXE " + "F4 EXE " * len(KEPT) + "EXIT EXIT", load=loaded)
    check(item_bytes(out, "MAT_A") == item_bytes(loaded, "MAT_A"), "EDIT EXE keeps every cell: %s" % matrix(out, "MAT_A"))
    # A digit deleted and typed again is no change; a changed text is evaluated.
    out = medit("EXE F4 DEL 9 EXE F4 DEL 5 EXE EXIT EXIT", load=make("price.img", *mat_a([[KEPT[0], "19.99"]])))
    check(matrix(out, "MAT_A") == D([KEPT[0], "19.95"]), "EDIT DEL 9 EXE, EDIT DEL 5 EXE: %s" % matrix(out, "MAT_A"))
    # The largest numbers typed into cells.
    out = medit("EXE " + " ".join(typed_keys(v) + " EXE" for v in TYPED_LARGEST) + " EXIT EXIT",
                load=make("three.img", *mat_a([["0", "0", "0"]])))
    check(matrix(out, "MAT_A") == D(TYPED_LARGEST), "typed: %s" % matrix(out, "MAT_A"))


def main():
    groups = {"entry": entry, "cells": cells, "rowops": rowops, "viewers": viewers, "statusbar": statusbar,
              "keep": keep}
    try:
        groups[sys.argv[2]]()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
