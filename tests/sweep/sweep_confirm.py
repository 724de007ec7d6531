#!/usr/bin/env python3
"""An unchanged confirmation keeps the value: every value editor times every
value kind it can hold, opened (EDIT, or RIGHT in a field) and confirmed by
EXE once and twice, leaves the stored bytes as they were.

The editors come from the probe's own scene list (`orvantis-probe help
scene`): each scene is a row of EDITORS (its roads) or of LEFT_OUT (why it
has none here), and a scene in neither is a fault, so a new scene joins the
sweep by default. A road is one editor and one value kind; it fails when any
of its checks fails. The parts split the editors so each run stays short.

The edit fields come from the firmware's own code (edit_fields.py: every
function calling a field of the edit line or a key handler an editor builds
on): each is a row of FIELDS (the part that walks it) or of FIELDS_LEFT_OUT
(why it has none), and a field in neither is a fault, so a new field fails
the sweep, named, until it has its road. The part dialogs walks those with
no editor of their own here (confirm_dialogs.py).

usage: sweep_confirm.py ORVANTIS-PROBE lists|matrices|rowops|csv|program|fields|window|equation|statform|statrows|notes|functions|dialogs [--sample]
(--sample: the dialogs' first road of each kind, for the sanitized tree)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "noterra"))
from kept_values import KEPT, typed_keys  # noqa: E402
from notr_image import items, strips  # noqa: E402
from orvcheck import real_hex, run  # noqa: E402
from sweep_common import FUNCTIONS, FUNCTIONS_HEX, summary  # noqa: E402
import confirm_dialogs  # noqa: E402
from edit_fields import find_fields  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_sweepconfirm_")
RIGHT = "&30021"
ROOT, PI, I = "SHIFT SQUARE", "SHIFT EXP", "SHIFT 0"

# The value kinds, typed by keys: (kind, keys). The reals at the tidy's
# edges are the editors' kept values.
TYPED_KINDS = [("15 digits", typed_keys("864367.216589999")), ("1E99 edge", typed_keys("9.99999999999999E99")),
               ("1E-99", "1 EXP NEG 9 9"), ("negative", typed_keys("-4664.79897839992")),
               ("fraction", "1 FRAC 3"), ("mixed fraction", "1 FRAC 1 FRAC 2"),
               ("surd", "2 %s 3 ADD 1" % ROOT), ("negative surd", "NEG 2 %s 3 SUB 1" % ROOT),
               ("pi form", "%s DIV 6" % PI), ("pi times fraction", "LPAR 7 DIV 2 RPAR %s" % PI),
               ("complex a+bi", "3 ADD 4 %s" % I), ("complex surd", "%s 8 ADD 3 %s" % (ROOT, I))]
TYPED_KINDS += [("tidy edge %s" % v, typed_keys(v)) for v in KEPT]

# The value kinds a real-only field holds, stored as bytes.
REAL_KINDS = [("tidy edge %s" % v, v) for v in KEPT] + [("1E99 edge", "9.99999999999999E99"),
                                                       ("1E-99", "1E-99"), ("negative tiny", "-1.23456789012345E-99"),
                                                       ("typed plain", "2026")]


# The levels a C-Level row keeps as typed (0 to below 1; 1 to below 100 it
# takes as a percentage): the real kinds among them and 15-digit levels.
LEVEL_KINDS = [(kind, v) for kind, v in REAL_KINDS if 0 <= float(v) < 1] + [
    ("level 0.95", "0.95"), ("level 15 digits", "0.954999999999999"), ("level under 1", "0.999999999999999")]
# Rows of the statistics form that take only some values: kind -> the kinds.
ROW_VALUES = {11: LEVEL_KINDS}


# Roads that fail and wait for their mend: road -> the reason. Printed as
# KNOWN each run; one that passes is a fault (take it out).
KNOWN = {}


class Sweep:
    """Roads walked and the faults among them."""

    def __init__(self):
        self.roads, self.faults = 0, []

    def road(self, name, fault):
        self.roads += 1
        if name in KNOWN:
            if fault:
                print("KNOWN: %s: %s (%s)" % (name, fault, KNOWN[name]))
                return
            fault = "passes now: take it out of KNOWN"
        if fault:
            self.faults.append("%s: %s" % (name, fault))
            print("FAIL: %s: %s" % (name, fault))


SWEEP = Sweep()


def probe(*argv, image=None, load=None):
    full = [PROBE] + list(argv) + ["--documents", tempfile.mkdtemp(dir=TMP), "--clock", "virtual", "--timeout", "60"]
    full += (["--image", image] if image else []) + (["--load", load] if load else [])
    r = run(full, text=True)
    return r.returncode, r.stdout + r.stderr


def item(image, folder, name):
    return items(open(image, "rb").read()).get((folder, name)) if os.path.exists(image) else None


def element(data, k, count):
    """Element k of a list or matrix item: its real part and, for a complex
    item, its imaginary part."""
    if not data:
        return b""
    real = data[16 + 12 * k:28 + 12 * k]
    return real + data[16 + 12 * (count + k):28 + 12 * (count + k)]


def typed_then_confirmed(scene_args, typing, confirm_once, confirm_twice, folder, name, where):
    """Types every kind in one run, then confirms each once, and twice, in
    one run each; one road a kind."""
    base = os.path.join(TMP, where + ".img")
    code, out = probe("scene", *scene_args, "--keys", typing, image=base)
    if code != 0 or item(base, folder, name) is None:
        for kind, _ in TYPED_KINDS:
            SWEEP.road("%s %s" % (where, kind), "typing failed: exit %d %s" % (code, out[-200:]))
        return
    confirmed(scene_args, base, confirm_once, confirm_twice, folder, name, where, [kind for kind, _ in TYPED_KINDS])


def confirmed(scene_args, base, confirm_once, confirm_twice, folder, name, where, kinds, given=None):
    """Confirms each element of the item of image BASE once, and twice, in
    one run each; one road an element, named by its kind (and GIVEN, the
    reals it must hold, where they came from elsewhere)."""
    before = item(base, folder, name)
    results = []
    for what, keys in (("once", confirm_once), ("twice", confirm_twice)):
        image = os.path.join(TMP, "%s_%s.img" % (where, what))
        code, out = probe("scene", *scene_args, "--keys", keys, image=image, load=base)
        results.append((what, code, item(image, folder, name)))
    n = len(kinds)
    for k, kind in enumerate(kinds):
        bad = [
            "EXE %s: exit %d, %s -> %s" % (what, code, element(before, k, n).hex(), element(after, k, n).hex())
            for what, code, after in results if code != 0 or element(after, k, n) != element(before, k, n)
        ]
        if given and element(before, k, n)[:12].hex() != given[k]:
            bad.insert(0, "read as %s" % element(before, k, n)[:12].hex())
        SWEEP.road("%s %s" % (where, kind), "; ".join(bad))
    for what, _, after in results:
        if after != before:
            SWEEP.faults.append("%s: EXE %s changed the item beyond its elements" % (where, what))


def list_editor():
    n = len(TYPED_KINDS)
    typing = " ".join(keys + " EXE" for _, keys in TYPED_KINDS)
    typed_then_confirmed(["ledit"], typing, "F2 EXE " * n, "F2 EXE UP F2 EXE " * n, "main", "1LIST1", "list editor")


def matrix_editor():
    n = len(TYPED_KINDS)
    start = os.path.join(TMP, "M.img")
    run([PROBE, "mem", "var_reset_all", "var_mat_create 1 %d 1 1" % n, "--image", start])
    # medit opens on MAT_A (typed by --type A); the column is typed from (1,1).
    args = ["medit", "--load", start, "--type", "A"]
    typing = "EXE " + " ".join(keys + " EXE" for _, keys in TYPED_KINDS) + " EXIT EXIT"
    typed_then_confirmed(args, typing, "EXE " + "F4 EXE " * n + "EXIT EXIT", "EXE " + "F4 EXE UP F4 EXE " * n +
                         "EXIT EXIT", "main", "MAT_A", "matrix editor")


def row_op_forms():
    # The matrix editor's ROW-OP forms (control codes 12 x Row: k, m; 13
    # x Row+: k, m, n) on a column of ones, one kind of k a row: each k and
    # row number typed and run, against the same with every field
    # confirmed by RIGHT EXE once and twice before the run. The matrix
    # after the runs must be the same.
    n = len(TYPED_KINDS)
    start = os.path.join(TMP, "rowops.img")
    ones = ["var_mat_store_element 1 %d 1 R 1 1" % r for r in range(1, n + 2)]
    run([PROBE, "mem", "var_reset_all", "var_mat_create 1 %d 1 1" % (n + 1)] + ones + ["--image", start])
    again = {"plain": "", "once": "UP RIGHT EXE ", "twice": "UP RIGHT EXE UP RIGHT EXE "}

    def walk(job):
        (op, fields), what = job
        keys = ["EXE"]
        for r, (_, k) in enumerate(TYPED_KINDS, 1):
            # k, then m (the row; for x Row+ the last row), then n = the row.
            rows = [str(r)] if fields == 2 else [str(n + 1), str(r)]
            typed = "%s EXE %s" % (k, again[what]) + "".join(
                "%s EXE %s" % (typed_keys(m), again[what].replace("UP ", "")) for m in rows)
            keys.append("CODE:%d %sEXE" % (op, typed))
        image = os.path.join(TMP, "rowop%d_%s.img" % (op, what))
        code, _ = probe("scene", "medit", "--load", start, "--type", "A", "--keys", " ".join(keys + ["EXIT EXIT"]),
                        image=image)
        return code, item(image, "main", "MAT_A")

    # Each operation shows the busy indicator: the runs go side by side.
    jobs = [(form, what) for form in ((12, 2), (13, 3)) for what in again]
    with ThreadPoolExecutor(max_workers=6) as pool:
        done = dict(zip(jobs, pool.map(walk, jobs)))
    for op, fields in ((12, 2), (13, 3)):
        results = {what: done[((op, fields), what)] for what in again}
        code0, plain = results.pop("plain")
        for r, (kind, _) in enumerate(TYPED_KINDS):
            # A valid k gives a number: an error value stored in a cell is
            # no value at all.
            value = element(plain, r, n + 1)
            bad = ["stored the error value %s" % value.hex()] if value[:1] == b"\xf0" and value[1:2] != b"\0" else []
            bad += ["RIGHT EXE %s: exit %d, %s -> %s" % (what, c, element(plain, r, n + 1).hex(),
                                                          element(data, r, n + 1).hex())
                   for what, (c, data) in results.items() if c != 0 or element(data, r, n + 1) != element(
                       plain, r, n + 1)]
            SWEEP.road("ROW-OP %d %s" % (op, kind), "; ".join(bad) if code0 == 0 and plain else "plain run failed")


def csv_values():
    # Values read from a CSV file (one column) into List 1 and Mat A (made
    # as long as the column: a read fills the rows its target has), then
    # confirmed in their editors.
    n = len(REAL_KINDS)
    docs = tempfile.mkdtemp(dir=TMP)
    root = os.path.join(docs, "Brenu", "Sample Tavrox")
    os.makedirs(root)
    with open(os.path.join(root, "VALUES.csv"), "w") as f:
        f.write("".join(v + "\n" for _, v in REAL_KINDS))
    kinds = ["from CSV %s" % kind for kind, _ in REAL_KINDS]
    start = os.path.join(TMP, "csv0.img")
    run([PROBE, "mem", "var_reset_all", "var_list_create 1 1 %d" % n, "var_mat_create 1 %d 1 1" % n, "--image", start])
    for op, scene_args, once, twice, name, where in (
            (["import-lists", "1", "1"], ["ledit"], "F2 EXE " * n, "F2 EXE UP F2 EXE " * n, "1LIST1", "list editor"),
            (["import-matrix", "1"], ["medit", "--type", "A"], "EXE " + "F4 EXE " * n + "EXIT EXIT",
             "EXE " + "F4 EXE UP F4 EXE " * n + "EXIT EXIT", "MAT_A", "matrix editor")):
        base = os.path.join(TMP, "csv_%s.img" % name)
        r = run([PROBE, "csv", "--documents", docs, "--load", start, "--image", base] + op + ["\\\\fls0\\VALUES.csv"],
                text=True)
        if r.returncode != 0 or "result 0" not in r.stdout or item(base, "main", name) is None:
            for kind in kinds:
                SWEEP.road("%s %s" % (where, kind), "CSV read failed: %s" % r.stdout.strip())
            continue
        confirmed(scene_args, base, once, twice, "main", name, where, kinds, [real_hex(v) for _, v in REAL_KINDS])



# The value kinds a calculation line stores, in program text (`\xHH` a raw
# byte: the ∠ character, 7F 54, whose text name reads back as Angle( before
# a bracket).
ANGLE = "\\x7F\\x54"
PROGRAM_KINDS = [("fraction", "1/3"), ("mixed fraction", "1frac1frac2"), ("surd", "2Sqrt(3)+1"),
                 ("negative surd", "-2Sqrt(3)-1"), ("pi form", "pi/6"), ("pi times fraction", "(7/2)pi"),
                 ("15 digits 1/7", "1/7"), ("15 digits 2^0.5", "2^0.5"), ("negative 15 digits", "-2/3"),
                 ("1E99 edge", "9.99999999999999Exp99"), ("1E-99", "1Exp-99"),
                 ("complex a+bi", "3+4Imaginary"), ("complex surd", "Sqrt(8)+3Imaginary"),
                 ("complex root", "Sqrt(-2)"), ("complex quotient", "(1+2Imaginary)/(3-Imaginary)"),
                 ("r∠θ", "2%s(pi/3)" % ANGLE), ("r∠θ negative angle", "5%s-2" % ANGLE),
                 ("r∠θ 15 digits", "(1/7)%s(1/3)" % ANGLE)]

# The complex display modes (SETUP 41 the answer type, 42 a+bi or r∠θ),
# each with exact forms kept (98) and not; r∠θ also in degrees and grads
# (19: 0 Deg, 1 Rad, 2 Gra), where θ is shown and read back in that unit.
PROGRAM_MODES = [("a+bi", ["41=1", "42=1"]), ("r∠θ", ["41=1", "42=2"]), ("r∠θ exact", ["41=1", "42=2", "98=1"]),
                 ("a+bi exact", ["41=1", "42=1", "98=1"]), ("r∠θ Deg", ["41=1", "42=2", "19=0"]),
                 ("r∠θ Gra", ["41=1", "42=2", "19=2"])]


def program_values():
    # A list and a matrix column stored by calculation lines run as a
    # program runs them, then confirmed in their editors under the same
    # SETUP: the editors show each value in the display mode and read back
    # what they show.
    # The modes run side by side.
    with ThreadPoolExecutor(max_workers=3) as pool:
        list(pool.map(lambda mode: program_mode(*mode), PROGRAM_MODES))


def program_mode(mode, bytes_):
    n = len(PROGRAM_KINDS)
    values = ",".join(text for _, text in PROGRAM_KINDS)
    column = "".join("[%s]" % text for _, text in PROGRAM_KINDS)
    sets = [a for b in bytes_ for a in ("--set", b)]
    base = os.path.join(TMP, "program %s.img" % mode)
    r = run([PROBE, "calc", *sets, "--image", base, "{%s}->List 1" % values, "[%s]->Mat A" % column], text=True)
    kinds = [kind for kind, _ in PROGRAM_KINDS]
    for name, scene_args, once, twice, where in (
            ("1LIST1", ["ledit"], "F2 EXE " * n, "F2 EXE UP F2 EXE " * n, "program list " + mode),
            ("MAT_A", ["medit", "--type", "A"], "EXE " + "F4 EXE " * n + "EXIT EXIT",
             "EXE " + "F4 EXE UP F4 EXE " * n + "EXIT EXIT", "program matrix " + mode)):
        if r.returncode != 0 or " E " in " " + r.stdout or item(base, "main", name) is None:
            for kind in kinds:
                SWEEP.road("%s %s" % (where, kind), "calculation failed: %s" % r.stdout.strip()[-200:])
            continue
        confirmed(scene_args + sets, base, once, twice, "main", name, where, kinds)


def noterra_lines():
    # Calculation lines of the Notes page (CODE:6 makes a line a calculation),
    # one a kind; each line is confirmed by EXE once (the cursor then goes to
    # the page's last line) and twice (UP back to it, EXE again), one run a
    # line. A loaded page opens on its first line; UP and DOWN step over its
    # strips (a line and its value).
    base = os.path.join(TMP, "notes.img")
    typing = "CODE:6 " + " ".join(keys + " EXE" for _, keys in TYPED_KINDS)
    code, out = probe("scene", "notes", "--keys", typing, image=base)
    page = item(base, "@ROVUV", "TEXT1")
    found = strips(page)[1] if page else []
    lines = [k for k, (kind, _, _) in enumerate(found) if kind & 0xBF == 0x03][:len(TYPED_KINDS)]
    if code != 0 or len(lines) != len(TYPED_KINDS):
        for kind, _ in TYPED_KINDS:
            SWEEP.road("Noterra line %s" % kind, "typing made %d lines: exit %d %s" % (len(lines), code, out[-200:]))
        return

    def confirm(job):
        k, at = job
        back = " ".join(["UP"] * (len(found) - 1 - at))
        got = []
        for what, keys in (("once", "EXE"), ("twice", "EXE %s EXE" % back)):
            image = os.path.join(tempfile.mkdtemp(dir=TMP), "notes.img")
            c, _ = probe("scene", "notes", "--keys", " ".join(["DOWN"] * at + [keys]), image=image, load=base)
            after = item(image, "@ROVUV", "TEXT1")
            if c != 0 or after != page:
                # Strips by kind and bytes: their offsets move with any
                # length before them.
                have = [(kind, data) for kind, _, data in strips(after)[1]] if after else []
                moved = [n for n, (a, b) in enumerate(zip(have, found)) if a != (b[0], b[2])]
                got.append("EXE %s: exit %d, strips %s changed" % (what, c, moved or "beyond"))
        return k, "; ".join(got)

    with ThreadPoolExecutor(max_workers=4) as pool:
        for k, fault in pool.map(confirm, enumerate(lines)):
            SWEEP.road("Noterra line %s" % TYPED_KINDS[k][0], fault)


def function_items():
    # The function lists' items (the graph functions and the recursion
    # formulas) in both input forms, stored as EXE stores them: RIGHT opens
    # an item's editor on its text, EXE stores it and moves on.
    first = len(FUNCTIONS) + len(FUNCTIONS_HEX) + 1
    more = ["%d=%s" % (first + k, text) for k, text in enumerate(("-1.23456789012345E-99X", "(2/3)X+√(3)"))]
    funcs = [a for f in FUNCTIONS + more for a in ("--func", f)] + [a for f in FUNCTIONS_HEX for a in ("--func-hex", f)]
    names = dict(f.split("=", 1) for f in FUNCTIONS + more)
    names.update((n, "tokens " + text) for n, text in (f.split("=", 1) for f in FUNCTIONS_HEX))
    names = [names[str(k)] for k in range(1, len(names) + 1)]
    n = len(names)
    for app in ("@GRAPH", "@RECUR"):
        for form, sets in (("math", []), ("linear", ["--set", "83=1"])):
            args = ["funclist", "--app", app] + sets
            code, out = probe("scene", *args, *funcs, "--keys", "EXIT")
            given = dict(re.findall(r"^item (\d+) (\w+)$", out, re.M))
            got = []
            for what, keys in (("once", "RIGHT EXE " * n), ("twice", "RIGHT EXE UP RIGHT EXE " * n)):
                c, o = probe("scene", *args, *funcs, "--keys", keys + "EXIT")
                got.append((what, c, dict(re.findall(r"^item (\d+) (\w+)$", o, re.M))))
            for k, name in enumerate(names):
                key = str(k + 1)
                bad = ["RIGHT EXE %s: exit %d, %s -> %s" % (what, c, given.get(key), have.get(key))
                       for what, c, have in got if c != 0 or have.get(key) != given.get(key)]
                SWEEP.road("%s item %s (%s) %s" % (app, key, form, name),
                           "; ".join(bad) if code == 0 and key in given else "not stored: exit %d" % code)


def records(out):
    return [[r[k:k + 24] for k in range(0, len(r), 24)] for r in re.findall(r"record=(\w+)", out)]


def expression_field():
    # The shared real field (input_edit_real_row) each editor screen uses;
    # the screens below confirm it twice.
    calls = ["input_edit_real_row 0 %s 3 null %s" % (RIGHT, real_hex(v)) for _, v in REAL_KINDS]
    code, out = probe("scene", "popup", *calls, "--keys", " ".join(["EXE"] * len(REAL_KINDS)))
    got = re.findall(r"^real = (\w+)$", out, re.M)
    got += [None] * (len(REAL_KINDS) - len(got))
    for (kind, v), g in zip(REAL_KINDS, got):
        SWEEP.road("real field %s" % kind, "" if code == 0 and g == real_hex(v) else "EXE gave %s" % g)


# The V-Window holds reals within 1E98 (and its widths too): its edges near 1E97 stand for
# the kinds at 1E99, one at each end of the table so that no run holds a
# width beyond the window's.
VWIN_KINDS = [("negative window edge", "-9.99999999999991E96")] + [
    (kind, v) for kind, v in REAL_KINDS if abs(float(v)) < 1E98] + [("window edge", "9.99999999999999E96")]


def vwindow():
    # Four values a run, in increasing order as Xmin, Ymin, Xmax, Ymax
    # (reals 0, 4, 1 and 5 of the record), so that the store takes them.
    for first in range(0, len(VWIN_KINDS), 4):
        chunk = (VWIN_KINDS[first:first + 4] + VWIN_KINDS[1:4])[:4]
        given = dict(zip((0, 4, 1, 5), sorted(chunk, key=lambda kv: float(kv[1]))))
        stores = ['vwin_store_checked %d "VWIN" 1 R %s' % (k, v) for k, (_, v) in given.items()]
        bad = {}
        for what, edit in (("once", "RIGHT EXE"), ("twice", "RIGHT EXE UP RIGHT EXE")):
            keys = " ".join([edit, edit, "DOWN DOWN", edit, edit, "EXIT"])
            code, out = probe("graph", *stores, "vwin_editor_open 1", "vwin_read", "--keys", keys)
            got = records(out)
            for k, (kind, v) in given.items():
                have = got[-1][k] if got else None
                if code != 0 or have != real_hex(v):
                    bad.setdefault(kind, []).append("RIGHT EXE %s: %s" % (what, have))
        for kind, _ in VWIN_KINDS[first:first + 4]:
            SWEEP.road("V-Window %s" % kind, "; ".join(bad.get(kind, [])))


# The V-Window editor's rows, from its own source: each row confirmed
# unchanged (RIGHT EXE) on a record of 15-digit values, the scales and the
# T rows among them; the whole record stays.
VWIN_ROWS = "firmware/graph/vwin_editor/editor_rows.cpp"
VWIN_STORED = {0: "-1.23456789012345", 2: "0.333333333333333", 8: "0.0314159265358979"}
# Reals of the record that an unchanged EXE moves and nobody has mended
# yet: real -> the reason. Printed as KNOWN; one that stays is a fault
# (take it out).
VWIN_KNOWN = {}


def vwindow_rows():
    text = open(os.path.join(HERE, "..", "..", VWIN_ROWS), encoding="utf-8").read()
    found = re.search(r"\bkValues = (\d+)", text)
    if not found:
        return SWEEP.road("V-Window every row", "no row count (kValues) in %s" % VWIN_ROWS)
    rows = int(found.group(1))
    stores = ['vwin_store_checked %d "VWIN" 1 R %s' % kv for kv in VWIN_STORED.items()]
    keys = " ".join(["EXIT"] + ["RIGHT EXE"] * rows + ["EXIT"])  # EXE moves to the next row
    code, out = probe("graph", "vwin_editor_open 1", *stores, "vwin_read", "vwin_editor_open 1", "vwin_read",
                      "--keys", keys)
    got = records(out)
    moved = [k for k in range(len(got[0])) if got[0][k] != got[1][k]] if len(got) == 2 else ["all"]
    for k, why in VWIN_KNOWN.items():
        print("KNOWN: V-Window real %d: %s" % (k, why) if k in moved else "FAIL: V-Window real %d stays now: take "
              "it out of VWIN_KNOWN" % k)
    faults = [k for k in moved if k not in VWIN_KNOWN] + [k for k in VWIN_KNOWN if k not in moved]
    SWEEP.road("V-Window every row (%d) RIGHT EXE" % rows,
               "" if code == 0 and not faults else "exit %d, reals changed or stale KNOWN: %s" % (code, faults))


# Every row of the V-Window holding 15 digits (but the dot, which follows
# X), in an order the checked store takes.
VWIN_DIGITS = {0: "-1.23456789012345", 1: "8.64367216589999", 2: "0.333333333333333", 4: "-4.66479897839992",
               5: "1.99999999999999", 6: "0.123456789012345", 7: "-3.14159265358979", 8: "6.28318530717958",
               9: "0.0314159265358979"}


def left_by_exe(call, read, rows, stores, given, where):
    """Each row of a screen that EXE leaves, left by EXE on that row after
    the stores (one road a row): the record it keeps, read back after each
    opening, stays as the stores left it ({real: value} GIVEN among it)."""
    # The screen is opened and left once first: the stores then find the
    # record it makes.
    opened = [a for r in range(rows) for a in (call, read)]
    keys = " ".join(["EXIT"] + [k for r in range(rows) for k in ["DOWN"] * r + ["EXE"]])
    code, out = probe("graph", call, *stores, read, *opened, "--keys", keys)
    got = records(out)
    unstored = [k for k, v in given.items() if not got or got[0][k] != real_hex(v)]
    for r in range(rows):
        moved = [k for k in range(len(got[0])) if got[0][k] != got[r + 1][k]] if len(got) == rows + 1 else "all"
        if unstored:
            moved = "the stores left reals %s otherwise" % unstored
        SWEEP.road("%s EXE on row %d holding 15 digits" % (where, r + 1),
                   "" if code == 0 and not moved else "exit %d, reals changed: %s" % (code, moved))


def vwindow_exe():
    stores = ['vwin_store_checked %d "VWIN" 1 R %s' % kv for kv in VWIN_DIGITS.items()]
    left_by_exe("vwin_editor_open 1", "vwin_read", own_count(VWIN_ROWS, "kValues"), stores, VWIN_DIGITS, "V-Window")


TABLE_RANGE_ROWS = "firmware/graph/tablerange/table_range_screen.cpp"
# Start, End and Step of 15 digits each.
TABLE_RANGE_DIGITS = ["-4664.79897839992", "864367.216589999", "4999.99999999999"]


def own_count(path, name):
    """The row count a form's own source gives (`NAME = N`), or None."""
    found = re.search(r"\b%s = (\d+)" % name, open(os.path.join(HERE, "..", "..", path), encoding="utf-8").read())
    return int(found.group(1)) if found else None


def table_range():
    # Every row of the screen's own table, a kind a row, confirmed unchanged
    # and compared.
    rows = own_count(TABLE_RANGE_ROWS, "kRows")
    if not rows:
        return SWEEP.road("Table range every row", "no row count (kRows) in %s" % TABLE_RANGE_ROWS)
    for first in range(0, len(REAL_KINDS), rows):
        given = REAL_KINDS[first:first + rows]
        given += REAL_KINDS[:rows - len(given)]
        bad = {}
        for what, edit in (("once", "RIGHT EXE"), ("twice", "RIGHT EXE UP RIGHT EXE")):
            code, out = probe("graph", "table_range_write " + "".join(real_hex(v) for _, v in given),
                              "table_range_screen", "table_range_read", "--keys", " ".join([edit] * rows + ["EXIT"]))
            got = records(out)
            for k, (kind, v) in enumerate(given):
                have = got[-1][k] if got else None
                if code != 0 or have != real_hex(v):
                    bad.setdefault(kind, []).append("RIGHT EXE %s: row %d %s" % (what, k + 1, have))
        for kind, _ in REAL_KINDS[first:first + rows]:
            SWEEP.road("Table range %s" % kind, "; ".join(bad.get(kind, [])))
    left_by_exe("table_range_screen", "table_range_read", rows,
                ["table_range_write " + "".join(real_hex(v) for v in TABLE_RANGE_DIGITS)],
                dict(enumerate(TABLE_RANGE_DIGITS)), "Table range")


# The zoom factors hold reals above 0 and below 1E98 (compared to 8 digits:
# 9.9999999E97 is the largest taken).
ZOOM_KINDS = [(kind, v) for kind, v in REAL_KINDS if 0 < float(v) < 1E98] + [("factor edge", "9.9999999E97")]


def zoom_factors():
    # Xfact and Yfact of the factor popup hold two kinds a run; a confirmed
    # Xfact moves the cursor to Yfact.
    for first in range(0, len(ZOOM_KINDS), 2):
        pair = (ZOOM_KINDS[first:first + 2] + ZOOM_KINDS[:1])[:2]
        stores = ["vwin_zoom_factor_write R %s %d" % (v, which) for which, (_, v) in enumerate(pair)]
        bad = {}
        for what, keys in (("once", "RIGHT EXE RIGHT EXE"), ("twice", "RIGHT EXE UP RIGHT EXE RIGHT EXE RIGHT EXE")):
            code, out = probe("graph", *stores, "popup_zoom_factor", "vwin_zoom_factor_read 0", "vwin_zoom_factor_read 1",
                              "--keys", keys + " EXIT")
            got = re.findall(r"^vwin_zoom_factor_read -> 0 real=(\w+)$", out, re.M)
            for which, (kind, v) in enumerate(pair):
                have = got[which] if len(got) == 2 else None
                if code != 0 or have != real_hex(v):
                    bad.setdefault(kind, []).append("RIGHT EXE %s: %s" % (what, have))
        for kind, _ in ZOOM_KINDS[first:first + 2]:
            SWEEP.road("zoom factor %s" % kind, "; ".join(bad.get(kind, [])))


def coefficient_cells(rows, columns, kinds, where, values=None, typing="", setup=()):
    """The simultaneous equations' coefficients, stored by --coef (values)
    or typed from the first cell; then F4 EXE once and twice on each cell
    of that image under the SETUP options `setup`, and EXE on the first
    cell (the table solved, the solutions left by AC)."""
    n = rows * columns
    base = os.path.join(TMP, where + ".img")
    coef = ",".join([str(rows), str(columns)] + (values or ["0"] * n))
    code, out = probe("scene", "equation", "--lang", "0", "--coef", coef, "--keys", "EXE %s EXIT EXIT" % typing,
                      image=base)
    given = item(base, "main", "SIMLCOEF")
    images = []
    for what, keys in (("F4 EXE once", "F4 EXE " * n), ("F4 EXE twice", "F4 EXE LEFT F4 EXE " * n),
                       ("EXE on the first cell", "EXE AC ")):
        image = os.path.join(TMP, "%s_%s.img" % (where, what.replace(" ", "_")))
        code, out = probe("scene", "equation", "--lang", "0", *setup, "--keys", "EXE %sEXIT EXIT" % keys,
                          image=image, load=base)
        images.append((what, code, item(image, "main", "SIMLCOEF")))
    for k, kind in enumerate(kinds):
        bad = ["%s: exit %d, %s -> %s" % (what, code, element(given, k, 0).hex(), element(data, k, 0).hex())
               for what, code, data in images if code != 0 or element(data, k, 0) != element(given, k, 0)]
        if typing and given and not any(element(given, k, 0)):
            bad.insert(0, "the typing never reached this cell")
        SWEEP.road("%s %s" % (where, kind), "; ".join(bad) if given else "not stored")


EQUATION_SIZE = "firmware/equation/editor/eq_editor.h"


def equation_coefficients():
    # Stored and typed under math input, confirmed under each input mode:
    # under linear input the editor reads exact forms as plain decimals.
    for mode, options in (("", ()), (" under linear input", ("--set", "83=1"))):
        kinds = [kind for kind, _ in REAL_KINDS] + ["pad"] * (20 - len(REAL_KINDS))
        values = [v for _, v in REAL_KINDS] + ["1"] * (20 - len(REAL_KINDS))
        coefficient_cells(4, 5, kinds[:len(REAL_KINDS)], "coefficient stored" + mode, values=values, setup=options)
        # Typed into every cell of the largest table (its unknowns from the
        # editor's own header), the kinds in turn.
        unknowns = own_count(EQUATION_SIZE, "kEqMaxNamed")
        if not unknowns:
            return SWEEP.road("coefficient every cell", "no unknowns count (kEqMaxNamed) in %s" % EQUATION_SIZE)
        rows, columns = unknowns, unknowns + 1
        real = [(kind, keys) for kind, keys in TYPED_KINDS if I not in keys]
        cells = [real[k % len(real)] for k in range(rows * columns)]
        typing = " ".join(keys + " EXE" for _, keys in cells)
        coefficient_cells(rows, columns, ["%s (%d,%d)" % (kind, k // columns + 1, k % columns + 1)
                                          for k, (kind, _) in enumerate(cells)], "coefficient typed" + mode,
                          typing=typing, setup=options)


def stat_form():
    # A test form (code 61): x-bar and Lower hold two kinds a run, typed as
    # the letters A and C (stored exactly), and the C-Level (letter B) a
    # level it takes, each confirmed by RIGHT EXE; every typed slot is
    # compared.
    fields = (("A", "XTHETAT", 9), ("C", "LN", 16), ("B", "LOG", 15))
    for first in range(0, len(REAL_KINDS), 2):
        pair = (REAL_KINDS[first:first + 2] + REAL_KINDS[:1])[:2]
        level = LEVEL_KINDS[first // 2 % len(LEVEL_KINDS)]
        letters = ["var_set_letter %d %s%s" % (ord(letter), real_hex(v), "ff" * 12)
                   for (letter, _, _), (_, v) in zip(fields, pair + [level])]
        typed = " ".join("ALPHA %s EXE" % key for _, key, _ in fields)
        bad = {}
        for what, edit in (("once", "RIGHT EXE"), ("twice", "RIGHT EXE UP RIGHT EXE")):
            keys = " ".join(["DOWN", typed, "UP UP UP"] + [edit] * 3 + ["EXIT"])
            image = os.path.join(tempfile.mkdtemp(dir=TMP), "stat.img")
            code, out = probe("scene", "statform", *letters, "--code", "61", "--kinds", "1,13,5,11,63", "--keys", keys,
                              image=image)
            data = item(image, "@STAT", "STATap")
            for (_, _, slot), (kind, v) in zip(fields, pair + [level]):
                have = data[36 + 12 * slot:48 + 12 * slot].hex() if data else None
                if code != 0 or have != real_hex(v):
                    bad.setdefault(kind, []).append("RIGHT EXE %s: %s" % (what, have))
        for kind, _ in REAL_KINDS[first:first + 2]:
            SWEEP.road("statistics form %s" % kind, "; ".join(bad.get(kind, [])))
        SWEEP.road("statistics form C-Level %s" % level[0], "; ".join(bad.get(level[0], [])))


def number_rows():
    """The number rows of the statistics form (every test, interval and
    distribution form is made of them), from the row kinds' table: kind ->
    (the record, the offset of its real in it); None for a row that stores
    nothing. A row of ROW_VALUES takes only its own values."""
    root = os.path.join(HERE, "..", "..")
    header = open(os.path.join(root, "firmware", "stat", "params", "stat_params.h"), encoding="utf-8").read()
    slots = re.search(r"enum StatSlot : int \{(.*?)kStatSlotCount", header, re.S).group(1)
    slots = [name.strip()[5:].lower() for name in slots.split(",") if name.strip()]
    reals = {name.lower(): int(at) for name, at in re.findall(r"kStatX(?:Hyper)?(\w+) = (\d+)", header)}
    rows = {}
    for line in open(os.path.join(root, "tools", "stat", "row_kinds.tsv"), encoding="utf-8"):
        cells = line.rstrip("\n").split("\t")
        if line.startswith("#") or len(cells) < 4 or cells[2] != "number":
            continue
        record, _, name = cells[3].partition(".")
        rows[int(cells[0])] = (None if record == "none" else ("STATap", 36 + 12 * slots.index(name.lower()))
                               if record == "slot" else ("STATapX", reals[name.lower()]))
    return rows


def stat_number_rows():
    # Forms of number rows whose fields differ, after a Data row; one value
    # kind a run, typed as the letter A in every row, then RIGHT EXE once
    # and twice on each row of that image.
    jobs = []
    for values in [REAL_KINDS] + [v for v in ROW_VALUES.values()]:
        groups = []
        for kind, field in number_rows().items():
            if ROW_VALUES.get(kind, REAL_KINDS) is not values:
                continue
            group = next((g for g in groups if len(g) < 10 and (field is None or field not in g.values())), None)
            if group is None:
                group = {}
                groups.append(group)
            group[kind] = field
        jobs += [(g, kv) for g in groups for kv in values]
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = pool.map(lambda job: stat_rows_run(*job), jobs)
    for bad in results:
        for road, fault in bad:
            SWEEP.road(road, fault)


def stat_rows_run(group, kind_value):
    kind, v = kind_value
    args = ["--code", "61", "--kinds", ",".join(str(k) for k in [1, *group, 63])]
    n = len(group)
    base = os.path.join(tempfile.mkdtemp(dir=TMP), "typed.img")
    code, out = probe("scene", "statform", "var_set_letter %d %s%s" % (ord("A"), real_hex(v), "ff" * 12), *args,
                      "--keys", "DOWN " + "ALPHA XTHETAT EXE " * n + "EXIT", image=base)
    before = {name: item(base, "@STAT", name) for name in ("STATap", "STATapX")}
    # Each row confirmed by RIGHT EXE once and twice; and the form left by
    # EXE on its first number row, unchanged.
    runs = []
    for what, keys in (("RIGHT EXE once", " ".join(["DOWN"] + ["RIGHT EXE"] * n + ["EXIT"])),
                       ("RIGHT EXE twice", " ".join(["DOWN"] + ["RIGHT EXE UP RIGHT EXE"] * n + ["EXIT"])),
                       ("EXE on the first row", "DOWN EXE")):
        image = os.path.join(os.path.dirname(base), what.replace(" ", "_") + ".img")
        c, _ = probe("scene", "statform", *args, "--keys", keys, image=image, load=base)
        runs.append((what, c, {name: item(image, "@STAT", name) for name in before}))
    def real(items, field):
        return (items[field[0]] or b"")[field[1]:field[1] + 12].hex() if field else ""

    roads, own = [], set(group.values())
    for row, field in group.items():
        fault = ["typing stored %s" % real(before, field)] if code != 0 or field and real(before, field) != real_hex(
            v) else []
        fault += ["%s: exit %d, %s -> %s" % (what, c, real(before, field), real(after, field))
                  for what, c, after in runs if c != 0 or real(after, field) != real(before, field)]
        roads.append(("statistics number row %d %s" % (row, kind), "; ".join(fault)))
    # Nothing but the rows' own reals may change (a row storing nothing
    # has only this check).
    blank = {name: bytearray(data or b"") for name, data in before.items()}
    rest = {what: {name: bytearray(data or b"") for name, data in after.items()} for what, _, after in runs}
    for record, at in filter(None, own):
        for copy in [blank] + list(rest.values()):
            copy[record][at:at + 12] = bytes(12)
    beyond = ["%s changed the records beyond the rows' values" % what for what in rest if rest[what] != blank]
    roads.append(("statistics form %s %s" % (",".join(map(str, group)), kind), "; ".join(beyond)))
    return roads


# The edit fields the firmware's code calls: field -> the part that walks it.
FIELDS = {
    "equation/editor/eq_edit.cpp eq_simul_edit": "equation",
    "equation/editor/eq_edit.cpp put_code": "equation",
    "graph/funclist_linear/linear_edit.cpp put": "functions",
    "graph/funclist_linear/linear_edit.cpp run_keys": "functions",
    "graph/funclist_math/math_edit.cpp handle": "functions",
    "graph/tablerange/table_range_screen.cpp edit_row": "window",
    "graph/vwin_editor/edit_value.cpp vwin_edit_value": "window",
    "graph/vwin_editor/zoom_factor.cpp zoom_factor_edit": "window",
    "noterra/lineedit/line_edit.cpp math_key": "notes",
    "sheetapp/listinput/input_line.cpp run_keys": "lists",
    "sheetapp/listinput/input_line.cpp start": "lists",
    "sheetapp/condentry/entry_line.cpp cond_entry_edit_key": "dialogs",
    "sheetapp/condentry/entry_line.cpp cond_entry_put": "dialogs",
    "sheetapp/matedit/medit_dimension.cpp edit_line": "dialogs",
    "sheetapp/matedit/medit_input.cpp run_keys": "matrices",
    "sheetapp/matedit/medit_input.cpp start": "matrices",
    "sheetapp/rowops/row_op_form.cpp medit_row_op_field": "rowops",
    "statapp/form/form_edit.cpp stat_form_edit_value": "statform",
    "statgraph/autowin/sgraph_hist_popup.cpp sgraph_hist_setting_edit": "dialogs",
    "system_screens/setupscreen/setup_options.cpp ask_digits": "dialogs",
    "system_screens/setupscreen/setup_options.cpp ask_number": "dialogs",
}

PLACE = "picks a place (a memory, list or cell), not a value"
PYTHON = "the Python application's own lines (names, search texts, the shell, a line number): no calculator value"
TEST_MENU = "a screen of the hidden test menu: what it reads picks what it shows, nothing is stored"
GEOMETRY = "no listed scene shows Geometry's screens: scene geodoc runs the model by lines (no screen reads keys) " \
           "and the main menu starts only Python"
FINANCE = "the Finance popups (a list number, a date): only test menu screens open them, the forms being drawn only"
MEMO = "a memo's text: typed text, not a value"
CALCULATED = "the X a graph or trace is calculated at: the result is calculated, no stored value is confirmed"
PICTURE_PLOT = "Picture Plot's setup rows: no screen calls them (the probe's pplot ops apply them)"

# field -> why no part walks it.
FIELDS_LEFT_OUT = {
    "browser/ops/browse_name_line.cpp edit_line": "a file or folder name in the storage browser: a name, not a value",
    "capture/capture_dialog.cpp ask_and_store": PLACE,
    "catalog/catalog_list.cpp catalog_list": "the CATALOG's search letters: nothing stored",
    "financeapp/screens/fina_popups.cpp fina_edit_month": FINANCE,
    "financeapp/screens/fina_popups.cpp fina_read_year": FINANCE,
    "financeapp/screens/fina_popups.cpp read_number": FINANCE,
    "geometry/ui/dialogs/geo_text_dialog.cpp geo_text_dialog": GEOMETRY,
    "geometry/ui/dialogs/geo_text_dialog.cpp put": GEOMETRY,
    "geometry/ui/dialogs/geo_translation_dialog.cpp edit": GEOMETRY,
    "geometry/ui/screens/geo_anim_settings.cpp geo_anim_edit_parameter": GEOMETRY,
    "geometry/ui/screens/geo_anim_settings.cpp geo_anim_settings_dialog": GEOMETRY,
    "geometry/ui/screens/geo_table_store.cpp read_name": GEOMETRY,
    "graph/dialogs/input_value_popup.cpp gscr_input_value_popup": "the graph's value popup: only a test menu screen "
                                                                   "opens it, and drops its value",
    "graph/fmem/fmem_dialog.cpp insert_memory": "the function memory's RECALL: a text moved (the move sweep's)",
    "graph/fmem/fmem_dialog.cpp popup_func_memory": "the function memory's STORE and RECALL: texts moved (the move "
                                                    "sweep's)",
    "graph/fmem/fmem_popups.cpp ask_number": PLACE,
    "graph/fmem/fmem_popups.cpp graph_memory_store_popup": PLACE,
    "graph/picture/pict_memory.cpp gscr_pict_store_recall": PLACE,
    "graph/screens/ask_number.cpp graph_ask_number_1_26": PLACE,
    "graph/trace/value_input.cpp gscr_trace_value_input": "the point the trace's cursor jumps to: a place on the "
                                                          "graph, no stored value is confirmed",
    "graph/vwin_editor/memory_popups.cpp ask": PLACE,
    "noterra/memo/memo_box_edit.cpp insert": MEMO,
    "noterra/memo/memo_line.cpp notr_memo_line_key": MEMO,
    "noterra/memodetail/detail_keys.cpp notr_memo_detail_key": MEMO,
    "noterra/memodetail/detail_keys.cpp notr_memo_detail_type": MEMO,
    "picture/numberboxes/fade_slider.cpp popup_fade_number": "a background's fade level: only Geometry's fade dialog "
                                                             "and a graph store no screen calls open it",
    "picture/numberboxes/picture_number.cpp popup_picture_number": PLACE,
    "python/catalog/pycat_screen.cpp pycat_catalog": PYTHON,
    "python/editor_dialogs/ask_line.cpp pyedit_ask_line": PYTHON,
    "python/editor_dialogs/save_as_name.cpp pyedit_save_as_name": PYTHON,
    "python/editor_dialogs/search_input.cpp pyedit_search_input": PYTHON,
    "python/exam_list/pylist_dialogs.cpp edit": PYTHON,
    "python/exam_list/pylist_dialogs.cpp pyapp_new_script_name": PYTHON,
    "python/exam_list/pylist_dialogs.cpp pylist_search_dialog": PYTHON,
    "python/progedit/progedit_search.cpp pedit_search": PYTHON,
    "python/proglist/proglist_field.cpp prog_field_edit": PYTHON,
    "python/proglist/proglist_field.cpp prog_field_put": PYTHON,
    "python/shell/shell_console.cpp pyport_read_line": PYTHON,
    "python/shell/shell_key_text.cpp put_inserting": PYTHON,
    "python/shell/shell_screen.cpp pyapp_shell": PYTHON,
    "sheetapp/grid/goto_dialog.cpp sheet_goto_dialog": PLACE,
    "sheetapp/listinput/sort_dialog.cpp read_number": "the lists a sort takes: the command's arguments",
    "sheetapp/sheetcmd/edit_line.cpp sheet_edit_line": "the Spreadsheet commands' forms: arguments EXE runs the "
                                                       "command with, a change by design",
    "statapp/form/form_popups.cpp stat_list_popup": PLACE,
    "statapp/graph/dgraph_wait.cpp stat_dgraph_input_x": CALCULATED,
    "statapp/graphset/cell_range_input.cpp stat_cell_range_input": PLACE,
    "statapp/pplot_setup/pplot_display_format.cpp pplot_display_apply": PICTURE_PLOT,
    "statapp/pplot_setup/pplot_time_rows.cpp pplot_edit_time_value": PICTURE_PLOT,
    "statapp/sgraph_shared/sgraph_input_x.cpp sgraph_input_x": CALCULATED,
    "system_screens/filltool/fill_dialog.cpp mm_fill_tool_edit_field": TEST_MENU,
    "testmenu/fonts/font_comparison.cpp test_font_comparison": TEST_MENU,
    "testmenu/fonts/function_menu_screen.cpp test_function_menu": TEST_MENU,
    "testmenu/messages/old_type.cpp test_old_type": TEST_MENU,
    "testmenu/msgframe/msgtest_popups.cpp msgtest_input_popup": TEST_MENU,
    "testmenu/msgscreens/msgscreens_1401.cpp graph_number": TEST_MENU,
    "testmenu/msgscreens/msgscreens_601.cpp date_popup": TEST_MENU,
    "testmenu/msgscreens/owner_questions.cpp msgtest_picture_number_prompt": TEST_MENU,
    "testmenu/varmgr/varmgr_input.cpp read_value": TEST_MENU,
}


def dialogs():
    # The edit fields against the firmware's own list of them.
    found, stale = find_fields()
    parts = {part for editors in EDITORS.values() for part in editors}
    for field in sorted(found):
        SWEEP.road("field %s" % field, "" if field in FIELDS_LEFT_OUT or FIELDS.get(field) in parts else
                   "neither walked nor left out (calls %s)" % ", ".join(found[field]))
    for field in sorted(set(FIELDS) | set(FIELDS_LEFT_OUT)):
        if field not in found:
            SWEEP.faults.append("field %s in the table but calls no edit field" % field)
    for layer in stale:
        SWEEP.faults.append("layer %s calls no edit field" % layer)
    confirm_dialogs.dialogs(PROBE, TMP, SWEEP.road, "--sample" in sys.argv[3:])


# scene -> {part: roads} for the scenes whose editors this sweep walks.
EDITORS = {
    "ledit": {"lists": list_editor, "csv": csv_values, "program": program_values},
    "medit": {"matrices": matrix_editor, "rowops": row_op_forms, "dialogs": dialogs},
    "sgraph": {"dialogs": dialogs},
    "sheet": {"dialogs": dialogs},
    "popup": {"fields": expression_field},
    "equation": {"equation": equation_coefficients},
    "statform": {"statform": stat_form, "statrows": stat_number_rows},
    "graph": {"window": lambda: (vwindow(), vwindow_rows(), vwindow_exe(), table_range(), zoom_factors())},
    "notes": {"notes": noterra_lines},
    "funclist": {"functions": function_items},
}

# scene -> why its roads are not walked here.
LEFT_OUT = {
    "calc": "no stored value editor: its lines are inputs (the move sweep walks them)",
    "exam-region": "draws the test mode's region: no value",
    "geomsg-box": "message boxes: no value",
    "keys": "setup operations: choices, not values",
    "language": "runs the whole system in one language: no editor of its own",
    "line": "the digit line alone: the field road walks the line each editor uses",
    "mathedit": "the 2-D input line alone: no stored value",
    "menu": "the main menu starts only the Python application: scripts, no value editor",
    "msgtest": "message boxes: no value",
    "proglist": "the program list: names, not values",
    "style": "the style choices: no value",
    "geodoc": "the Geometry model run by lines: no screen reads keys",
    "notr": "the Noterra document layer: operations given as arguments, no editor (scene notes walks the lines)",
    "statgraph": "graph settings: choices and list names, no value field",
    "statplot": "plot settings: choices and list names, no value field",
    "pplot": "picture plot: points placed by cursor, not confirmed values",
}


# Editors and kinds with no road here yet, and why; printed each run.
NOT_WALKED = {
    "ROW-OP Swap and Row+": "their fields are row numbers only (m, n): walked as m and n of x Row and x Row+",
    "polynomial coefficients": "the Equation application holds the simultaneous equations only: no polynomial "
                               "entry is built",
    "Finance fields": "the Finance forms are drawn only: no screen edits their fields",
    "recursion ranges": "RECRG's starts and range take values by assignment only: no screen edits them",
    "sheet cells": "the Spreadsheet has no cell editor that reads keys (its grid, Go To and range picker only)",
    "Geometry measurement boxes": "scene geodoc runs the model by lines (no screen reads keys), and the main menu "
                                  "starts only Python",
    "complex r∠θ typed": "the typed roads hold a+bi; r∠θ values are stored by calculation lines (part program) "
                         "and confirmed under the r∠θ display mode",
    "values from Python": "the Python port has only the math and random modules: no module reaches the "
                          "calculator's lists or matrices, so no script can store one",
}


def scene_names():
    r = subprocess.run([PROBE, "help", "scene"], capture_output=True, text=True)
    return re.findall(r"^  scene (\S+)", r.stdout, re.M)


def main():
    part = sys.argv[2]
    try:
        if part == "lists":
            # The table's rows against the probe's own scene list.
            names = scene_names()
            for name in names:
                SWEEP.road("scene %s has a row" % name,
                           "" if name in EDITORS or name in LEFT_OUT else "neither walked nor left out")
            for name in set(EDITORS) | set(LEFT_OUT):
                if name not in names and name != "graph":
                    SWEEP.faults.append("scene %s in the table but not in the probe" % name)
        # A part some scenes share runs once.
        for walk in dict.fromkeys(parts[part] for parts in EDITORS.values() if part in parts):
            walk()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
    for what, why in NOT_WALKED.items():
        print("not walked: %s: %s" % (what, why))
    return summary("confirm", SWEEP.roads, len(SWEEP.faults))


if __name__ == "__main__":
    sys.exit(main())
