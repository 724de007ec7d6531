#!/usr/bin/env python3
"""EDIT then EXE with nothing changed keeps a list or matrix element byte for
byte, its surd and pi forms included: a table of values typed by keys
(a√b+c, kπ/d, (k/d)π, fractions, plain numbers) times the editors that
open them (the list editor at row 1 and at row 999, the matrix editor down
a column and at (70,70) of a 70 x 70 matrix). The model is the item as the
typed line stored it, read from the image before any EDIT.

usage: check_exact_edit_keeps.py ORVANTIS-PROBE list|matrix|kept|far-list-0..2|far-matrix-0..2
"""
import os
import random
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
import orvcheck  # noqa: E402
from kept_values import typed_keys  # noqa: E402
from notr_image import items  # noqa: E402
from orvcheck import check, failures, real_hex, stored_real  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_exactkeep_")
ROOT, PI, I = "SHIFT SQUARE", "SHIFT EXP", "SHIFT 0"


def surd(a, b, c=0):
    text = "%s %s %s" % ("" if a == 1 else typed_keys(str(a)), ROOT, typed_keys(str(b)))
    return text + ("" if c == 0 else " %s %s" % ("ADD" if c > 0 else "SUB", typed_keys(str(abs(c)))))


def pi_over(k, d):
    return "%s %s DIV %s" % ("" if k == 1 else typed_keys(str(k)), PI, typed_keys(str(d)))


def times_pi(k, d):
    return "LPAR %s DIV %s RPAR %s" % (typed_keys(str(k)), typed_keys(str(d)), PI)


# (what, keys, stored in an exact form: True, plain: False, either: None):
# the surd and pi forms the tests began with, the forms at their limits,
# negative and complex ones, fractions and plain numbers, then a seeded draw
# of each family.
NAMED = [("√8", surd(1, 8), True), ("√98", surd(1, 98), True), ("2√3+1", surd(2, 3, 1), True),
         ("6√3+45", surd(6, 3, 45), True), ("π/6", pi_over(1, 6), True), ("(7/2)π", times_pi(7, 2), True)]
EDGES = [("99√999", surd(99, 999), False), ("999999π", "9 9 9 9 9 9 " + PI, True), ("π/999", pi_over(1, 999), True),
         ("-2√3-1", "NEG " + surd(2, 3, -1), True), ("-π/6", "NEG " + pi_over(1, 6), True),
         ("√8+3i", surd(1, 8) + " ADD 3 " + I, True), ("1⌟3", "1 FRAC 3", True),
         ("1⌟1⌟2", "1 FRAC 1 FRAC 2", True), ("2026.5", "2 0 2 6 DOT 5", False), ("19.99", "1 9 DOT 9 9", False)]


def seeded():
    rng = random.Random(243)
    out = []
    for _ in range(8):
        a, b, c = rng.randint(2, 9), rng.choice((2, 3, 5, 6, 7, 10, 11, 13)), rng.randint(-60, 60)
        out.append(("%d√%d%+d" % (a, b, c), surd(a, b, c), True))
    for _ in range(5):
        k, d = rng.randint(1, 50), rng.randint(2, 40)
        out.append(("%dπ/%d" % (k, d), pi_over(k, d), None))
        out.append(("(%d/%d)π" % (k, d), times_pi(k, d), None))
    for _ in range(4):
        n, d = rng.randint(1, 99), rng.randint(2, 99)
        out.append(("%d⌟%d" % (n, d), "%s FRAC %s" % (typed_keys(str(n)), typed_keys(str(d))), None))
        out.append(("%d.%02d" % (n, d), typed_keys("%d.%02d" % (n, d)), False))
    return out


VALUES = NAMED + EDGES + seeded()


def scene(kind, image, keys, load=None, calls=(), sets=(), trace=None):
    argv = [PROBE, "scene", kind] + list(calls) + ["--lang", "0"]
    for s in sets:
        argv += ["--set", s]
    if load:
        argv += ["--load", load]
    if trace:
        argv += ["--trace", trace]
    if kind == "medit":
        argv += ["--type", "A"]
    argv += ["--documents", tempfile.mkdtemp(dir=TMP), "--clock", "virtual", "--timeout", "60", "--image", image,
             "--keys", keys]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "%s ran (%s): %s" % (kind, keys[:80], r.stderr[-300:]))
    return r.stdout


def item(image, name):
    return items(open(image, "rb").read()).get(("main", name)) if os.path.exists(image) else None


def matrix_image(rows, columns):
    path = os.path.join(TMP, "M%dx%d.img" % (rows, columns))
    if not os.path.exists(path):
        r = orvcheck.run([PROBE, "mem", "var_reset_all", "var_mat_create 1 %d %d 1" % (rows, columns), "--image", path])
        check(r.returncode == 0, "matrix %dx%d made" % (rows, columns))
    return path


def element(data, k):
    return data[16 + 12 * k:28 + 12 * k] if data else b""


def is_plain(raw):
    """A plain real: decimal digits in its first 18 nibbles, nothing after."""
    nib = raw.hex()
    return len(nib) == 24 and nib[:18].isdigit() and nib[18:] == "000000"


def check_typed(where, data, values, first=0):
    # The test means something only where the typed line kept exact forms.
    for k, (what, _, exact) in enumerate(values):
        raw = element(data, first + k)
        if exact is not None:
            check(is_plain(raw) != exact, "%s: %s typed as %s" % (where, what, raw.hex()))


# Each editor: how one value (or all of them, in one run) is typed, and the
# keys that open it with EDIT and confirm it unchanged, twice.
def edit_list_rows():
    typed, edited = os.path.join(TMP, "rows.img"), os.path.join(TMP, "rows_edited.img")
    scene("ledit", typed, " ".join(keys + " EXE" for _, keys, _ in VALUES))
    scene("ledit", edited, "F2 EXE UP F2 EXE " * len(VALUES), load=typed)
    before, after = item(typed, "1LIST1"), item(edited, "1LIST1")
    check(before is not None and int.from_bytes(before[8:10], "little") == len(VALUES), "rows typed: %r" % before)
    check_typed("list rows", before, VALUES)
    for k, (what, _, _) in enumerate(VALUES):
        check(element(after, k) == element(before, k) and element(after, len(VALUES) + k) == element(
            before, len(VALUES) + k), "list row %d: %s kept (%s -> %s)" % (k + 1, what, element(before, k).hex(),
                                                                         element(after, k).hex()))
    check(after == before, "F2 EXE twice on every row keeps 1LIST1")


def edit_one_far(kind, what, keys, exact, k):
    """Row 999 of a 999-element list of list files 2-6 in turn, or (70,70)
    of a 70 x 70 matrix: the value typed there, then F2 (F4) EXE twice."""
    typed, edited = os.path.join(TMP, "far%d.img" % k), os.path.join(TMP, "far%d_edited.img" % k)
    if kind == "ledit":
        file = 2 + k % 5
        sets, name, calls = ["46=%d" % file], "%dLIST1" % file, ["var_list_create %d 1 998" % file]
        scene(kind, typed, "UP UP UP %s EXE" % keys, calls=calls, sets=sets)
        scene(kind, edited, "UP UP UP F2 EXE F2 EXE", load=typed, sets=sets)
        at, where = 998, "row 999 of %s" % name
    else:
        name, sets = "MAT_A", []
        scene(kind, typed, "EXE LEFT %s EXE EXIT EXIT" % keys, load=matrix_image(70, 70))
        scene(kind, edited, "EXE LEFT F4 EXE F4 EXE EXIT EXIT", load=typed)
        at, where = 70 * 70 - 1, "(70,70) of MAT_A"
    before, after = item(typed, name), item(edited, name)
    check_typed(where, before, [(what, keys, exact)], at)
    check(before is not None and after == before,
          "%s: %s kept (%s -> %s)" % (where, what, element(before, at).hex(), element(after, at).hex()))


def edit_far(kind, part):
    """Two runs per value: the values in three parts, so that each ctest
    stays short. A complex element does not fit at (70,70): 70 x 70 complex
    elements outgrow main memory."""
    for k, (what, keys, exact) in enumerate(VALUES):
        if k % 3 == part and not (kind == "medit" and I in keys):
            edit_one_far(kind, what, keys, exact, k)


def edit_matrix_column():
    typed, edited = os.path.join(TMP, "column.img"), os.path.join(TMP, "column_edited.img")
    start = matrix_image(len(VALUES), 1)
    scene("medit", typed, "EXE " + " ".join(keys + " EXE" for _, keys, _ in VALUES) + " EXIT EXIT", load=start)
    scene("medit", edited, "EXE " + "F4 EXE UP F4 EXE " * len(VALUES) + "EXIT EXIT", load=typed)
    before, after = item(typed, "MAT_A"), item(edited, "MAT_A")
    check_typed("matrix column", before, VALUES)
    for k, (what, _, _) in enumerate(VALUES):
        check(element(after, k) == element(before, k),
              "matrix (%d,1): %s kept (%s -> %s)" % (k + 1, what, element(before, k).hex(), element(after, k).hex()))
    check(before is not None and after == before, "F4 EXE twice on every cell keeps MAT_A")


def edit_line_text(trace):
    """The edit line's text as last drawn (text row 168, large font)."""
    cells = {}
    for line in open(trace, encoding="utf-8"):
        if line.startswith("TEXT ") and " y=168 large " in line:
            x = int(line.split("x=", 1)[1].split()[0])
            cells[x] = line.rsplit(" large ", 1)[1].strip().strip('"')
    return "".join(cells[x] for x in sorted(cells) if x < 378).strip()


def check_kept_and_changed():
    # What EDIT shows, a change undone, EXIT, a changed line, decimal input.
    typed = os.path.join(TMP, "k.img")
    scene("ledit", typed, " EXE ".join((surd(1, 8), pi_over(1, 6), "1 9 DOT 9 9")) + " EXE")
    before = item(typed, "1LIST1")
    for keys, shown in (("F2", "2.8284271247462"), ("DOWN F2", "0.523598775598301")):
        out, trace = os.path.join(TMP, "shown.img"), os.path.join(TMP, "shown.trace")
        scene("ledit", out, keys, load=typed, trace=trace)
        check(edit_line_text(trace) == shown, "the edit line shows %s: %r" % (shown, edit_line_text(trace)))
    edited = os.path.join(TMP, "k_edited.img")
    scene("ledit", edited, "F2 DEL 2 EXE F2 EXIT DOWN F2 DEL 5 EXE", load=typed)
    after = item(edited, "1LIST1")
    check(element(after, 0) == element(before, 0), "√8: DEL 2 EXE keeps it: %s" % element(after, 0).hex())
    check(element(after, 1) == element(before, 1), "π/6: EDIT EXIT keeps it: %s" % element(after, 1).hex())
    check(element(after, 2).hex() == real_hex("19.95"), "19.99 F2 DEL 5 EXE: %s" % stored_real(element(after, 2).hex()))
    # Decimal input stores √8 plain and keeps it; an exact element edited
    # there stays exact.
    plain, plain_edited = os.path.join(TMP, "d.img"), os.path.join(TMP, "d_edited.img")
    scene("ledit", plain, surd(1, 8) + " EXE", sets=["83=1"])
    scene("ledit", plain_edited, "F2 EXE", load=plain, sets=["83=1"])
    check(element(item(plain, "1LIST1"), 0).hex() == real_hex("2.82842712474619"),
          "decimal input: √8 as %s" % element(item(plain, "1LIST1"), 0).hex())
    check(item(plain_edited, "1LIST1") == item(plain, "1LIST1"), "decimal input: F2 EXE keeps 2.82842712474619")
    scene("ledit", plain_edited, "F2 EXE", load=typed, sets=["83=1"])
    check(item(plain_edited, "1LIST1") == before, "decimal input: an exact √8 kept by F2 EXE")


GROUPS = {
    "list": (edit_list_rows,),
    "matrix": (edit_matrix_column,),
    "kept": (check_kept_and_changed,),
}
for _part in range(3):
    GROUPS["far-list-%d" % _part] = (lambda part=_part: edit_far("ledit", part),)
    GROUPS["far-matrix-%d" % _part] = (lambda part=_part: edit_far("medit", part),)


if __name__ == "__main__":
    sys.exit(orvcheck.run_groups(GROUPS, sys.argv[2], TMP))
