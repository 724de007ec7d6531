#!/usr/bin/env python3
"""EDIT then EXE with nothing changed keeps a list, matrix or coefficient
element byte for byte, its surd and pi forms included: a table of values
typed by keys under math input (a√b+c, kπ/d, (k/d)π, fractions, plain
numbers) times the editors that open them (the list editor at row 1 and at
row 999, the matrix editor down a column and at (70,70) of a 70 x 70
matrix, the simultaneous equations' coefficient editor over whole systems
up to (6,7)), each editor confirming under math and under linear input.
The model is the item as the typed line stored it, read from the image
before any EDIT.

usage: check_exact_edit_keeps.py ORVANTIS-PROBE GROUP (list[-linear], matrix[-linear], coef-0|1[-linear],
       kept, coef-kept, far-list-0..4, far-matrix-0..4)
"""
import os
import random
import re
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
         ("6√3+45", surd(6, 3, 45), True), ("π/6", pi_over(1, 6), True), ("(7/2)π", times_pi(7, 2), True),
         ("-83√3", "NEG " + surd(83, 3), True), ("-65π", "NEG 6 5 " + PI, True),
         ("(31/35)π", times_pi(31, 35), True), ("992π/319", pi_over(992, 319), True)]
EDGES = [("99√999", surd(99, 999), False), ("999999π", "9 9 9 9 9 9 " + PI, True), ("π/999", pi_over(1, 999), True),
         ("-2√3-1", "NEG " + surd(2, 3, -1), True), ("-π/6", "NEG " + pi_over(1, 6), True),
         ("√8+3i", surd(1, 8) + " ADD 3 " + I, True),
         ("√2+(1/3)i", surd(1, 2) + " ADD LPAR 1 DIV 3 RPAR " + I, True), ("1⌟3", "1 FRAC 3", True),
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

# The input modes an editor confirms under, set in SETUP before it opens:
# under linear input the editors read exact forms as plain decimals.
MODES = {"math input": [], "linear input": ["83=1"]}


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


def both_parts(data, k, count):
    """Element k's real part and, in a complex item of `count` elements,
    its imaginary part."""
    return element(data, k) + element(data, count + k)


def check_typed(where, data, values, first=0):
    # The test means something only where the typed line kept exact forms.
    for k, (what, _, exact) in enumerate(values):
        raw = element(data, first + k)
        if exact is not None:
            check(is_plain(raw) != exact, "%s: %s typed as %s" % (where, what, raw.hex()))


def confirmed_under(mode, where, kind, name, typed, values, count, roads):
    """Each road (what, keys) run under `mode` on the image `typed`, whose
    item `name` of `count` elements holds `values` from its first: every
    element and the whole item kept."""
    before = item(typed, name)
    check_typed(where, before, values)
    for road, keys in roads:
        edited = os.path.join(TMP, "edited.img")
        scene(kind, edited, keys, load=typed, sets=MODES[mode])
        after = item(edited, name)
        for k, (what, _, _) in enumerate(values):
            check(both_parts(after, k, count) == both_parts(before, k, count),
                  "%s %d, %s under %s: %s kept (%s -> %s)" % (where, k + 1, road, mode, what,
                                                             both_parts(before, k, count).hex(),
                                                             both_parts(after, k, count).hex()))
        check(before is not None and after == before, "%s, %s under %s: %s kept" % (where, road, mode, name))


# Each editor: how the values are typed (in one run, under math input),
# and the keys that open every element with EDIT and confirm it unchanged.
def edit_list_rows(mode):
    typed = os.path.join(TMP, "rows.img")
    scene("ledit", typed, " ".join(keys + " EXE" for _, keys, _ in VALUES))
    before = item(typed, "1LIST1")
    check(before is not None and int.from_bytes(before[8:10], "little") == len(VALUES), "rows typed: %r" % before)
    confirmed_under(mode, "list row", "ledit", "1LIST1", typed, VALUES, len(VALUES),
                    [("F2 EXE twice", "F2 EXE UP F2 EXE " * len(VALUES))])


def edit_one_far(kind, what, keys, exact, k):
    """Row 999 of a 999-element list of list files 2-6 in turn, or (70,70)
    of a 70 x 70 matrix: the value typed there, then F2 (F4) EXE twice
    under each input mode."""
    typed, edited = os.path.join(TMP, "far%d.img" % k), os.path.join(TMP, "far%d_edited.img" % k)
    if kind == "ledit":
        file = 2 + k // FAR_PARTS % 5  # each part over every file
        sets, name, calls = ["46=%d" % file], "%dLIST1" % file, ["var_list_create %d 1 998" % file]
        scene(kind, typed, "UP UP UP %s EXE" % keys, calls=calls, sets=sets)
        confirm, at, where = "UP UP UP F2 EXE F2 EXE", 998, "row 999 of %s" % name
    else:
        name, sets = "MAT_A", []
        scene(kind, typed, "EXE LEFT %s EXE EXIT EXIT" % keys, load=matrix_image(70, 70))
        confirm, at, where = "EXE LEFT F4 EXE F4 EXE EXIT EXIT", 70 * 70 - 1, "(70,70) of MAT_A"
    before = item(typed, name)
    check_typed(where, before, [(what, keys, exact)], at)
    for mode, mode_sets in MODES.items():
        scene(kind, edited, confirm, load=typed, sets=sets + mode_sets)
        after = item(edited, name)
        check(before is not None and after == before, "%s under %s: %s kept (%s -> %s)" %
              (where, mode, what, element(before, at).hex(), element(after, at).hex()))


FAR_PARTS = 5


def edit_far(kind, part):
    """Three runs per value: the values in FAR_PARTS parts, so that each
    ctest stays short (in a sample, every fourth of the part's values). A complex element does not fit at (70,70): 70 x 70 complex
    elements outgrow main memory."""
    ours = [(k, (what, keys, exact)) for k, (what, keys, exact) in enumerate(VALUES)
            if k % FAR_PARTS == part and not (kind == "medit" and I in keys)]
    for k, (what, keys, exact) in orvcheck.sample(ours):
        edit_one_far(kind, what, keys, exact, k)


def edit_matrix_column(mode):
    typed = os.path.join(TMP, "column.img")
    start = matrix_image(len(VALUES), 1)
    scene("medit", typed, "EXE " + " ".join(keys + " EXE" for _, keys, _ in VALUES) + " EXIT EXIT", load=start)
    confirmed_under(mode, "matrix row", "medit", "MAT_A", typed, VALUES, len(VALUES),
                    [("F4 EXE twice", "EXE " + "F4 EXE UP F4 EXE " * len(VALUES) + "EXIT EXIT")])


def system(values):
    """The values in the fewest unknowns (6 at most) that hold them and one
    more cell: the cells after them zero, the last one π/6."""
    n = next(n for n in range(1, 7) if n * (n + 1) > len(values))
    zeros = [("0", "0", None)] * (n * (n + 1) - 1 - len(values))
    return n, values + zeros + [("π/6 at (%d,%d)" % (n, n + 1), pi_over(1, 6), True)]


# The named values in 3 unknowns, the others (complex ones among them) in 6.
SYSTEMS = [system(NAMED), system(EDGES + seeded())]


def edit_coefficients(mode, part):
    """The coefficient editor: the values typed cell by cell from (1,1),
    then F4 EXE on every cell twice (EXE moves the cursor on, LEFT back; it
    stays on the last cell), and F4 with a digit typed and taken back."""
    n, values = SYSTEMS[part]
    cells = n * (n + 1)
    typed = os.path.join(TMP, "system.img")
    scene("equation", typed, "EXE " + " ".join(keys + " EXE" for _, keys, _ in values) + " EXIT EXIT",
          calls=["--coef", ",".join([str(n), str(n + 1)] + ["0"] * cells)])
    confirmed_under(mode, "%d-unknown cell" % n, "equation", "SIMLCOEF", typed, values, cells,
                    [("F4 EXE twice", "EXE " + "F4 EXE LEFT F4 EXE " * cells + "F4 EXE F4 EXE EXIT EXIT"),
                     ("F4 7 DEL EXE", "EXE " + "F4 7 DEL EXE " * cells + "EXIT EXIT")])


def edit_line_text(trace):
    """The edit line's text as last drawn (text row 168, large font, from
    its first column on: a value line right-aligned there before is left
    out)."""
    cells = {}
    for line in open(trace, encoding="utf-8"):
        if line.startswith("TEXT ") and " y=168 large " in line:
            x = int(line.split("x=", 1)[1].split()[0])
            cells = {} if x == 0 else cells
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


def solved_in_math(keys):
    """Solves after `keys` (SETUP back to Math): the solution list's
    selected value as drawn (the texts of rows 144 on drawn just before the
    list's first row) and the solutions as the probe prints them."""
    out, trace = os.path.join(TMP, "solved.img"), os.path.join(TMP, "solved.trace")
    printed = scene("equation", out, "EXE %s F1 AC EXIT EXIT" % keys, calls=["--coef", "2,3,0,0,0,0,0,0"],
                    trace=trace)
    with open(trace, encoding="utf-8") as f:
        found = [re.match(r'TEXT x=(\d+) y=(\d+) large "(.*)"$', line.rstrip("\n")) for line in f]
    texts = [(int(m.group(1)), int(m.group(2)), m.group(3)) for m in found if m]
    first_row = max((i for i, t in enumerate(texts) if t == (0, 48, "X")), default=0)
    value = [t for t in texts[:first_row] if t[1] >= 144][-1:]
    results = [line for line in printed.splitlines() if line.startswith("SIMLRSLT ")]
    return value, results, item(out, "SIMLCOEF")


def check_coefficients_kept_and_changed():
    # Under linear input (SETUP before the editor opens, or switched in it
    # by SHIFT MENU): what F4 shows, a change undone, EXIT, a changed line,
    # typing; the solutions after a confirmation.
    typed = os.path.join(TMP, "c.img")
    system = ["--coef", "2,3,0,0,0,0,0,0"]
    scene("equation", typed, "EXE %s EXE %s EXE 1 9 DOT 9 9 EXE EXIT EXIT" % (surd(1, 8), pi_over(1, 6)), calls=system)
    before = item(typed, "SIMLCOEF")
    check_typed("coefficients", before, [("√8", "", True), ("π/6", "", True)])
    for keys, shown in (("EXE F4", "2.8284271247462"), ("EXE RIGHT F4", "0.523598775598301")):
        out, trace = os.path.join(TMP, "shown.img"), os.path.join(TMP, "shown.trace")
        scene("equation", out, keys, load=typed, sets=["83=1"], trace=trace)
        check(edit_line_text(trace) == shown, "linear input: F4 shows %s: %r" % (shown, edit_line_text(trace)))
    edited = os.path.join(TMP, "c_edited.img")
    scene("equation", edited, "EXE F4 DEL 2 EXE F4 EXIT RIGHT F4 DEL 5 EXE EXIT EXIT", load=typed, sets=["83=1"])
    after = item(edited, "SIMLCOEF")
    check(element(after, 0) == element(before, 0), "√8: F4 DEL 2 EXE keeps it: %s" % element(after, 0).hex())
    check(element(after, 1) == element(before, 1), "π/6: F4 EXIT keeps it: %s" % element(after, 1).hex())
    check(element(after, 2).hex() == real_hex("19.95"), "19.99 F4 DEL 5 EXE: %s" % stored_real(element(after, 2).hex()))
    # Linear input switched on in the editor, and switched back to Math,
    # before F4 EXE on √8 and π/6.
    for switch in ("SHIFT MENU F2 EXIT", "SHIFT MENU F2 EXIT SHIFT MENU F1 EXIT"):
        scene("equation", edited, "EXE %s F4 EXE F4 EXE EXIT EXIT" % switch, load=typed)
        check(item(edited, "SIMLCOEF") == before, "%s, F4 EXE on each: kept" % switch)
    # Linear input stores √8 plain and keeps it.
    plain, plain_edited = os.path.join(TMP, "cd.img"), os.path.join(TMP, "cd_edited.img")
    scene("equation", plain, "EXE %s EXE EXIT EXIT" % surd(1, 8), calls=system, sets=["83=1"])
    scene("equation", plain_edited, "EXE F4 EXE EXIT EXIT", load=plain, sets=["83=1"])
    check(element(item(plain, "SIMLCOEF"), 0).hex() == real_hex("2.82842712474619"),
          "linear input: √8 as %s" % element(item(plain, "SIMLCOEF"), 0).hex())
    check(item(plain_edited, "SIMLCOEF") == item(plain, "SIMLCOEF"), "linear input: F4 EXE keeps 2.82842712474619")
    # 2√2·X = 4, Y = 1 solved in Math after its 2√2 was confirmed under
    # linear input: X = √2, as before the confirmation.
    system_keys = "%s EXE 0 EXE 4 EXE 0 EXE 1 EXE 1 EXE" % surd(1, 8)
    unconfirmed = solved_in_math(system_keys)
    confirmed = solved_in_math(system_keys + " SHIFT MENU F2 EXIT UP LEFT LEFT F4 EXE SHIFT MENU F1 EXIT")
    check(unconfirmed[0] == [(353, 169, "2")], "X shown as √2: %s" % unconfirmed[0])
    check(confirmed == unconfirmed, "confirmed under linear input: %s, unconfirmed: %s" % (confirmed[:2],
                                                                                        unconfirmed[:2]))


GROUPS = {
    "kept": (check_kept_and_changed,),
    "coef-kept": (check_coefficients_kept_and_changed,),
}
# The table's editors, each a group under math input and one under linear.
for _mode, _suffix in (("math input", ""), ("linear input", "-linear")):
    GROUPS["list" + _suffix] = (lambda mode=_mode: edit_list_rows(mode),)
    GROUPS["matrix" + _suffix] = (lambda mode=_mode: edit_matrix_column(mode),)
    for _part in range(len(SYSTEMS)):
        GROUPS["coef-%d%s" % (_part, _suffix)] = (lambda mode=_mode, part=_part: edit_coefficients(mode, part),)
for _part in range(FAR_PARTS):
    GROUPS["far-list-%d" % _part] = (lambda part=_part: edit_far("ledit", part),)
    GROUPS["far-matrix-%d" % _part] = (lambda part=_part: edit_far("medit", part),)


if __name__ == "__main__":
    sys.exit(orvcheck.run_groups(GROUPS, sys.argv[2], TMP))
