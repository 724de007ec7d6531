#!/usr/bin/env python3
"""The Spreadsheet's screens from outside: `orvantis-probe scene sheet` with
the Sequence form, Go To, the range picker, the conditional format screen,
Store and Delete, each on a Documents folder of its own. Matrices are read
back from the written main-memory image.

usage: check_sheet_screens_probe.py ORVANTIS-PROBE seq|goto|picker|format|store
"""
import os
import shutil
import struct
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
import orvcheck  # noqa: E402
from notr_image import items  # noqa: E402
from orvcheck import check, failures, stored_real  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_sheet_")
SEQ_KEYS = "XTHETAT SQUARE EXE XTHETAT EXE 1 EXE 5 EXE 1 EXE EXE"


def T(*argv, trace=False):
    """`orvantis-probe scene sheet ARGV --lang 0` on a fresh folder: stdout,
    and the traced texts when asked."""
    docs = tempfile.mkdtemp(dir=TMP)
    full = [PROBE, "scene", "sheet"] + list(argv) + ["--lang", "0", "--documents", docs, "--clock", "virtual",
                                                     "--timeout", "60"]
    path = os.path.join(docs, "trace.txt")
    if trace:
        full += ["--trace", path]
    r = orvcheck.run(full, text=True)
    check(r.returncode == 0, "probe ran (%s): %s" % (" ".join(argv), r.stderr[-300:]))
    if trace:
        return r.stdout, open(path, encoding="utf-8").read() if os.path.exists(path) else ""
    return r.stdout


def cells(text):
    return [line for line in text.splitlines() if line.startswith("cell ")]


def records(text):
    """The cf records split at 0xFF and 0xD8 into their fields."""
    out = {}
    for line in text.splitlines():
        if line.startswith("cf "):
            _, name, hexed = line.split()
            data = bytes.fromhex(hexed)
            out[name] = [tuple(f.hex().upper() for f in c.split(b"\xd8")[:7]) for c in data.split(b"\xff")]
    return out


def seq():
    out = T("seq", "1", "1", "--keys", SEQ_KEYS)
    check("seq -> 0" in out, "the fill ends with 0: %s" % out)
    check(cells(out) == ["cell A%d R %s" % (k + 1, v) for k, v in enumerate(["1", "4", "9", "16", "25"])],
          "A1:A5 hold the squares: %s" % out)
    out = T("seq", "1", "1", "--set", "80=1", "--keys", SEQ_KEYS)
    check(cells(out) == ["cell %s1 R %s" % (c, v) for c, v in zip("ABCDE", ["1", "4", "9", "16", "25"])],
          "with Move along the row A1:E1: %s" % out)
    out, trace = T("seq", "1", "1", "--keys", "XTHETAT SQUARE EXE XTHETAT EXE 1 EXE 5 EXE EXE", trace=True)
    check("Syntax ERROR" in trace and not cells(out), "an empty Incre: box 2, no cell: %s" % out)


def goto():
    out = T("goto", "1", "1", "--type", "Z999", "--keys", "EXE")
    check("goto -> 0 cursor=26,999 left=23 top=995" in out, "Go To Z999: %s" % out)
    for bad in ("A0", "1A"):
        out, trace = T("goto", "1", "1", "--type", bad, "--keys", "EXE EXIT EXIT", trace=True)
        check("goto -> -2 cursor=1,1 left=1 top=1" in out and "Range ERROR" in trace, "Go To %s: %s" % (bad, out))


def picker():
    out = T("picker", "2", "2", "", "0", "--keys", "SHIFT 8 DOWN DOWN RIGHT EXE")
    check('text="B2:C4"' in out, "CLIP, two down, one right: %s" % out)
    out = T("picker", "2", "2", "", "0", "--keys", "SHIFT 8 DOWN EXIT EXIT")
    check('picker -> -2 text="" pos=0' in out, "EXIT drops the grab, then leaves: %s" % out)
    out = T("picker", "1", "1", "A1>", "3", "--keys", "RIGHT EXE")
    check('picker -> 5 text="A1>B1" pos=5' in out, "the name goes in at the position: %s" % out)


def format_screen():
    # The style popup confirms with EXIT once a setting was chosen.
    keys = "DOWN DOWN F3 DOWN 5 EXE DOWN F1 EXE EXE EXIT EXE"
    out = T("format", "2", "2", "3", "3", "--cell", "B2=5", "--cell", "C3=7", "--keys", keys)
    check("format -> 0" in out, "applied: %s" % out)
    cf = records(out)
    empty = ("", "FB", "02", "02", "01", "", "")
    check(cf.get("B2") == [("42323D35", "F0", "01", "02", "03", "35", "")] + [empty] * 2, "B2: %s" % cf.get("B2"))
    check(cf.get("C3") == [("43333D35", "F0", "02", "02", "03", "35", "")] + [empty] * 2, "C3: %s" % cf.get("C3"))
    check(sorted(cf) == ["B2", "B3", "C2", "C3"], "every cell of the range: %s" % sorted(cf))
    out = T("format", "2", "2", "3", "3", "--cell", "B2=5", "--keys", "EXE")
    check("format -> -6" in out and "cf " not in out, "nothing changed: %s" % out)
    format_if_token()


def conditions(image):
    """The first condition's expression as sheet_read_cell_conditions reads
    A1 of the sheet in the image."""
    docs = tempfile.mkdtemp(dir=TMP)
    r = orvcheck.run([PROBE, "scene", "popup", "--load", image, 'sheet_edit_open "SHEET"', "sheet_read_cell_conditions 1 1",
                      "--app", "@SSHEET", "--documents", docs, "--clock", "virtual"], text=True)
    for line in r.stdout.splitlines():
        if line.startswith("condition 1: "):
            return line.split('expression="')[1].split('"')[0]
    return None


def format_if_token():
    # The screen's If (F4, 0xF7 0x00: its second byte is 0) keeps every
    # character after it in the record and when the record is read again;
    # an edit behind it is a change that is stored.
    empty = ("", "FB", "02", "02", "01", "", "")
    cases = [("1 F4 2", "31F70032", "1{F7}{00}2"), ("F4 2", "F70032", "{F7}{00}2"), ("F4", "F700", "{F7}{00}"),
             ("1 F4 2 F1 EXE", "31F700324131", "1{F7}{00}2A1")]  # GRAB puts A1 behind the 2
    images = []
    for keys, record, read in cases:
        image = os.path.join(TMP, "if%d.img" % len(images))
        images.append(image)
        out = T("format", "1", "1", "--cell", "A1=3", "--image", image, "--keys", "DOWN F2 DOWN %s EXE EXIT" % keys)
        cf = records(out).get("A1")
        check(cf == [(record, "FB", "02", "01", "01", "", "")] + [empty] * 2, "%s: %s" % (keys, cf))
        check(conditions(image) == read, "%s read back: %s" % (keys, conditions(image)))
    edited = os.path.join(TMP, "if3.img")
    out = T("format", "1", "1", "--load", images[2], "--image", edited, "--keys", "DOWN DOWN RIGHT 3 EXE EXIT")
    check("format -> 0" in out and conditions(edited) == "{F7}{00}3", "3 behind If is stored: %s" % out)
    # Records stored as given: Xmin first in V1 reads whole; a record whose
    # last byte is a lead byte keeps no lone lead byte.
    docs = tempfile.mkdtemp(dir=TMP)
    calls = []
    for record in ("4131D801D802D802D801D87F008931D839D8FFD8D8D8D8D8D8D8FFD8D8D8D8D8D8D8", "4131D801D802D802D801D8317F"):
        calls += ["sheet_cond_store 1 1 " + record, "sheet_read_cell_conditions 1 1"]
    r = orvcheck.run([PROBE, "scene", "popup", "var_reset_all", 'sheet_store_cell "SHEET" 1 1 R 3', 'sheet_edit_open "SHEET"']
                     + calls + ["--app", "@SSHEET", "--documents", docs, "--clock", "virtual"], text=True)
    firsts = [line for line in r.stdout.splitlines() if line.startswith("condition 1: ")]
    check([line.split(" v1=")[1] for line in firsts] == ['"{7F}{00}{89}1" v2="9"', '"1" v2=""'],
          "V1 and V2 as stored: %s" % firsts)


def store():
    image = os.path.join(TMP, "store.img")
    out = T("store", "2", "1", "3", "3", "4", "--cell", "B1=1", "--cell", "C1=2", "--cell", "B2=3", "--type", "A",
            "--keys", "EXE EXE", "--image", image)
    check("store -> 0" in out, "stored: %s" % out)
    data = items(open(image, "rb").read()).get(("main", "MAT_A"))
    check(data is not None, "MAT_A made")
    if data:
        rows, columns = struct.unpack_from("<HH", data, 8)
        values = [stored_real(data[16 + 12 * k:28 + 12 * k].hex()) for k in range(rows * columns)]
        check((rows, columns) == (3, 2) and values == [1, 2, 3, 0, 0, 0],
              "MAT_A = [[1, 2], [3, 0], [0, 0]]: %s %s" % ((rows, columns), values))
    image = os.path.join(TMP, "list.img")
    out, trace = T("store", "2", "1", "3", "3", "2", "--cell", "B1=1", "--type", "1", "--keys", "EXE EXE",
                   "--image", image, trace=True)
    check("Range ERROR" in trace and "store ->" not in out, "a list of two columns: box 33: %s" % out)
    names = [n for (folder, n) in items(open(image, "rb").read()) if folder == "main" and "LIST" in n]
    check(not names, "no list: %s" % names)
    out = T("delete", "--keys", "F1")
    check("delete -> 0" in out, "F1 deletes the sheet: %s" % out)
    out = T("delete", "--cell", "A1=4", "--keys", "F6")
    check("delete -> -2" in out and "cell A1 R 4" in out, "F6 keeps it: %s" % out)


def main():
    groups = {"seq": seq, "goto": goto, "picker": picker, "format": format_screen, "store": store}
    try:
        groups[sys.argv[2]]()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
