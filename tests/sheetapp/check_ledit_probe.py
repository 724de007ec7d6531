#!/usr/bin/env python3
"""The list editor and its CSV commands from outside: `orvantis-probe scene
ledit` runs on Documents folders of its own; lists are read back from the
written main-memory images (folder entries at 256 + 16i, 20-byte item
entries) and compared as Python decimals; CSV files are compared with the
bytes Python's own writer gives.

usage: check_ledit_probe.py ORVANTIS-PROBE typing|lists|exact|colours|load|captions|seeded_captions|matrix|save|keep
"""
import concurrent.futures
import csv
import io
import os
import random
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
from orvcheck import check  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_ledit_")


def real(raw):
    """A stored real (12 bytes) as a Decimal."""
    nib = [int(c, 16) for c in raw.hex()]
    if not any(nib[3:18]):
        return Decimal(0)
    sign = -1 if nib[0] >= 5 else 1
    exp = (nib[0] % 5) * 100 + nib[1] * 10 + nib[2] - 100
    digits = "".join(str(d) for d in nib[3:18])
    return sign * Decimal(digits[0] + "." + digits[1:]).scaleb(exp)


def lists(image):
    """{item name: [Decimal, ...]} of the lists of folder "main"."""
    out = {}
    for (folder, name), data in items(open(image, "rb").read()).items():
        if folder != "main" or "LIST" not in name or name.startswith("C"):
            continue
        count = struct.unpack_from("<H", data, 8)[0]
        out[name] = [real(data[16 + 12 * k:28 + 12 * k]) for k in range(count)]
    return out


def names(image):
    return {name for (folder, name) in items(open(image, "rb").read()) if folder == "main"}


def scene(*calls, keys=None, typed=None, load=None, image=None, trace=None, docs=None, sets=()):
    docs = docs or tempfile.mkdtemp(dir=TMP)
    argv = [PROBE, "scene", "ledit"] + list(calls) + ["--lang", "0"]
    for s in sets:
        argv += ["--set", s]
    if load:
        argv += ["--load", load]
    if image:
        argv += ["--image", image]
    for k in keys if isinstance(keys, list) else [keys] if keys else []:
        argv += k
    if trace:
        argv += ["--trace", trace]
    argv += ["--documents", docs, "--clock", "virtual", "--timeout", "60"]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "ledit ran (%s): %s" % (" ".join(argv[3:]), r.stderr[-300:]))
    return r.stdout


def keys(text):
    return ["--keys", text]


def typed(text):
    return ["--type", text]


def store(number, values):
    """Calls that make list `number` of list file 1 with `values`."""
    out = ["var_list_create 1 %d %d" % (number, len(values))]
    out += ["var_list_store_element 1 %d %d R %s" % (number, k + 1, v) for k, v in enumerate(values)]
    return out


def trace_text(path):
    return open(path, encoding="utf-8").read()


def root(docs):
    path = os.path.join(docs, "Brenu", "Sample Tavrox")
    os.makedirs(path, exist_ok=True)
    return path


def python_csv(columns):
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\r\n")
    for r in range(max(len(c) for c in columns)):
        w.writerow([str(c[r]) if r < len(c) else "" for c in columns])
    return out.getvalue().encode()


def check_typing():
    i, t = os.path.join(TMP, "typed.img"), os.path.join(TMP, "typed.trace")
    scene(keys=[keys("1 EXE 2 EXE 3 EXE RIGHT 4 EXE")], image=i, trace=t)
    got = lists(i)
    check(got.get("1LIST1") == [1, 2, 3], "1LIST1 typed: %s" % got.get("1LIST1"))
    check(got.get("1LIST2") == [4], "1LIST2 typed: %s" % got.get("1LIST2"))
    text = trace_text(t)
    for want in ('"List 1"', '"List 2"', '"List 3"', '"List 4"', '"SUB"'):
        check(want in text, "the screen shows %s" % want)

    scene(keys=[keys("UP"), typed("AB"), keys("EXE")], image=i)
    data = items(open(i, "rb").read()).get(("main", "1LIST1"))
    check(data is not None and data[:8] == b"AB" + bytes(6), "sub name AB: %r" % (data[:8] if data else None))

    scene(keys=[keys("UP UP 5 EXE")], image=i, trace=t)
    check("must be a list" in trace_text(t), "a number on the header cell is refused")
    check("1LIST1" not in names(i), "no list made by a refused number")


def check_sort_and_delete():
    base = store(1, [3, 1, 2]) + store(2, [30, 10, 20])
    i = os.path.join(TMP, "sort.img")
    scene(*base, keys=[keys("F1 F1 2 EXE 1 EXE 2 EXE")], image=i)
    got = lists(i)
    check(got.get("1LIST1") == [1, 2, 3] and got.get("1LIST2") == [10, 20, 30], "sorted in step: %s" % got)
    t = os.path.join(TMP, "sort.trace")
    scene(*base, keys=[keys("F1 F1 2 EXE 1 EXE 1 EXE")], image=i, trace=t)
    check("Data is in use" in trace_text(t), "a list chosen twice shows box 87")
    got = lists(i)
    check(got.get("1LIST1") == [3, 1, 2] and got.get("1LIST2") == [30, 10, 20], "nothing sorted: %s" % got)

    scene(*(store(1, [1, 2, 3]) + ["var_list_companion_create 1 1 3"]), keys=[keys("F4 F1")], image=i)
    left = names(i)
    check("1LIST1" not in left and "C1LIST1" not in left, "DEL-ALL deletes the list and its colours: %s" % left)

    scene("var_list_create 1 1 999", keys=[keys("F5")], image=i)
    check(len(lists(i).get("1LIST1", [])) == 999, "INSERT on a full list changes nothing")


def check_load():
    docs = tempfile.mkdtemp(dir=TMP)
    with open(os.path.join(root(docs), "L.csv"), "wb") as f:
        f.write(b"1,2\r\n3,4\r\n")
    i = os.path.join(TMP, "load.img")
    scene(*store(5, [9]), keys=[keys("CODE:29 EXE")], image=i, docs=docs)
    got = lists(i)
    check(got.get("1LIST1") == [1, 3] and got.get("1LIST2") == [2, 4], "LOAD FILE: %s" % got)
    check("1LIST5" not in got, "LOAD FILE replaces the whole list file")
    check(not any(n.startswith("9LIST") or n.startswith("C9LIST") for n in names(i)), "no backup left")

    docs = tempfile.mkdtemp(dir=TMP)
    with open(os.path.join(root(docs), "W.csv"), "wb") as f:
        f.write(b",".join(b"%d" % k for k in range(27)) + b"\r\n")
    t = os.path.join(TMP, "wide.trace")
    scene(*store(1, [7]), keys=[keys("CODE:29 EXE")], image=i, trace=t, docs=docs)
    check("Invalid Data Size" in trace_text(t), "27 columns show box 50")
    check(lists(i).get("1LIST1") == [7], "the lists stay: %s" % lists(i))

    scene(*store(1, [7]), keys=[keys("CODE:29")], image=i, trace=t, docs=docs, sets=["46=9"])
    check("Condition ERROR" in trace_text(t), "a load into list file 9 shows box 30")


def check_save():
    docs = tempfile.mkdtemp(dir=TMP)
    base = store(1, [1, 2, 3]) + store(2, [4])
    scene(*base, keys=[keys("CODE:26 F1 EXE")], docs=docs)
    path = os.path.join(root(docs), "FILE1.csv")
    want = python_csv([[1, 2, 3], [4]])
    check(os.path.exists(path) and open(path, "rb").read() == want, "FILE1.csv as Python writes it")

    with open(path, "wb") as f:
        f.write(b"old\r\n")
    t = os.path.join(TMP, "overwrite.trace")
    scene(*base, keys=[keys("CODE:26 F1 EXE F6")], docs=docs, trace=t)
    check(open(path, "rb").read() == b"old\r\n", "F6 keeps the file")
    # the box names the file once, its extension once
    text = trace_text(t)
    check("[FILE1.csv]" in text and ".csv.csv" not in text, "the overwrite box reads [FILE1.csv]")
    scene(*base, keys=[keys("CODE:26 F1 EXE F1")], docs=docs)
    check(open(path, "rb").read() == want, "F1 replaces the file")


def matrix(image, name):
    data = items(open(image, "rb").read()).get(("main", name))
    if data is None:
        return None
    rows, columns = struct.unpack_from("<HH", data, 8)
    return rows, columns, [real(data[16 + 12 * k:28 + 12 * k]) for k in range(rows * columns)]


def check_matrix_load():
    docs = tempfile.mkdtemp(dir=TMP)
    with open(os.path.join(root(docs), "M.csv"), "wb") as f:
        f.write(b"1,2,3\r\n4,5,6\r\n")
    with open(os.path.join(root(docs), "N.csv"), "wb") as f:
        f.write(b"1,x\r\n")
    i = os.path.join(TMP, "mat.img")
    argv = [PROBE, "scene", "popup", "var_mat_create 1 1 1 1", "csv_load_matrix 1", "--image", i,
            "--keys", "EXE", "--documents", docs, "--clock", "virtual", "--timeout", "60"]
    r = orvcheck.run(argv, text=True)
    check("csv_load_matrix -> 0 rows=2 columns=3" in r.stdout, "matrix load: %s %s" % (r.stdout, r.stderr[-200:]))
    check(matrix(i, "MAT_A") == (2, 3, [1, 2, 3, 4, 5, 6]), "MAT_A loaded: %s" % (matrix(i, "MAT_A"),))
    check(matrix(i, "MATCSVBK") is None, "the kept copy is gone")
    # A bad field: the scan's box, and the matrix as it was.
    argv = [PROBE, "scene", "popup", "var_mat_create 1 1 1 1", "csv_load_matrix 1", "--image", i,
            "--keys", "DOWN EXE EXIT", "--documents", docs, "--clock", "virtual", "--timeout", "60"]
    r = orvcheck.run(argv, text=True)
    check("csv_load_matrix -> 1 rows=0 columns=0" in r.stdout, "bad file: %s %s" % (r.stdout, r.stderr[-200:]))
    check(matrix(i, "MAT_A") == (1, 1, [0]), "MAT_A kept: %s" % (matrix(i, "MAT_A"),))
    check(matrix(i, "MATCSVBK") is None, "the kept copy is gone after a failure")


def caption_rule(name):
    """The transfer caption of a file name, counted in characters."""
    if len(name) <= 17:
        return name
    dot = name.rfind(".")
    return name[:12] + "~" + (name[dot:dot + 4] if dot >= 0 else "")


def last_caption(trace):
    """The last text the transfer box drew as its caption."""
    shown = [line.split(" large ", 1)[1].strip()[1:-1] for line in trace_text(trace).splitlines()
             if line.startswith("TEXT x=36 y=72 large ")]
    shown = [t for t in shown if t != "One Moment Please"]
    return shown[-1] if shown else None


def seeded_names(count):
    rnd = random.Random(246)
    letters = "ABCxyz019_-" + "éèñüäÉÖŘ"
    return ["".join(rnd.choice(letters) for _ in range(rnd.randint(0, 18))) + ".csv" for _ in range(count)]


def caption_case(name, scene_of):
    """The caption a load of the file `name` shows and the image after it."""
    docs = tempfile.mkdtemp(dir=TMP)
    with open(os.path.join(root(docs), name), "wb") as f:
        f.write(b"1.5,2\r\n2026,3\r\n")
    image, trace = os.path.join(docs, "i.img"), os.path.join(docs, "t.trace")
    scene_of(docs, image, trace)
    caption = last_caption(trace)
    check(caption == caption_rule(name), "%s: caption %r, want %r" % (name, caption, caption_rule(name)))
    check(caption is not None and not set(caption) - set(name) - {"~"}, "%s: no letter it lacks" % name)
    return image


NAMED = ["aéééééé_data.csv", "HDyDäQèñÉzL.csv", "Xa4j0bC6I1uénPñcwümO.csv", "ééééééé_data.csv",
         "Températures_2024_été.csv", "éééééééééééééééééééé.csv", "ŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘ.csv", "FILE1.csv",
         "ABCDEFGHIJKLM.csv", "ABCDEFGHIJKLMNOP.csv", "Prices_2024_Q4_final.csv"]


def check_captions(names):
    """Accented names are cut in whole characters; ASCII ones as before."""

    def load(name, code):
        image = caption_case(name, lambda docs, image, trace: scene(
            keys=[keys("CODE:%d EXE" % code)], image=image, trace=trace, docs=docs))
        got = lists(image)
        check(got.get("1LIST1") == [Decimal("1.5"), 2026] and got.get("1LIST2") == [2, 3],
              "%s, code %d: the lists %s" % (name, code, got))

    def load_matrix(name):
        image = caption_case(name, lambda docs, image, trace: orvcheck.run(
            [PROBE, "scene", "popup", "csv_load_matrix 1", "--image", image, "--trace", trace, "--keys", "EXE",
             "--documents", docs, "--clock", "virtual", "--timeout", "60"]))
        check(matrix(image, "MAT_A") == (2, 2, [Decimal("1.5"), 2, 2026, 3]), "%s: MAT_A %s" % (
            name, matrix(image, "MAT_A"),))

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        runs = [pool.submit(load, n, code) for n in names for code in (28, 29)]
        runs += [pool.submit(load_matrix, n) for n in names[:2]]
        for r in runs:
            r.result()


def popup(*calls, keys="", types=None, image=None):
    docs = tempfile.mkdtemp(dir=TMP)
    argv = [PROBE, "scene", "popup"] + list(calls)
    if image:
        argv += ["--image", image]
    argv += ["--keys", keys]
    if types:
        argv += ["--type", types, "--keys", "EXE EXIT EXIT"]
    argv += ["--documents", docs, "--clock", "virtual", "--timeout", "60"]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "popup ran (%s): %s" % (" ".join(calls), r.stderr[-300:]))
    return r.stdout


def check_exact_form_setting():
    # Byte 98 is the opposite of byte 83 while a typed value is evaluated,
    # and comes back after an error as after a store.
    for typed, want in (("+", "ledit_input_line -> -2"), ("", "ledit_input_line -> 0")):
        out = popup("setup 98 7", "setup 83 0", "ledit_input_line 1 49 1 1", "setup_get 98", types=typed or None,
                    keys="" if typed else "EXE")
        check(want in out, "the input line answers: %s" % out)
        check("setup_get -> 7" in out, "byte 98 put back (%r): %s" % (typed, out))


def check_colours():
    i = os.path.join(TMP, "colour.img")
    base = store(1, [1, 2, 3])
    popup(*(base + ["ledit_choose_colour 1 1"]), keys="EXE", image=i)
    check("C1LIST1" not in names(i), "colour 0 makes no companion")
    popup(*(base + ["ledit_choose_colour 1 2"]), keys="DOWN EXE", image=i)
    data = items(open(i, "rb").read()).get(("main", "C1LIST1"))
    check(data is not None and data[4] & 0x0F != 0 and data[4] >> 4 == 0, "element 2 coloured: %r" % data)
    popup(*(base + ["ledit_ensure_companion 1"]), image=i)
    data = items(open(i, "rb").read()).get(("main", "C1LIST1"))
    check(data is not None and not any(data[4:6]), "a companion of colour 0 made: %r" % data)


def check_edit_keeps():
    # EDIT then EXE on every element of a loaded list leaves it as loaded,
    # byte for byte; a changed text is evaluated.
    docs = tempfile.mkdtemp(dir=TMP)
    with open(os.path.join(root(docs), "K.csv"), "wb") as f:
        f.write(python_csv([KEPT + ["19.99"]]))
    loaded, edited = os.path.join(TMP, "kept.img"), os.path.join(TMP, "edited.img")
    scene(keys=[keys("CODE:29 EXE")], image=loaded, docs=docs)
    check(lists(loaded).get("1LIST1") == [Decimal(v) for v in KEPT + ["19.99"]], "loaded: %s" % lists(loaded))
    scene(load=loaded, keys=[keys("F2 EXE " * len(KEPT) + "F2 DEL 5 EXE")], image=edited)
    before = items(open(loaded, "rb").read())[("main", "1LIST1")]
    after = items(open(edited, "rb").read())[("main", "1LIST1")]
    check(after[:16 + 12 * len(KEPT)] == before[:16 + 12 * len(KEPT)], "EDIT EXE keeps every element: %s" % lists(edited))
    check(lists(edited)["1LIST1"][-1] == Decimal("19.95"), "EDIT DEL 5 EXE on 19.99: %s" % lists(edited)["1LIST1"][-1])
    # The largest numbers typed, and the literal's tidy as before.
    typed_values = TYPED_LARGEST + ["100000000000001", "864367.216589999", "1.99999999999991"]
    scene(keys=[keys(" ".join(typed_keys(v) + " EXE" for v in typed_values))], image=edited)
    want = [Decimal(v) for v in TYPED_LARGEST + ["1E14", "864367.21659", "2"]]
    check(lists(edited).get("1LIST1") == want, "typed: %s" % lists(edited).get("1LIST1"))


# Groups of a few scene runs each, so that every ctest stays short.
GROUPS = {
    "typing": (check_typing,),
    "lists": (check_sort_and_delete,),
    "exact": (check_exact_form_setting,),
    "colours": (check_colours,),
    "load": (check_load,),
    "captions": (lambda: check_captions(NAMED),),
    "seeded_captions": (lambda: check_captions(seeded_names(16)),),
    "matrix": (check_matrix_load,),
    "save": (check_save,),
    "keep": (check_edit_keeps,),
}


if __name__ == "__main__":
    sys.exit(orvcheck.run_groups(GROUPS, sys.argv[2], TMP))
