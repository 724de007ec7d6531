#!/usr/bin/env python3
"""EDIT then EXE in the coefficient editor from outside: `orvantis-probe
scene equation` runs on coefficients stored exactly, "SIMLCOEF" read back
as bytes from the written main-memory images; the edit line's row read
from the screen's picture.

usage: eq_edit_keeps_check.py ORVANTIS-PROBE"""
import os
import random
import sys
import tempfile
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
from kept_values import KEPT, shown_ends, typed_keys  # noqa: E402
from notr_image import items  # noqa: E402
from orvcheck import check, failures, png_rgb_rows, run, stored_real  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_eqkeep_")

# A 3 x 4 system of the editors' kept values, one of them near 1E-6.
SYSTEM = KEPT[:6] + ["-1.99999999999991E-6"] + KEPT[7:]
# Solvable, with tidy-edge tails and cents near 1E12.
SOLVABLE = ["864367.216589999", "1.99999999999991", "266397800829999", "-4664.79897839992", "1391718876400.07",
            "4999.99999999999"]


def scene(keys, coef=None, calls=(), shot=None):
    """Runs the editor; its printed lines and "SIMLCOEF"'s item bytes."""
    d = tempfile.mkdtemp(dir=TMP)
    image = os.path.join(d, "out.img")
    argv = [PROBE, "scene", "equation", "--lang", "0"] + (["--coef", coef] if coef else []) + list(calls)
    argv += ["--documents", os.path.join(d, "D"), "--clock", "virtual", "--timeout", "60", "--image", image,
             "--keys", keys] + (["--shot", shot] if shot else [])
    r = run(argv, text=True)
    check(r.returncode == 0, "%s: exit %d %s" % (keys, r.returncode, r.stderr[-300:]))
    out = dict(line.split(" ", 1) for line in r.stdout.splitlines() if " " in line)
    data = items(open(image, "rb").read()).get(("main", "SIMLCOEF")) if os.path.exists(image) else None
    return out, data


def coef(rows, columns, values):
    return ",".join([str(rows), str(columns)] + values)


def elements(data):
    """The stored reals of a matrix item, row by row, as Decimals."""
    count = (len(data) - 16) // 12 if data else 0
    return [stored_real(data[16 + 12 * k:28 + 12 * k].hex()) for k in range(count)]


def edit_keeps():
    # EDIT then EXE, and EDIT, DEL, the last character again, EXE, on every
    # cell: "SIMLCOEF" stays byte for byte.
    system = coef(3, 4, SYSTEM)
    _, given = scene("EXE EXIT EXIT", system)
    check(elements(given) == [Decimal(v) for v in SYSTEM], "stored as given: %s" % elements(given))
    retyped = " ".join("F4 DEL %s EXE" % typed_keys(shown_ends(v)[1]) for v in SYSTEM)
    for what, keys in (("F4 EXE", "F4 EXE " * len(SYSTEM)), ("F4 DEL retyped EXE", retyped)):
        _, data = scene("EXE " + keys + " EXIT EXIT", system)
        check(data == given, "%s keeps every cell: %s" % (what, elements(data)))
    # A changed text is evaluated: 19.99 becomes 19.95.
    _, data = scene("EXE F4 DEL 5 EXE EXIT EXIT", coef(1, 2, ["19.99", "1"]))
    check(elements(data) == [Decimal("19.95"), 1], "F4 DEL 5 EXE on 19.99: %s" % elements(data))


def random_walk():
    # A seeded walk of cursor moves and unchanged edits (EXE, cursor moves
    # inside the line, the last character retyped, EXIT, a typed key taken
    # back) leaves every cell as stored.
    rng = random.Random(217)
    system = coef(3, 4, SYSTEM)
    _, given = scene("EXE EXIT EXIT", system)
    cell, keys = 0, []
    for _ in range(60):
        step = rng.choice(("LEFT", "RIGHT", "F4 EXE", "F4 LEFT RIGHT EXE", "F4 DEL retype EXE", "F4 EXIT",
                           "7 DEL EXIT"))
        keys.append(step.replace("retype", typed_keys(shown_ends(SYSTEM[cell])[1])))
        if step == "LEFT":
            cell = (cell - 1) % len(SYSTEM)
        elif step == "RIGHT" or (step.endswith("EXE") and cell < len(SYSTEM) - 1):
            cell = (cell + 1) % len(SYSTEM)
    _, data = scene("EXE " + " ".join(keys) + " EXIT EXIT", system)
    check(data == given, "a walk of %d steps keeps every cell: %s" % (len(keys), elements(data)))


def list_road():
    # List 1[1] and List 1[2] typed into two cells store them exactly; F4 EXE
    # on each keeps them.
    calls = ["var_list_create 0 1 2", "var_list_store_element 0 1 1 R 864367.216589999",
             "var_list_store_element 0 1 2 R 1391718876400.07"]
    keys = "F1 SHIFT 1 1 SHIFT ADD 1 SHIFT SUB EXE SHIFT 1 1 SHIFT ADD 2 SHIFT SUB EXE"
    want = [Decimal("864367.216589999"), Decimal("1391718876400.07"), 0, 0, 0, 0]
    for tail in ("", " LEFT LEFT F4 EXE F4 EXE"):
        _, data = scene(keys + tail + " EXIT EXIT", calls=calls)
        check(elements(data) == want, "List 1[k]%s: %s" % (tail, elements(data)))


def solving_after_edits():
    # The solutions of the edited system are those of the unedited one; a
    # kept value deletes the stale solutions as any stored one does.
    system = coef(2, 3, SOLVABLE)
    unedited, _ = scene("EXE F1 AC EXIT EXIT", system)
    edited, _ = scene("EXE " + "F4 EXE " * len(SOLVABLE) + "F1 AC EXIT EXIT", system)
    check(unedited["SIMLRSLT"] != "-" and edited["SIMLRSLT"] == unedited["SIMLRSLT"],
          "solutions %s, unedited %s" % (edited["SIMLRSLT"], unedited["SIMLRSLT"]))
    out, _ = scene("EXE F1 AC F4 EXE EXIT EXIT", system)
    check(out["SIMLRSLT"] == "-", "F4 EXE deletes the solutions: %s" % out["SIMLRSLT"])


def edit_line_row():
    # The cursor cell's full value is right-aligned to the screen's edge
    # (x 383), the edit line 21 columns wide (x 0-377) on the same row
    # (screen rows 168-191): while editing, nothing of the value stays right
    # of the line, and the line's text is drawn.
    cases = [("EXE F4", "2026,1,1,1"), ("EXE 5", "2026,1,1,1"), ("EXE RIGHT F4", "1,-4664.79897839992,1,1"),
             ("EXE F4 SHIFT MENU EXIT", "2026,1,1,1")]
    for keys, values in cases:
        shot = os.path.join(tempfile.mkdtemp(dir=TMP), "shot.png")
        scene(keys, coef(2, 3, values.split(",") + ["1", "1"]), shot=shot)
        pixels = png_rgb_rows(shot) if os.path.exists(shot) else None
        check(pixels is not None, "%s: a picture" % keys)
        if not pixels:
            continue

        def ink(x0, x1):
            return sum(1 for row in pixels[168:192] for r, g, b in row[x0:x1] if r + g + b < 3 * 128)

        check(ink(378, 384) == 0, "%s on %s: %d ink pixels at x 378-383" % (keys, values, ink(378, 384)))
        check(ink(0, 36) > 0, "%s on %s: the edit line's text drawn" % (keys, values))


def main():
    edit_keeps()
    random_walk()
    list_road()
    solving_after_edits()
    edit_line_row()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
