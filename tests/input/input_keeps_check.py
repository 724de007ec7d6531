#!/usr/bin/env python3
"""RIGHT then EXE in the expression fields from outside: the field itself
through `orvantis-probe scene popup`, and the V-Window, the Table range and
a statistics form through their screens, each on values stored exactly and
read back as bytes. A field confirmed as RIGHT showed it keeps its value; a
changed text is evaluated.

usage: input_keeps_check.py ORVANTIS-PROBE"""
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
from kept_values import KEPT, shown_ends, typed_keys  # noqa: E402
from notr_image import items  # noqa: E402
from orvcheck import check, failures, real_hex, run  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_inkeep_")
RIGHT = "&30021"

# The editors' kept values, one near 1E-6, and one that reads back as itself.
VALUES = KEPT + ["-0.00000199999999999991", "2026"]


def probe(*argv, image=None, load=None):
    d = tempfile.mkdtemp(dir=TMP)
    full = [PROBE] + list(argv) + ["--documents", d, "--clock", "virtual", "--timeout", "60"]
    full += (["--image", image] if image else []) + (["--load", load] if load else [])
    r = run(full, text=True)
    check(r.returncode == 0, "%s: exit %d %s" % (" ".join(argv[:3]), r.returncode, r.stderr[-300:]))
    return r.stdout


def retyped_first(text):
    """DEL on the first character (the field opens with the cursor at its
    start) and the same character typed again."""
    return "DEL %s" % typed_keys(shown_ends(text)[0])


# How a screen's field is confirmed unchanged: RIGHT EXE, and RIGHT, the
# first cursor key, DEL and the first character again, EXE.
SCREEN_EDITS = (("RIGHT EXE", lambda v: "RIGHT EXE"),
                ("RIGHT LEFT DEL retyped", lambda v: "RIGHT LEFT %s EXE" % retyped_first(v)))


def field():
    # input_edit_real_row opened by RIGHT on each value: EXE, and the first
    # character deleted and typed again, return the real as given.
    calls = ["input_edit_real_row 0 %s 3 null %s" % (RIGHT, real_hex(v)) for v in VALUES]
    for what, keys in (("EXE", ["EXE"] * len(VALUES)), ("DEL retyped", [retyped_first(v) + " EXE" for v in VALUES])):
        out = probe("scene", "popup", *calls, "--keys", " ".join(keys))
        got = re.findall(r"^real = (\w+)$", out, re.M)
        check(got == [real_hex(v) for v in VALUES], "%s: %s" % (what, got))
    # A changed text is evaluated (a typed number is tidied); a change
    # undone keeps the value; an error value opens an empty line, which EXE
    # leaves as it is.
    cases = [("DEL 7 EXE", "864367.216589999", real_hex("764367.21659")),
             ("RIGHT RIGHT DEL 5 EXE", "19.99", real_hex("15.99")),
             ("9 DEL EXE", "4999.99999999999", real_hex("4999.99999999999")),
             ("EXE EXIT", "f002" + "0" * 20, "f002" + "0" * 20)]
    calls = ["input_edit_real_row 0 %s 3 null %s" % (RIGHT, v if v.startswith("f") else real_hex(v))
             for _, v, _ in cases]
    out = probe("scene", "popup", *calls, "--keys", " ".join(k for k, _, _ in cases))
    got = re.findall(r"^real = (\w+)$", out, re.M)
    check(got == [want for _, _, want in cases], "changed texts: %s" % got)
    # A 24-byte value: with mode bit 7 the whole complex value is shown and
    # kept; without it the real part is shown and returned.
    real, imaginary = real_hex("864367.216589999"), real_hex("-1391718876400.07")
    complex_value = "9" + real[1:] + imaginary
    calls = ['input_edit_expression "" %s "" 0 1 48 %s %d 0' % (RIGHT, complex_value, mode) for mode in (130, 2)]
    out = probe("scene", "popup", *calls, "--keys", "EXE EXE")
    got = re.findall(r"^value = (\w+)$", out, re.M)
    check(got == [complex_value, real + "0" * 24], "complex values: %s" % got)


def records(out):
    """The reals of every `record=` line, 24 hex digits each."""
    return [[r[k:k + 24] for k in range(0, len(r), 24)] for r in re.findall(r"record=(\w+)", out)]


def vwindow():
    # Xmin, Xmax, Ymin and Ymax (reals 0, 1, 4 and 5 of the record).
    given = {0: "864367.216589999", 1: "1391718876400.07", 4: "-0.00000199999999999991", 5: "2026.00000000001"}
    stores = ['vwin_store_checked %d "VWIN" 1 R %s' % (k, v) for k, v in given.items()]
    for what, edit in SCREEN_EDITS:
        keys = " ".join([edit(given[0]), edit(given[1]), "DOWN DOWN", edit(given[4]), edit(given[5]), "EXIT"])
        out = probe("graph", *stores, "vwin_editor_open 1", "vwin_read", "--keys", keys)
        got = records(out)
        check(got and {k: got[-1][k] for k in given} == {k: real_hex(v) for k, v in given.items()},
              "V-Window %s: %s" % (what, got[-1][:6] if got else out))
    out = probe("graph", *stores, "vwin_editor_open 1", "vwin_read", "--keys", "RIGHT LEFT DEL 7 EXE EXIT")
    got = records(out)
    check(got and got[-1][0] == real_hex("764367.21659"), "Xmin changed: %s" % (got[-1][0] if got else out))


def table_range():
    given = ["-5485589.15139992", "2562508453.60007", "0.00000966323413690003"]
    for what, edit in SCREEN_EDITS:
        keys = " ".join([edit(v) for v in given] + ["EXIT"])
        out = probe("graph", "table_range_write " + "".join(real_hex(v) for v in given), "table_range_screen",
                    "table_range_read", "--keys", keys)
        got = records(out)
        check(got and got[-1] == [real_hex(v) for v in given], "Table range %s: %s" % (what, got))


def stat_form():
    # x-bar, Lower and C-Level of a form, typed as the letters A, C and B
    # (stored exactly), then confirmed by RIGHT EXE on each.
    given = {"A": ("XTHETAT", 9, "-1391718876400.07"), "C": ("LN", 16, "864367.216589999"),
             "B": ("LOG", 15, "0.00999999999999991")}
    letters = ["var_set_letter %d %s%s" % (ord(k), real_hex(v), "ff" * 12) for k, (_, _, v) in given.items()]
    typed = " ".join("ALPHA %s EXE" % key for key, _, _ in given.values())
    for what, edit in SCREEN_EDITS:
        keys = " ".join(["DOWN", typed, "UP UP UP"] + [edit(v) for _, _, v in given.values()] + ["EXIT"])
        image = os.path.join(tempfile.mkdtemp(dir=TMP), "stat.img")
        probe("scene", "statform", *letters, "--code", "61", "--kinds", "1,13,5,11,63", "--keys", keys, image=image)
        data = items(open(image, "rb").read()).get(("@STAT", "STATap")) if os.path.exists(image) else None
        got = {slot: data[36 + 12 * slot:48 + 12 * slot].hex() for _, slot, _ in given.values()} if data else None
        check(got == {slot: real_hex(v) for _, slot, v in given.values()}, "form %s: %s" % (what, got))


def main():
    field()
    vwindow()
    table_range()
    stat_form()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
