"""Helpers the sweeps share: a main-memory image and a Documents folder
holding every item kind a user makes, byte-for-byte comparisons of both
that name the items that changed, and the one summary line a sweep prints.
"""
import hashlib
import os
import re
import shutil
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from kept_values import KEPT  # noqa: E402
from orvcheck import run  # noqa: E402

ITEMS_START, FOLDER_ENTRY, ITEM_ENTRY, FOLDERS = 2608, 16, 20, 147
SETUP_SIZE = 200

# Function items of both input forms: "/", nested brackets, two-byte tokens
# (the integral 0x7F 0x... and the vector 0xF9 ...) and 15-digit constants.
FUNCTIONS = ["1=X^2/(3+(X-(1/2)))", "2=123456789012345X", "3=(((X+1)(X-1))/X)"]
FUNCTIONS_HEX = ["4=7f23582c302c3129", "5=3132333435363738393031323334358b58"]
# The rest of the list to its last function (Y20), so that a walk reaches
# its far rows on items.
MORE_FUNCTIONS = ["%d=X+%d" % (k, k) for k in range(6, 21)]
# Six unknowns: the Equation table at its largest, every cell a value.
EQUATION_CELLS = (6, 7)


def stored_bytes(hex12):
    """A real as the bytes an editor stores (a fraction keeps its own form),
    as a call's 24-byte text."""
    return '"%s"' % "".join("{%02x}" % b for b in bytes.fromhex(hex12.ljust(48, "0")))


# Matrices Mat A-F (flag 1) of every value kind an element holds: reals at
# the digits' and the exponent's edges (one a view rounds when it shows it),
# complex values, fractions as the editor stores them (1/3, -2/3, 1 1/2),
# one element alone and one larger than the view; beside them vectors Vct
# A and B (flag 0), a row and a column.
FRACTIONS = [stored_bytes(h) for h in ("1a21a3", "6a22a3", "1a41a1a2")]
MATRICES = [
    (2, 2, ["R 0.333333333333333", "R 123456789012345", "R -0.5", "R 1E-99"]),
    (2, 2, ["C 3 -4", "C -3 0.000000000000001", "R 0", "C 1E-99 2"]),
    (1, 3, FRACTIONS),
    (3, 1, ["R 9.99999999999999E99", "R -9.99999999999999E99", "R -1.23456789012345E-99"]),
    (1, 1, ["R 2026"]),
    (6, 4, ["R %d.%d" % (k, k) for k in range(1, 18)] + FRACTIONS + ["C 1 1", "R 0.666666666666667", "R -7E-9",
                                                                     "R 864367.216589999"]),
    # Many screens of rows and columns: a view's far pages.
    (20, 12, ["R %d" % (k * 37 - 4000) for k in range(200)] + ["C %d 1E-9" % k for k in range(39)] + ["R 1E-99"]),
]
VECTORS = [(1, 3, ["C 3 -4", "R 0.333333333333333", "R 1E-99"]),
           (3, 1, ["R 123456789012345", FRACTIONS[1], "R -9.99999999999999E99"])]


def matrix_calls():
    calls = []
    for flag, table in ((1, MATRICES), (0, VECTORS)):
        for code, (rows, columns, values) in enumerate(table, 1):
            calls.append("var_mat_create %d %d %d %d" % (code, rows, columns, flag))
            calls += ["var_mat_store_element %d %d %d %s %d" % (code, k // columns + 1, k % columns + 1, v, flag)
                      for k, v in enumerate(values)]
    return calls


LONG_LIST = 300  # elements of List 3

# Lists 4-26 of real-scale values (15 digits a cell rounds as it shows
# them, none alike in its list's neighbours), each longer than a screen
# and of a length of its own; List 26 full to the editor's last row.
LISTS, LAST_ROW = 26, 999


def far_list(number):
    """The values of List NUMBER (4 to 26)."""
    count = LAST_ROW if number == LISTS else number + 5
    return [KEPT[(number + k) % len(KEPT)] for k in range(count)]


def list_length(number):
    """How many elements List NUMBER of the fixture holds."""
    return {1: 4, 2: 2, 3: LONG_LIST}.get(number) or len(far_list(number))


def far_list_calls():
    calls = []
    for number in range(4, LISTS + 1):
        values = far_list(number)
        calls.append("var_list_create 1 %d %d" % (number, len(values)))
        calls += ["var_list_store_element 1 %d %d R %s" % (number, k, v) for k, v in enumerate(values, 1)]
    return calls

# Lists (every one of the 26), matrices and vectors with 15-digit,
# complex, tiny, huge and negative values; a program, a picture, a V-Window memory and a
# Noterra-sized text item as raw bytes of their kinds.
MEM_CALLS = [
    "var_reset_all",
    "var_list_create 1 1 4",
    "var_list_store_element 1 1 1 R 123456789012345",
    "var_list_store_element 1 1 2 C 1 2",
    "var_list_store_element 1 1 3 R -0.5",
    "var_list_store_element 1 1 4 R 9.99999999999999E99",
    "var_list_create 1 2 2",
    "var_list_store_element 1 2 1 C -3 0.000000000000001",
    "var_list_store_element 1 2 2 R 1E-99",
    # A list of many screens, its last element unlike the rest.
    "var_list_create 1 3 %d" % LONG_LIST,
    *["var_list_store_element 1 3 %d R %d.5" % (k, k) for k in range(1, LONG_LIST)],
    "var_list_store_element 1 3 %d C -1 1E-99" % LONG_LIST,
    *far_list_calls(),
    *matrix_calls(),
    'mm_create_folder "PROGS"',
    'mm_write_item "PROGS" "PROG1" 1 16 "ABC{0A}DEF{0D}123456{00}"',
    'mm_write_item "main" "PICT1" 7 8 "{01}{02}{03}{04}{05}{06}{07}{08}"',
    "var_gmem_store 1",
    "var_statgraph_defaults",
    "var_table_range_default",
]

# Scenes whose screens make their work items when missing.
PRIMING = [["notes"], ["sheet", "grid", "1", "1", "--cell", "Z999=-1.23456789012345Exp-99", "--cell", "A1=2026"],
           ["equation", "--coef", "%d,%d,%s" % (EQUATION_CELLS + (",".join("%d.5" % (k - 20) for k in range(
               EQUATION_CELLS[0] * EQUATION_CELLS[1])),))], ["sgraph", "10"], ["statform", "--code", "61", "--kinds", "1"],
           ["graph", "vwin_editor_open 1"], ["graph", "popup_zoom_factor"]]

# Files of the storage memory: a script with non-ASCII text, a CSV, a
# picture and a notebook's bytes, a folder with a file in it.
STORAGE_FILES = {
    "SCRIPT.py": "print('€ 中 é')\nx = 1/3\n".encode("utf-8"),
    "DATA.csv": b"1,2\n3.5,-4E-9\n123456789012345,7\n",
    "PIC.g3p": bytes(range(256)) * 4,
    "NOTE.g1e": b"\x00NOTR" + bytes(120),
    "SUB/INNER.txt": b"inside a folder\n",
}


def storage_root(docs):
    return os.path.join(docs, "Brenu", "Sample Tavrox")


def make_storage(docs):
    root = storage_root(docs)
    for name, data in STORAGE_FILES.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def storage_digest(docs):
    """{relative path: sha1} of every file of the storage memory."""
    root = storage_root(docs)
    out = {}
    for top, _, files in os.walk(root):
        for name in files:
            path = os.path.join(top, name)
            with open(path, "rb") as f:
                out[os.path.relpath(path, root)] = hashlib.sha1(f.read()).hexdigest()
    return out


def make_image(probe, work):
    """Writes the full image into WORK/full.img and gives its path (None
    when a step failed, with the reason printed). The image is made once
    for a probe and this file as they stand: the sweeps' parts take a copy
    of the one kept beside the probe."""
    full = os.path.join(work, "full.img")
    stat = os.stat(probe)
    with open(__file__, "rb") as f:
        key = hashlib.sha1(f.read() + ("%s %d %d" % (os.path.realpath(probe), stat.st_size, stat.st_mtime_ns)).encode())
    kept = os.path.join(os.path.dirname(os.path.realpath(probe)), ".sweep-image-%s.img" % key.hexdigest()[:16])
    if os.path.exists(kept):
        shutil.copyfile(kept, full)
        return full
    if not build_image(probe, work):
        return None
    # Written whole under a name of its own, then renamed: parts that start
    # together each make it, and none reads half of it.
    part = "%s.%d" % (kept, os.getpid())
    shutil.copyfile(full, part)
    os.replace(part, kept)
    # The images of an earlier probe or fixture go.
    folder = os.path.dirname(kept)
    for name in os.listdir(folder):
        if name.startswith(".sweep-image-") and name.endswith(".img") and name != os.path.basename(kept):
            try:
                os.remove(os.path.join(folder, name))
            except OSError:
                pass
    return full


def build_image(probe, work):
    """Makes WORK/full.img from the calls below; whether every step did."""
    base, full = os.path.join(work, "base.img"), os.path.join(work, "full.img")
    r = run([probe, "mem"] + MEM_CALLS + ["--image", base], text=True)
    if r.returncode != 0 or " -> 0" not in r.stdout or not os.path.exists(base):
        print("image: mem calls failed:", r.stdout[-400:], r.stderr[-400:])
        return False
    argv = [probe, "scene", "funclist", "--load", base, "--image", full]
    for f in FUNCTIONS + MORE_FUNCTIONS:
        argv += ["--func", f]
    for f in FUNCTIONS_HEX:
        argv += ["--func-hex", f]
    argv += ["--documents", os.path.join(work, "img-docs"), "--clock", "virtual", "--keys", "EXIT"]
    r = run(argv, text=True)
    if r.returncode != 0 or not os.path.exists(full):
        print("image: function items failed:", r.stdout[-400:], r.stderr[-400:])
        return False
    # The work items applications make on their first opening (a sheet, the
    # notes page, the statistics forms and graph conditions, the V-Window's
    # record and the zoom factors), as a user who has opened them once has
    # them.
    for scene in PRIMING:
        os.replace(full, base)
        r = run([probe, "scene"] + scene + ["--load", base, "--image", full, "--documents",
                                            os.path.join(work, "img-docs"), "--clock", "virtual", "--keys", "EXIT"],
                text=True)
        if r.returncode != 0 or not os.path.exists(full):
            print("image: %s failed:" % scene[0], r.stdout[-400:], r.stderr[-400:])
            return False
    return True


def image_items(data):
    """{(folder, item): bytes} of a main-memory image, plus ("", "<head>")
    for the bytes before the item area (folder table and settings)."""
    out = {("", "<head>"): data[:ITEMS_START - FOLDER_ENTRY * FOLDERS]}
    # Entries are compared without their offsets: an item that grows moves
    # the ones after it, which is no change of theirs.
    for i in range(1, FOLDERS + 1):
        entry = ITEMS_START - FOLDER_ENTRY * i
        fname = data[entry:entry + 8].rstrip(b"\0").decode("latin-1")
        if not fname:
            continue
        table, = struct.unpack_from("<I", data, entry + 8)
        count, = struct.unpack_from("<H", data, entry + 12)
        for k in range(count):
            e = table + k * ITEM_ENTRY
            if e + ITEM_ENTRY > len(data):
                break
            iname = data[e:e + 8].rstrip(b"\0").decode("latin-1")
            off, size = struct.unpack_from("<II", data, e + 8)
            out[(fname, iname)] = data[e + 12:e + ITEM_ENTRY] + data[table + off:table + off + size]
    return out


# The matrix editor's lists: (its --mode, the pattern of their items' names
# in main memory, its group the letter of the item's row).
MEDIT_LISTS = [("1", r"MAT_([A-Z])"), ("2", r"VCT_([A-Z])")]


def item_size(item):
    """(rows, columns) of a matrix or vector of the fixture by its name."""
    kind, letter = re.fullmatch(r"(MAT|VCT)_([A-Z])", item).groups()
    return (MATRICES if kind == "MAT" else VECTORS)[ord(letter) - ord("A")][:2]


def item_rows(data, pattern):
    """(item, the DOWN keys down a list to its row) of each main-memory item
    of an image whose name matches `pattern`, its group the row's letter."""
    rows = []
    for folder, item in sorted(image_items(data)):
        row = re.fullmatch(pattern, item) if folder == "main" else None
        if row:
            rows.append((item, ["DOWN"] * (ord(row.group(1)) - ord("A"))))
    return rows


def image_changes(before, after):
    """Names of the items an image gained, lost or changed; "<area>" when
    only bytes outside every item changed."""
    a, b = image_items(before), image_items(after)
    names = sorted(set(a) | set(b))
    changed = [("%s/%s" % k if k[0] else k[1]) + ("" if k in a and k in b else " made" if k in b else " removed")
               for k in names if a.get(k) != b.get(k)]
    if not changed and before != after:
        changed = ["<area>"]
    return changed


def state_changes(before, after):
    """What differs between two files of `scene --state-at-end` (the image,
    then the SETUP record): the image's items as image_changes names them,
    and "SETUP N" for each byte of the record."""
    size = len(before) - SETUP_SIZE
    changed = image_changes(before[:size], after[:size]) if before[:size] != after[:size] else []
    return changed + ["SETUP %d" % i for i, (a, b) in enumerate(zip(before[size:], after[size:])) if a != b]


def summary(name, roads, faults):
    print("sweep %s: %d roads, %d faults" % (name, roads, faults))
    return 1 if faults else 0
