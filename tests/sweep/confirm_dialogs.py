"""The dialogs and value prompts the listed scenes' keys reach, confirmed
unchanged on the full memory: the matrix editor's dimension dialog on every
stored matrix and vector, SETUP's number prompts in every application whose
SETUP a scene opens (the prompts found in the SETUP tables), the Histogram
Setting's Start and Width (on the classes it makes and on stored ones of 15
digits), and the values and expression of the Spreadsheet's conditional
formats. A road is one field (or dialog) on one
stored value; it compares main memory and the SETUP record as its keys
leave them with a run that opens the same screen and confirms nothing.
"""
import os
import re
import sys
import tempfile
from collections import namedtuple
from concurrent.futures import ThreadPoolExecutor

from kept_values import typed_keys
from orvcheck import real_hex, run, stored_real
from sweep_common import MEDIT_LISTS, SETUP_SIZE, image_items, item_rows, make_image, state_changes

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "registry"))
from registry import read  # noqa: E402


Road = namedtuple("Road", "name image args base confirms items")
Road.__doc__ = """One field or dialog on one stored value: the scene (its
arguments) on `image`, the keys of a run that confirms nothing (`base`),
[(what, the keys of a run that confirms)], the items compared (None: the
whole state)."""


class States:
    """Runs of scenes, side by side: (image, scene arguments, keys) -> the
    state the keys leave (None when the run failed)."""

    def __init__(self, probe, tmp):
        self.probe, self.tmp = probe, tmp
        self.image = make_image(probe, tempfile.mkdtemp(dir=tmp))

    def one(self, job):
        image, args, keys = job
        out = os.path.join(tempfile.mkdtemp(dir=self.tmp), "state.bin")
        r = run([self.probe, "scene", *args, "--load", image, "--documents", os.path.dirname(out), "--clock",
                 "virtual", "--timeout", "60", "--keys", keys, "--state-at-end", out], text=True)
        return open(out, "rb").read() if r.returncode == 0 and os.path.exists(out) else None

    def states(self, jobs):
        jobs = sorted(set(jobs))
        with ThreadPoolExecutor(max_workers=4) as pool:
            return dict(zip(jobs, pool.map(self.one, jobs)))


def keys(*parts):
    return " ".join(p for p in parts if p)


# {name: (first byte, last byte)} of the SETUP record's bytes.
SETUP_BYTES = {r.name: (r.first, r.last) for r in read(os.path.join(ROOT, "tools", "registry", "setup_bytes.tsv"))[0]}

# The formatter's display state: what the last value shown left (its
# shown exponents), written by showing a value; no setting of the user's.
DISPLAY_STATE = {"SETUP %d" % n for name in ("SETUP_STEP_MODE", "SETUP_STEP_A", "SETUP_STEP_B")
                 for n in range(SETUP_BYTES[name][0], SETUP_BYTES[name][1] + 1)}


def confirm_roads(states, roads, road):
    """Each confirmation leaves what its road's base run leaves (but for the
    display state: the confirming shows the value)."""
    got = states.states([(r.image, tuple(r.args), k) for r in roads for k in [r.base] + [k for _, k in r.confirms]])
    for r in roads:
        before, bad = got[(r.image, tuple(r.args), r.base)], []
        for what, confirm in r.confirms:
            after = got[(r.image, tuple(r.args), confirm)]
            if before is None or after is None:
                bad.append("%s: the run failed" % what)
                continue
            changed = [c for c in state_changes(before, after) if c not in DISPLAY_STATE and (
                r.items is None or c.split()[0] in r.items)]
            if changed:
                bad.append("%s changed %s" % (what, ", ".join(changed)))
        road(r.name, "; ".join(bad))


# --- The matrix editor's dimension dialog ----------------------------------

# RIGHT opens the dialog on the row's item; RIGHT in the dialog edits the
# line's number.
DIMENSION_CONFIRMS = [("EXE", "RIGHT EXE"), ("EXE twice", "RIGHT EXE RIGHT EXE"),
                      ("m and n confirmed, then EXE", "RIGHT RIGHT EXE DOWN RIGHT EXE EXE")]


def dimension_roads(states):
    roads = []
    data = open(states.image, "rb").read()
    for mode, pattern in MEDIT_LISTS:
        for item, down in item_rows(data, pattern):
            down = keys(*down)
            roads.append(Road("dimension dialog %s" % item, states.image, ["medit", "--mode", mode], down,
                              [(what, keys(down, more)) for what, more in DIMENSION_CONFIRMS], None))
    return roads


# --- SETUP's number prompts ------------------------------------------------

# The SETUP each listed scene opens: application folder -> (scene
# arguments, the keys that open it). A SETUP byte is set by --set, or by
# the call `setup` where the scene takes calls instead.
BY_CALL = "setup %d %d"
SETUP_SCENES = {
    "@MAT": (["medit"], "SHIFT MENU"),
    "@LIST": (["ledit"], "SHIFT MENU"),
    "@EQUA": (["equation"], "SHIFT MENU"),
    "@STAT": (["statform", "--code", "61", "--kinds", "1", BY_CALL], "SHIFT MENU"),
    "@NOTR": (["notes"], "SHIFT MENU"),
    "All": (["funclist"], "TEST 2 5"),
}
# Each application's SETUP asks each of its prompts with one value; All,
# which lists every prompt, asks them with every value the byte holds.
EVERY_VALUE = "All"
# Applications whose SETUP has a number prompt and no listed scene opens.
SETUP_LEFT_OUT = {
    folder: "no listed scene opens this application's SETUP; its prompts are rows of All, walked there"
    for folder in ("@ROVUV", "@GRAPH", "@RECUR", "@CAS", "@ALGEBRA", "@CONICS", "@SSHEET", "@TABLE", "@FINANCE")
}


def setup_source(name):
    return open(os.path.join(ROOT, "firmware", "system_screens", "setupscreen", name), encoding="utf-8").read()


def setup_prompts():
    """{folder: [(item's byte, row, the option's page and F key, the byte it
    holds, the digits typed)]} for every number prompt of the SETUP lists,
    from the SETUP tables: the options whose code asks a number, the keys
    each item offers, the items each application lists."""
    options = {name: int(n) for name, n in re.findall(r"SETUP_OPT_(\w+) = (\d+)", setup_source("setup_items.h"))}
    asked = {}
    for labels, kind, low in re.findall(r"((?:case SETUP_OPT_\w+:\s*)+)ask_(?:digits\(item, (0x\w+)|number\(item, "
                                        r"\w+, \w+, (\d+))", setup_source("setup_options.cpp")):
        for label in re.findall(r"SETUP_OPT_(\w+)", labels):
            # A digit prompt keeps the engineering bit: its byte holds it.
            asked[options[label]] = ([int(kind, 16) | 3, 0x80 | int(kind, 16) | 3], "3") if kind else (
                [int(low) + 1], str(int(low) + 1))
    items = setup_source("setup_items.cpp")
    offers = {item: [int(k) for k in re.findall(r"\{(\d+), -?\d+\}", offered)] for item, offered in
            re.findall(r"^\s*\{(SETUP_\w+), MSG_\w+, SETUP_SHOW_\w+, .*, \d+, \{((?:\{\d+, -?\d+\}(?:, )?)*)\}\},?$",
                       items, re.M)}
    arrays = {name: re.findall(r"SETUP_\w+", body) for name, body in
              re.findall(r"const SetupByte (k\w+)\[\] = \{(.*?)\};", items, re.S)}
    numbers = {name: first for name, (first, _) in SETUP_BYTES.items()}
    out = {}
    for folder, array in re.findall(r'\{"([@\w]+)", (k\w+), \d+\}', items):
        for row, item in enumerate(arrays[array]):
            offered = offers.get(item, [])
            per_page = 4 if len(offered) > 5 else 5
            for at, option in enumerate(offered):
                if option in asked:
                    held, typed = asked[option]
                    out.setdefault(folder, []).extend(
                        (numbers[item], row, at // per_page, at % per_page + 1, byte, typed) for byte in held)
    return out


def setup_roads(states, road):
    roads = []
    for folder, prompts in sorted(setup_prompts().items()):
        if folder in SETUP_LEFT_OUT:
            continue
        if folder not in SETUP_SCENES:
            road("SETUP of %s" % folder, "has number prompts and no scene that opens it")
            continue
        args, opened = SETUP_SCENES[folder]
        asked = set()
        for byte, row, page, fkey, held, typed in prompts:
            if folder != EVERY_VALUE and (byte, fkey) in asked:
                continue
            asked.add((byte, fkey))
            setting = [BY_CALL % (byte, held)] if BY_CALL in args else ["--set", "%d=%d" % (byte, held)]
            at = keys(opened, *["DOWN"] * row + ["F6"] * page)
            ask = "F%d %s EXE" % (fkey, typed_keys(typed))
            roads.append(Road("SETUP %s prompt F%d of byte %d holding 0x%02x" % (folder, fkey, byte, held),
                              states.image, [a for a in args if a != BY_CALL] + setting, at,
                              [("EXE", keys(at, ask)), ("EXE twice", keys(at, ask, ask))], None))
    return roads


# --- The Histogram Setting ---------------------------------------------------

# Data whose classes start at 15 digits, at tiny and huge widths, and at a
# negative start; a histogram of list 1 (slot 1: drawn, type 4). The
# popup offers them rounded to four digits.
HISTOGRAMS = ["123456789012345.5,123456789012399", "0,0.0000011106", "0,111060000000",
              "-4664.79897839992,864367.216589999"]
HISTOGRAM_ARGS = ["sgraph", "5", "--slot", "1=1,4,1,0,0", "--list"]
# Classes a user typed before, 15 digits each, kept in G_CND: the popup
# opens on them over the same data. (data, Start, Width, whether their
# digits typed read back as themselves.) Those at the trailing-digit
# tidy's edges do not (typing them is a calculation, which tidies them):
# only the unchanged EXE is asked of them.
STORED_CLASSES = [("-4664.79897839992,864367.216589999", "-4664.79897839981", "96114.6683965554", True),
                  ("123456789012345.5,123456789012399", "123456789012345", "5.12345678901234", True),
                  ("0,0.0000011106", "-1.23456789012345E-7", "1.23456789012347E-7", True),
                  ("0,111060000000", "0", "12345678901.2346", True),
                  ("-4664.79897839992,864367.216589999", "-4664.79897839992", "96114.6683965554", False),
                  ("123456789012345.5,123456789012399", "123456789012345", "5.99999999999999", False),
                  ("0,0.0000011106", "-1.00000000000001E-7", "1.23400000000001E-7", False),
                  ("0,111060000000", "0", "12340000000.0001", False)]


def typed_value(hex24):
    """The keys that type a stored real as the digits it holds."""
    text = str(stored_real(hex24).normalize()).replace("E+", "E")
    return typed_keys(text)


def classes_image(states, start, width):
    """The full memory with Start and Width stored as the classes (None when
    they were not stored)."""
    image = os.path.join(tempfile.mkdtemp(dir=states.tmp), "classes.img")
    r = run([states.probe, "mem", "var_gcnd_validate %s %s 0" % (real_hex(start), real_hex(width)), "--load",
             states.image, "--image", image], text=True)
    return image if r.returncode == 0 and " -> 0" in r.stdout and os.path.exists(image) else None


def histogram_roads(states, road, data_sets, classes=()):
    """The popup on each data set as it makes its own classes, and on each
    of CLASSES ((data, Start, Width)) stored before it opens."""
    # The popup opens on the classes G_CND holds as it shows them (its first
    # two reals): Start and Width typed as they stand, then EXE, store the
    # same bytes.
    given = [("Histogram Setting of %s" % data, states.image, data, None, True) for data in data_sets]
    for data, start, width, typed in classes:
        name = "Histogram Setting of %s on stored Start %s Width %s" % (data, start, width)
        given.append((name, classes_image(states, start, width), data, (real_hex(start), real_hex(width)), typed))
    opened = states.states([(image, tuple(HISTOGRAM_ARGS + ["1=" + data]), "") for _, image, data, _, _ in given
                            if image])
    roads = []
    for name, image, data, held, typed in given:
        args = HISTOGRAM_ARGS + ["1=" + data]
        state = opened.get((image, tuple(args), "")) if image else None
        stored = image_items(state[:-SETUP_SIZE]).get(("@STAT", "G_CND"), b"") if state else b""
        # An item's bytes follow its 8 entry bytes.
        shown = tuple(stored[at:at + 12].hex() for at in (8, 20))
        if len(stored) < 32 or held and shown != held:
            road(name, "the popup did not open on %s classes" % ("the stored" if held else "its"))
            continue
        start, width = (typed_value(h) for h in shown)
        confirms = [("EXE", "EXE"), ("Start typed, EXE", "RIGHT %s EXE EXE" % start),
                    ("Width typed, EXE", "DOWN RIGHT %s EXE EXE" % width),
                    ("both typed twice, EXE", "RIGHT %s EXE UP RIGHT %s EXE RIGHT %s EXE RIGHT %s EXE EXE" %
                     (start, start, width, width))]
        roads.append(Road(name, image, args, "", confirms if typed else confirms[:1], ["@STAT/G_CND"]))
    return roads


# --- The Spreadsheet's conditional formats -----------------------------------

# Conditions of cell A1 (the format screen opens on the first's top row):
# two Value Of Cell conditions (V1 and V2, rows 3 and 4) and an
# Expression (row 2), each value typed with its keys when the sheet is
# made. (condition, row, what it holds, keys)
CONDITIONS = [(1, 3, "V1 1/3", "1 DIV 3"), (1, 4, "V2 15 digits", typed_keys("864367.216589999")),
              (2, 3, "V1 negative 15 digits", typed_keys("-4664.79897839992")),
              (2, 4, "V2 1E99 edge", typed_keys("9.99999999999999E99")),
              (3, 2, "expression A1+1/3", "ALPHA XTHETAT 1 ADD 1 DIV 3")]
EXPRESSION_TYPE = "F2"  # on the Type row (row 1)
SHEET_ARGS = ["sheet", "format", "1", "1"]


def condition_roads(states, road, conditions):
    # The conditions typed into the full memory's sheet; then each row
    # confirmed by RIGHT EXE once and twice, and the screen left by EXE,
    # against the screen left by EXE at that row.
    typing, row = [], 0
    for condition in sorted({c for c, _, _, _ in conditions}):
        typing += ["UP"] * row + ["F%d" % condition]
        row = 0
        for c, at, _, typed in conditions:
            if c != condition:
                continue
            if at == 2 and row == 0:
                typing += ["DOWN", EXPRESSION_TYPE]
                row = 1
            typing += ["DOWN"] * (at - row) + [typed, "EXE"]
            row = at
    image = os.path.join(tempfile.mkdtemp(dir=states.tmp), "conditions.img")
    r = run([states.probe, "scene", *SHEET_ARGS, "--load", states.image, "--image", image, "--documents",
             os.path.dirname(image), "--clock", "virtual", "--timeout", "60", "--keys", keys(*typing, "EXE")],
            text=True)
    if r.returncode != 0 or "cf A1 " not in r.stdout:
        road("conditional formats", "typing the conditions stored none: %s" % r.stdout[-200:])
        return []
    roads = []
    for condition, at, what, _ in conditions:
        base = keys("F%d" % condition, *["DOWN"] * at)
        roads.append(Road("conditional format %d %s" % (condition, what), image, SHEET_ARGS, keys(base, "EXE"),
                          [("RIGHT EXE", keys(base, "RIGHT EXE EXE")),
                           ("RIGHT EXE twice", keys(base, "RIGHT EXE RIGHT EXE EXE"))], None))
    return roads


def dialogs(probe, tmp, road, sample):
    """Every road of the part; with `sample` the first of each family."""
    states = States(probe, tmp)
    if not states.image:
        road("full memory", "not made")
        return
    first = 1 if sample else None
    families = [dimension_roads(states), setup_roads(states, road), histogram_roads(states, road, HISTOGRAMS[:first]),
                histogram_roads(states, road, [], STORED_CLASSES[:first]),
                condition_roads(states, road, CONDITIONS[:first])]
    confirm_roads(states, [r for family in families for r in family[:first]], road)
