#!/usr/bin/env python3
"""Showing is not editing: every screen `orvantis-probe scene` runs, the
main menu's road into the Python application, and every entry of the
hidden test menu (and of the menus under its entries) opened over a
screen, is opened on a main memory and a storage memory holding every item
kind a user makes, walked over its rows (UP, DOWN, LEFT, RIGHT) and left
without an edit; the main-memory image and the storage files stay byte for
byte.

The roads come from the code's own lists: the scene list that
`orvantis-probe help scene` prints and the menu lines of the test screens
in firmware/testmenu. A scene or entry missing from the tables below is
walked with the default keys, so a new one joins by itself; one left out
names its reason.

usage: check_sweep_show.py ORVANTIS-PROBE scenes|views|lists|testmenu|menu [--sample]
(--sample: the first roads of each kind only (scenes, forms, item views,
the lists), for the sanitized tree's slower starts)
"""
import os
import re
import shutil
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from sweep_common import (EQUATION_CELLS, FUNCTIONS, LISTS, LONG_LIST, MEDIT_LISTS, MORE_FUNCTIONS,  # noqa: E402
                          image_changes, item_rows, item_size, list_length, make_image, make_storage, run,
                          storage_digest, summary)

ROOT = os.path.join(HERE, "..", "..")
WALK = "UP UP DOWN DOWN DOWN LEFT RIGHT RIGHT LEFT UP"

# Scene: (arguments before the options, the keys that leave it). Every
# scene is walked over its rows first; each listed leave key is one road.
SCENES = {
    "funclist": ([], ["EXIT"], "UP UP DOWN DOWN DOWN UP"),  # other keys open the editor
    "proglist": ([], ["EXIT"]),
    "ledit": ([], ["EXIT"]),
    "medit": ([], ["EXIT"]),
    "equation": ([], ["EXIT", "AC EXIT"]),
    "popup": ([], ["EXIT"]),
    "pplot": ([], ["EXIT"]),
    "notes": ([], ["EXIT", "AC EXIT"]),
    "msgtest": (["67"], ["EXIT"]),
    "geomsg-box": (["G:1"], ["EXIT"]),
    # LEFT and RIGHT choose a value on a form's choice row: an edit.
    "statform": (["--code", "61", "--kinds", "1"], ["EXIT"], "UP DOWN DOWN UP"),
    "sheet": (["grid", "1", "1"], ["EXIT", "AC EXIT"]),
    "sgraph": (["10"], ["EXIT"]),
    "statgraph": (["select"], ["EXIT"]),
    "statplot": ([], ["EXIT"]),
}

# Further forms of a scene: (road, scene, arguments, walk, leave). The
# linear list is shown on functions stored in the linear input form (the
# list puts math-form items into the form of SETUP as it opens, a change
# of form, not of content), divisors that are bracket groups among them.
LINEAR_FUNCTIONS = ["6=X/(X+1)", "7=(X+1)/((X-1)(X-2))", "8=1/(1/X+1)"]
MORE_ROADS = [
    ("scene funclist linear EXIT", "funclist", ["--set", "83=1"], "UP UP DOWN DOWN DOWN UP", "EXIT"),
    ("scene statgraph set EXIT", "statgraph", ["set"], WALK, "EXIT"),
    ("scene calc EXIT", "calc", [], WALK, "EXIT"),
    ("scene calc AC EXIT", "calc", [], WALK, "AC EXIT"),
    # The graph scene runs its screens as calls (RIGHT on their rows opens a
    # value's edit).
    ("scene graph V-Window EXIT", "graph", ["vwin_editor_open 1"], "UP DOWN DOWN UP", "EXIT"),
    ("scene graph Table range EXIT", "graph", ["table_range_screen"], "UP DOWN DOWN UP", "EXIT"),
    ("scene graph zoom factors EXIT", "graph", ["popup_zoom_factor"], "UP DOWN DOWN UP", "EXIT"),
]

# The key-driven editors walked to their last row and column on the full
# memory that fills them, and back: (road, scene, arguments, keys that open
# it, rows, columns, keys that leave it, a primed image of its own). The
# keys there must move the screen: a road whose keys move nothing fails.
STAT_NUMBER_KINDS = "1,2,3,4,5,6,7,8,9,10,11,13,14,15,16,17,18,19,20,21,63"
FAR_ROADS = [
    ("scene equation six unknowns last cell", "equation", [], "EXE", EQUATION_CELLS[0], EQUATION_CELLS[1],
     "EXIT EXIT", False),
    ("scene funclist Y%d" % (len(MORE_FUNCTIONS) + 5), "funclist", [], "", len(MORE_FUNCTIONS) + 5, 1, "EXIT", False),
    ("scene statform last row", "statform", ["--code", "61", "--kinds", STAT_NUMBER_KINDS], "",
     STAT_NUMBER_KINDS.count(",") + 1, 1, "EXIT", True),
    ("scene sheet far cell Z999", "sheet", ["grid", "1", "1"], "", 999, 26, "EXIT", False),
]

# Scenes listing stored items that EXE opens a view of: (scene, arguments,
# the pattern of the items' names, as item_rows takes it). Each such item
# of the full memory is a road: down the list to its row, into its view,
# over its cells and out.
ITEM_VIEWS = [("medit", ["--mode", mode], pattern) for mode, pattern in MEDIT_LISTS]

# Scenes not walked with the default keys, with the reason (the nesting
# sweep takes none of them as an outer screen).
LEFT_OUT = {
    "echo": "host test entry: draws key events, shows no user data",
    "stall": "host test entry: never waits for a key",
    "calc": "walked by its own roads below (MORE_ROADS)",
    "graph": "walked by its own roads below (MORE_ROADS): its screens are calls",
    "exam-region": "changes the examination state by design; no main-memory image",
    "keys": "the key reader alone, its screens stubbed: runs on no main memory or storage",
    "language": "formats main memory by design (the language choice's reset)",
    "line": "a bare digit line: runs on no main memory or storage",
    "mathedit": "an editor on a text given as an argument: runs on no main memory or storage",
    "style": "draws a style sample: runs on no main memory or storage",
    "geodoc": "the Geometry model's layer run by document lines (edits by design); no screen reads keys",
    "notr": "the Noterra document layer run by operations (edits by design); scene notes walks its screens",
}

# Changes a screen makes on its way, each with its reason: (scene, item).
ALLOWED = {
    ("*", "<head>"): "the area's fill word moves with any item a screen makes",
}
# Changes a screen opened by keys makes by design: (keys, item) -> the reason.
GATE = "Font Comparison clears every flag of function 13 as it opens: the test menu's gate flag goes with the others"
ALLOWED_BY_KEYS = {("TEST 2 7", "main/13"): GATE}


def scene_names(probe):
    r = run([probe, "help", "scene"], text=True)
    names = re.findall(r"^\s+scene (\S+)", r.stdout, re.M)
    first = re.search(r"scene ([\w|-]+) \[SCENE-ARG", r.stdout)
    if first:
        names += first.group(1).split("|")
    return sorted(set(names))


def test_menu_entries():
    """The digits of the test menu's lines, from its source."""
    text = open(os.path.join(ROOT, "firmware", "testmenu", "entry", "test_menu.cpp"), encoding="utf-8").read()
    return re.findall(r'"\[(\d)\]:([^"]*?)\s*"', text)


# Test menu entry: the keys inside it before EXIT leaves it (walk first).
TEST_ENTRY_KEYS = {
    "1": WALK + " F3 " + WALK + " EXIT EXIT",
    "2": WALK + " EXIT EXIT",
    "4": "EXIT EXIT",
    "5": "EXIT EXIT",
}


class Sweep:
    def __init__(self, probe, work, sample):
        self.probe = probe
        self.work = work
        self.sample = sample
        self.kinds = {}
        self.roads = 0
        self.faults = 0
        self.lock = threading.Lock()
        self.pool = ThreadPoolExecutor(max_workers=4)
        self.jobs = []
        self.image = make_image(probe, work)
        self.before = open(self.image, "rb").read() if self.image else b""
        self.linear = os.path.join(work, "linear.img")
        if self.image:
            funcs = [a for f in FUNCTIONS + LINEAR_FUNCTIONS for a in ("--func", f)]
            run([probe, "scene", "funclist", "--set", "83=1", "--load", self.image, "--image", self.linear] + funcs +
                ["--documents", os.path.join(work, "img-docs"), "--clock", "virtual", "--keys", "EXIT"])
        self.before_linear = open(self.linear, "rb").read() if os.path.exists(self.linear) else b""
        self.docs0 = os.path.join(work, "storage")
        make_storage(self.docs0)
        self.files0 = storage_digest(self.docs0)

    def fault(self, road, what):
        with self.lock:
            self.faults += 1
            print("FAIL %s: %s" % (road, what))

    def walk(self, road, scene, args, keys, kind="scene", moves=None, primed=False):
        """Walks a road; in a sample, the first few of each KIND only (every
        item view). MOVES: (keys that open the screen, keys that must move
        it from there); PRIMED: the road's image is the full one after the
        scene opened and left with these arguments."""
        if self.sample is not None and kind != "view":
            if self.kinds.get(kind, 0) >= self.sample:
                return
            self.kinds[kind] = self.kinds.get(kind, 0) + 1
        if scene == "menu" and not hasattr(self, "menu"):
            # The Python application makes its folder "@PYTHON" on its first
            # opening, as a user who has opened it once has it.
            self.menu = os.path.join(self.work, "menu.img")
            run([self.probe, "scene", "menu", "--load", self.image, "--image", self.menu, "--documents",
                 os.path.join(self.work, "img-docs"), "--clock", "virtual", "--keys", PYTHON + " MENU"])
            self.before_menu = open(self.menu, "rb").read() if os.path.exists(self.menu) else b""
        self.roads += 1
        self.jobs.append(self.pool.submit(self.walk_one, len(self.jobs), road, scene, args, keys, moves, primed))

    def finish(self):
        for j in self.jobs:
            j.result()

    def walk_one(self, n, road, scene, args, keys, moves=None, primed=False):
        """One road: the scene on the full memories with KEYS; compares both."""
        docs = os.path.join(self.work, "road%d" % n)
        shutil.copytree(self.docs0, docs)
        out = os.path.join(self.work, "out%d.img" % n)
        linear = "83=1" in args
        image, before = (self.linear, self.before_linear) if linear else (self.image, self.before)
        if scene == "menu":
            image, before = self.menu, self.before_menu
        common = ["--documents", docs, "--clock", "virtual", "--timeout", "5"]
        if primed:
            first = os.path.join(self.work, "primed%d.img" % n)
            run([self.probe, "scene", scene] + args + ["--load", image, "--image", first, "--keys", "EXIT"] + common)
            image, before = first, open(first, "rb").read() if os.path.exists(first) else b""
        if moves and self.moved_nothing(n, scene, args, image, common, *moves):
            self.fault(road, "its keys %s move nothing on the screen" % moves[1][:40])
        argv = [self.probe, "scene", scene] + args + ["--load", image, "--image", out] + common + ["--keys", keys]
        r = run(argv, text=True)
        if r.returncode != 0:
            return self.fault(road, "exit status %d: %s" % (r.returncode, r.stderr.strip()[-200:]))
        if not os.path.exists(out):
            return self.fault(road, "the screen did not return (no image written)")
        changed = [c for c in image_changes(before, open(out, "rb").read())
                   if ("*", c.split()[0]) not in ALLOWED and (scene, c.split()[0]) not in ALLOWED
                   and not any(k in keys and item == c.split()[0] for k, item in ALLOWED_BY_KEYS)]
        if changed:
            self.fault(road, "main memory changed: " + ", ".join(changed))
        files = storage_digest(docs)
        moved = sorted(k for k in set(files) | set(self.files0) if files.get(k) != self.files0.get(k))
        if moved:
            self.fault(road, "storage changed: " + ", ".join(moved))


def moved_nothing(self, n, scene, args, image, common, opened, there):
    """Whether the keys THERE leave the screen opened by OPENED as it was."""
    shots = []
    for k, keys in enumerate((opened, " ".join(k for k in (opened, there) if k))):
        shot = os.path.join(self.work, "moved%d_%d.png" % (n, k))
        run([self.probe, "scene", scene] + args + ["--load", image, "--shot", shot] + common + ["--keys", keys])
        shots.append(open(shot, "rb").read() if os.path.exists(shot) else b"")
    return shots[0] == shots[1]


Sweep.moved_nothing = moved_nothing


def sweep_scenes(s):
    for name in scene_names(s.probe):
        if name in LEFT_OUT:
            print("left out: scene %s (%s)" % (name, LEFT_OUT[name]))
            continue
        args, leaves, walk = (SCENES.get(name, ([], ["EXIT"])) + (WALK,))[:3]
        for leave in leaves:
            s.walk("scene %s %s" % (name, leave), name, args, walk + " " + leave)
    for road, name, args, walk, leave in MORE_ROADS:
        s.walk(road, name, args, walk + " " + leave, "form")


def sweep_lists(s):
    # The list editor down List 3 to its last element and back; down every
    # other list but the last to its last element and back on the way to
    # List 25; and down List 26, full, to the editor's last row and back.
    s.walk("scene ledit List 3 last row EXIT", "ledit", [], "RIGHT RIGHT %s LEFT LEFT EXIT" % corners(LONG_LIST, 1),
           "list", ("RIGHT RIGHT", far(LONG_LIST, 1)))
    across = []
    for n in range(1, LISTS - 1):
        across += ([] if n == 3 else [corners(list_length(n), 1)]) + ["RIGHT"]
    across.append(corners(list_length(LISTS - 1), 1))
    s.walk("scene ledit Lists 1-%d each last row EXIT" % (LISTS - 1), "ledit", [],
           "%s %s EXIT" % (" ".join(across), lefts(LISTS - 2)), "list", ("", rights(LISTS - 2)))
    s.walk("scene ledit List %d last row EXIT" % LISTS, "ledit", [],
           "%s %s %s EXIT" % (rights(LISTS - 1), corners(list_length(LISTS), 1), lefts(LISTS - 1)), "list",
           (rights(LISTS - 1), far(list_length(LISTS), 1)))


def sweep_views(s):
    for road, name, args, opened, rows, columns, leave, primed in FAR_ROADS:
        s.walk(road, name, args, " ".join(k for k in (opened, corners(rows, columns), leave) if k), "far",
               (opened, far(rows, columns)), primed)
    for name, args, pattern in ITEM_VIEWS:
        for item, down in item_rows(s.before, pattern):
            opened = " ".join(down + ["EXE"])
            s.walk("scene %s %s view EXIT" % (name, item), name, args,
                   " ".join([opened, WALK, corners(*item_size(item)), "EXIT EXIT"]), "view",
                   (opened, far(*item_size(item))) if item_size(item) != (1, 1) else None)


def rights(n):
    return " ".join(["RIGHT"] * n)


def lefts(n):
    return " ".join(["LEFT"] * n)


def far(rows, columns):
    """Keys to the last row and column of a view."""
    return " ".join(["DOWN"] * (rows - 1) + ["RIGHT"] * (columns - 1))


def corners(rows, columns):
    """Keys to the last row and column of an item's view and back (each
    page of it drawn on the way)."""
    there = ["DOWN"] * (rows - 1) + ["RIGHT"] * (columns - 1)
    back = ["UP"] * (rows - 1) + ["LEFT"] * (columns - 1)
    return " ".join(there + back)


def sweep_test_menu(s):
    # The test menu over the function list; the function list is left with
    # EXIT afterwards (the key that opened the menu reaches it too, so an
    # extra EXIT closes what that key opened).
    entries = test_menu_entries()
    if len(entries) < 6:
        s.fault("test menu", "its lines were not found in the source")
    for digit, label in entries:
        keys = TEST_ENTRY_KEYS.get(digit, "")
        road = "TEST %s (%s)" % (digit, label)
        s.walk(road, "funclist", [], " ".join(k for k in ("TEST", digit, keys, "EXIT EXIT EXIT") if k), "entry")
    s.walk("TEST EXIT", "funclist", [], "TEST EXIT EXIT EXIT", "entry")


def menu_lines(path, pattern=r'"\[(\w)\]:([^"]*?)\s*"'):
    """The keys and labels of a test screen's menu lines, from its source
    (once each: a comment may name a line too)."""
    text = open(os.path.join(ROOT, "firmware", "testmenu", path), encoding="utf-8").read()
    return list(dict(re.findall(pattern, text)).items())


# The menus under the test menu's entries 1 and 2, as keys from the test
# menu and the lines each key opens: (keys, source, line pattern).
TEST_SUBMENUS = [
    ("TEST 2", "fonts/font_lang_menu.cpp", None),
    ("TEST 2 4", "messages/message_menus.cpp", r'"\[(\w)\]:((?:Old|Real|Last|EXAM)[^"]*?)\s*"'),
    ("TEST 2 4 2", "messages/message_menus.cpp", r'"\[(\w)\]:((?:Error|Python)[^"]*?)\s*"'),
    ("TEST 2 ALPHA XTHETAT", "fonts/color_set_screen.cpp", r'"(\d):([^"]*?)\s*"'),
]
# The variable manager's function keys (entry 1), as its bar names them.
VARMGR_KEYS = ["F1", "F2", "F3", "F4", "F5", "F6"]


# The main menu's road into the Python application (the one entry it starts)
# and the screens the script list opens: (road, keys after the list opens,
# before MENU leaves for the main menu). RUN runs a script: no showing.
PYTHON = "DOWN DOWN DOWN DOWN EXE"
PYTHON_ROADS = [
    ("list", "DOWN UP DOWN UP EXIT"),
    ("folder", "F2 DOWN UP EXIT"),
    ("editor", "DOWN F2 " + WALK + " EXIT"),
    ("editor FILE menu", "DOWN F2 F1 EXIT EXIT"),
    ("editor characters", "DOWN F2 F4 " + WALK + " EXIT EXIT"),
    ("editor AC", "DOWN F2 DOWN AC EXIT"),
    ("shell", "F4 EXIT"),
    ("search", "F6 EXIT"),
]

# Keys inside a screen of the font and message menu, before EXIT: SETUP
# (5) is walked up and down only (LEFT and RIGHT choose nothing there, F
# keys set values); the others over their rows and pages.
FONT_MENU_KEYS = {"5": "UP DOWN DOWN UP", "A": "UP DOWN DOWN UP"}
# Keys that type a menu's character: the digits, and letters by ALPHA.
LETTER_KEYS = {"A": "ALPHA XTHETAT"}


def sweep_menu(s):
    # The whole system from its start: the main menu, the Python road, and
    # the test menu over the main menu and over the script editor, with
    # each screen of its font and message menu.
    s.walk("menu EXIT", "menu", [], "EXIT")
    for road, keys in PYTHON_ROADS:
        s.walk("menu Python %s MENU" % road, "menu", [], " ".join([PYTHON, keys, "MENU"]), "python")
    for over, opened, closed in (("main menu", "", ""), ("script editor", PYTHON + " DOWN F2", "EXIT MENU")):
        for digit, label in test_menu_entries():
            keys = TEST_ENTRY_KEYS.get(digit, "")
            road = "menu TEST %s (%s) over the %s" % (digit, label, over)
            s.walk(road, "menu", [], " ".join(k for k in (opened, "TEST", digit, keys or "EXIT", "EXIT", closed) if k),
                   "entry")
    for opened, source, pattern in TEST_SUBMENUS:
        entries = menu_lines(source, *([pattern] if pattern else []))
        if not entries:
            s.fault("menu %s" % opened, "its lines were not found in %s" % source)
        for key, label in entries:
            inside = FONT_MENU_KEYS.get(key, WALK) if opened == "TEST 2" else WALK
            leave = ["EXIT"] * (len(opened.split()) + 1 - opened.count("ALPHA"))
            keys = " ".join([opened, LETTER_KEYS.get(key, key), inside] + leave)
            s.walk("menu %s %s (%s)" % (opened, key, label), "menu", [], keys, "submenu")
    for key in VARMGR_KEYS:
        s.walk("menu TEST 1 %s" % key, "menu", [], "TEST 1 %s %s EXIT EXIT EXIT" % (key, WALK), "varmgr")


def main():
    probe, group = sys.argv[1], sys.argv[2]
    sample = 2 if "--sample" in sys.argv[3:] else None
    work = tempfile.mkdtemp(prefix="orv_sweep_show_")
    try:
        s = Sweep(probe, work, sample)
        if not s.image:
            return summary("show", 0, 1)
        {"scenes": sweep_scenes, "views": sweep_views, "lists": sweep_lists, "testmenu": sweep_test_menu,
         "menu": sweep_menu}[group](s)
        s.finish()
        return summary("show", s.roads, s.faults)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
