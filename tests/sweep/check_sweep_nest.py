#!/usr/bin/env python3
"""A call inside a call gives the outer back: every shared screen that keys
open (the test menu and its screens, Character Select, CATALOG, SETUP and
its value prompt, V-Window) is opened and left over every screen
`orvantis-probe scene` runs (and over the boxes and forms its keys reach),
and over each other shared screen; the outer's next key (DOWN) then leaves
the screen exactly as it does when the inner was never called, and the
stored settings (main memory item by item and the SETUP record, as the
keys leave them) as in that run.

A pair is a road when keys reach it: the scene still runs after its walk
(a scene that returned waits only in its own idle loop), the outer shared
screen's keys draw it, the inner's keys draw the inner there, and after the
inner is left the next key is the outer's (it draws the outer again). Other
pairs are counted as not reachable by keys. The scenes come from the scene
list of `orvantis-probe help scene` and the showing sweep's table, so a new
scene joins.

usage: check_sweep_nest.py ORVANTIS-PROBE K/N|all [--sample] [--list]
(K/N: every N-th outer screen from the K-th; --sample: the first roads
of the part only, for the sanitized tree's slower starts; --list: print
each road walked)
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
from sweep_common import make_image, make_storage, run, state_changes, summary  # noqa: E402
from orvcheck import png_rgb_rows  # noqa: E402
import check_sweep_show as show  # noqa: E402

PROBE, WHICH = sys.argv[1], sys.argv[2]
SAMPLE = 6 if "--sample" in sys.argv[3:] else None
LIST = "--list" in sys.argv[3:]

# Shared screen: (keys that open it, keys that leave it back to where it
# opened, a pattern of a trace line it draws at opening and again at each
# key it takes). Screens reached through others (the test menu's screens,
# Character Select from Font Comparison's CHAR, a CATALOG opened over Font
# Comparison and moved to another list) are left back to the first.
INNERS = {
    "testmenu": ("TEST", "EXIT", r'"----- TEST MODE -----"'),
    "varmgr": ("TEST 1", "EXIT EXIT", r'"Folder     Size   val"'),
    "fontmenu": ("TEST 2", "EXIT EXIT", r'"\[2\]:Mini Chara Code"'),
    "fontcmp": ("TEST 2 7", "EXIT EXIT EXIT", r'" < Font Comparison > "'),
    "charsel": ("TEST 2 7 F6", "EXIT EXIT EXIT EXIT", r'large "Character Select"'),
    "stack": ("TEST 5", "EXIT EXIT", r'"\[STACK/HEAP REMAIN\]"'),
    "filltool": ("TEST 4", "EXIT EXIT", r'"\*MEM Unused:'),
    "catalog": ("SHIFT 4", "EXIT", r'large "Catalog"'),
    "catalog-list": ("TEST 2 7 SHIFT 4 F6 4", "AC EXIT EXIT EXIT", r'x=0 y=24 large "Graph"'),
    "setup": ("SHIFT MENU", "EXIT", r'x=198 y=\d+ large ":"'),
    "setup-prompt": ("SHIFT MENU DOWN DOWN DOWN DOWN F1", "EXIT EXIT", r'"    Fix\[0~9\]:"'),
    "vwindow": ("SHIFT F3", "EXIT", r'large "Xmin  :"'),
}
NEXT = "DOWN"

# The shared screens each inner is also opened over, in every outer state;
# in the states of FULL_MATRIX every one that draws itself again on NEXT.
OUTERS = ["testmenu", "varmgr", "catalog", "setup", "vwindow"]
MATRIX_OUTERS = ["testmenu", "varmgr", "fontmenu", "charsel", "catalog", "setup", "vwindow"]
# One screen run as system code and one run as an application: shared
# screens keep what they cover differently over the two.
FULL_MATRIX = {"scene ledit", "scene equation table"}

# Roads that fail and are not mended yet: road -> the reason. Each is
# walked and printed as KNOWN; a known road that passes is a fault (take it out).
KNOWN = {}

# What may differ in the stored settings (main memory and the SETUP record)
# after an inner screen, from the run where it was never called: (scene,
# item) -> the reason.
MAY_CHANGE = {
    ("statform", "@STAT/STATap"): "the form writes its parameters as they stand (the running command's code "
    "among them) on every key it does not take, and the key a shared screen hands back is one",
}

# Settings an inner screen changes and nobody has mended yet: (first key of
# the inner's opening, item) -> the reason. Printed as KNOWN, not counted.
KNOWN_SETTINGS = {
    ("TEST", "SETUP 20"): "the test menu drops the shift state as it opens and does not give it back: an ALPHA "
    "lock of the screen below (CATALOG's search, the program list) is lost",
}

# Shared screens that do not open over themselves, and why (their own key
# is a key of theirs there: the pair is not reachable).
NOT_OVER_ITSELF = {
    "catalog": "the CATALOG turns its own key off while it runs (a CATALOG opens over it only through the test "
    "menu's Font Comparison: catalog-list)",
}

# Scenes that are no outer screen for keys, with the reason.
NOT_OUTER = {
    "popup": "runs calls and returns: its keys reach only the scene's idle wait",
    "statplot": "draws and returns: its keys reach only the scene's idle wait",
    "sgraph": "a command run to its end: its keys reach only the scene's idle wait",
    "statgraph": "a command run to its end: its keys reach only the scene's idle wait",
    "pplot": "draws and returns: its keys reach only the scene's idle wait",
    "sheet": "the grid is drawn and the call returns: its keys reach only the scene's idle wait",
    "msgtest": "the walk closes the box (the box waiting is the state scene msgtest box)",
    "geomsg-box": "the walk closes the box (the box waiting is the state scene geomsg-box box)",
    "funclist": "the stand-in list starts its editor on every key but UP, DOWN, DEL and EXIT (the test code the "
    "application receives after the test menu too): no shared screen is called over the list itself",
}

# Further states of a scene the keys reach: (state, scene, arguments, keys
# after the start). A box waits in its scene before any key.
MORE_STATES = [
    ("scene equation table", "equation", [], "F1"),
    ("scene medit list", "medit", [], ""),  # the walk ends in the dimension form
    ("scene medit question", "medit", [], "F1"),
    ("scene msgtest box", "msgtest", ["67"], ""),
    ("scene geomsg-box box", "geomsg-box", ["G:1"], ""),
]

# A state's own next key where DOWN shows nothing of what it keeps: the
# question takes F1 only while the function keys are locked for it (a lock
# the test menu clears while it runs and gives back).
STATE_NEXT = {"scene medit question": "F1"}

# Shared screens no scene reaches by keys, with the reason.
NOT_REACHED = {
    "file browser (SEARCH, NEW, DETAIL)": "runs from the main menu's storage road only: no scene opens it",
    "CLIP": "a function-key state of the editors, no screen of its own: the SHIFT that opens a shared screen "
    "ends it, and the test menu clears it as it clears SHIFT and ALPHA",
    "busy indicator": "drawn while a calculation runs: no key wait to open another screen over",
}

# Key state: the shared screens opened by SHIFT combinations end an ALPHA
# lock by that SHIFT itself, and the test menu clears the shift state (CLIP
# among them) as it opens; the shift state is compared with the SETUP record
# (KNOWN_SETTINGS). The function-key lock is compared through STATE_NEXT.


def work_area(shot):
    """The screen below the status bar (rows 24 on): a scene draws no status
    bar of its own, so its line is left to the screens that draw one."""
    if not os.path.exists(shot):
        return ()
    return tuple(tuple(row) for row in png_rgb_rows(shot)[24:])


def same_work_area(shot, other, in_codes):
    """Whether two shots show the same work area; in 3-bit colour codes
    where the test menu kept the screen below (it saves its work area in
    them). Equal files need no decoding."""
    if not os.path.exists(shot) or not os.path.exists(other):
        return os.path.exists(shot) == os.path.exists(other)
    if open(shot, "rb").read() == open(other, "rb").read():
        return True
    a, b = work_area(shot), work_area(other)
    return colour_codes(a) == colour_codes(b) if in_codes else a == b


def colour_codes(area):
    """The work area as the 3-bit codes of its pixels (the top bit of red,
    green and blue)."""
    return tuple(tuple((r >> 7) * 4 + (g >> 7) * 2 + (b >> 7) for r, g, b in row) for row in area)


def marks(pattern, trace):
    return len(re.findall(pattern, trace))


def join(*keys):
    return " ".join(k for k in keys if k)


class Nest:
    def __init__(self, work):
        self.work = work
        self.roads = 0
        self.faults = 0
        self.unreached = 0
        self.lock = threading.Lock()
        self.image = make_image(PROBE, work)
        self.docs0 = os.path.join(work, "storage")
        make_storage(self.docs0)
        self.count = 0
        self.runs = {}

    def screen(self, scene, args, keys):
        """(exit status, shot, trace text, image written, output) of the
        scene after KEYS; each run once."""
        key = (scene, tuple(args), keys)
        with self.lock:
            if key not in self.runs:
                self.runs[key] = threading.Event(), []
                mine = True
            else:
                mine = False
            done, got = self.runs[key]
            self.count += 1
            n = self.count
        if mine:
            try:
                got.append(self.run_scene(n, scene, args, keys))
            finally:
                done.set()
        done.wait()
        return got[0]

    def run_scene(self, n, scene, args, keys):
        d = os.path.join(self.work, "run%d" % n)
        shutil.copytree(self.docs0, d)
        # The shot stays for a comparison that needs its pixels.
        shot, trace, image = os.path.join(self.work, "shot%d.png" % n), os.path.join(d, "t"), os.path.join(d, "i")
        state = os.path.join(d, "s")
        r = run([PROBE, "scene", scene] + args + ["--load", self.image, "--image", image, "--state-at-end", state,
                                                  "--documents", d, "--clock", "virtual", "--timeout", "5", "--shot",
                                                  shot, "--trace", trace, "--keys", keys])
        got = (r.returncode, shot,
               open(trace, encoding="utf-8").read() if os.path.exists(trace) else "", os.path.exists(image), r.stdout,
               open(state, "rb").read() if os.path.exists(state) else b"")
        shutil.rmtree(d, ignore_errors=True)
        return got

    def returned(self, scene, args, keys):
        """Whether the scene's screen returned after KEYS (only the scene's
        own idle wait is left, no outer screen): it printed what it prints
        on returning, or wrote the image it writes only then (the editors
        write it at every wait with no key left, from the start)."""
        start, after = self.screen(scene, args, ""), self.screen(scene, args, keys)
        return after[4] != start[4] or (after[3] and not start[3])

    def reached(self, scene, args, prefix, outer, inner):
        """Whether keys reach INNER over OUTER (None: the scene's own screen) after PREFIX."""
        if self.returned(scene, args, prefix):
            return False
        i_open, i_leave, i_mark = INNERS[inner]
        base = prefix
        if outer:
            o_open, _, o_mark = INNERS[outer]
            base = join(prefix, o_open)
            if marks(o_mark, self.screen(scene, args, base)[2]) <= marks(o_mark, self.screen(scene, args, prefix)[2]):
                return False
        opened = self.screen(scene, args, join(base, i_open))[2]
        if marks(i_mark, opened) <= marks(i_mark, self.screen(scene, args, base)[2]):
            return False
        if outer:
            # The outer still takes the next key once the inner is left.
            left = self.screen(scene, args, join(base, i_open, i_leave))[2]
            nested = self.screen(scene, args, join(base, i_open, i_leave, NEXT))[2]
            if not nested.startswith(left) or marks(o_mark, nested[len(left):]) == 0:
                return False
        return True

    def pair(self, road, scene, args, prefix, outer, inner):
        """The inner opened and left, then the next key; compared with the
        next key alone. The next key is NEXT, or over a state the key of
        STATE_NEXT that shows what the state keeps."""
        after = NEXT if outer else STATE_NEXT.get(road.split(" in ", 1)[1], NEXT)
        if not self.reached(scene, args, prefix, outer, inner):
            with self.lock:
                self.unreached += 1
            return
        base = join(prefix, INNERS[outer][0]) if outer else prefix
        plain = self.screen(scene, args, join(base, after))
        nested = self.screen(scene, args, join(base, INNERS[inner][0], INNERS[inner][1], after))
        bad = nested[0] != plain[0] or not same_work_area(nested[1], plain[1], through_test_menu(inner))
        kept = [c for c in state_changes(plain[5], nested[5]) if (scene, c) not in MAY_CHANGE]
        known = [c for c in kept if (INNERS[inner][0].split()[0], c) in KNOWN_SETTINGS]
        kept = [c for c in kept if c not in known]
        with self.lock:
            self.roads += 1
            if LIST:
                print("road %s" % road)
            if road in KNOWN:
                print("KNOWN %s: %s" % (road, KNOWN[road]) if bad else "FAIL %s: passes, take it out of KNOWN" % road)
                self.faults += 0 if bad else 1
            elif bad:
                self.faults += 1
                print("FAIL %s: after %s the next key %s shows another screen" % (road, inner, after))
            for c in known:
                print("KNOWN %s: %s: %s" % (road, c, KNOWN_SETTINGS[(INNERS[inner][0].split()[0], c)]))
            if kept:
                self.faults += 1
                print("FAIL %s: after %s and the next key %s the stored settings differ: %s" %
                      (road, inner, after, ", ".join(kept)))


def outer_states():
    """(state, scene, arguments, keys) of every screen keys reach in a scene."""
    states = []
    for name in show.scene_names(PROBE):
        if name in show.LEFT_OUT or name in NOT_OUTER:
            continue
        args, _, walk = (show.SCENES.get(name, ([], ["EXIT"])) + (show.WALK,))[:3]
        states.append(("scene " + name, name, args, walk))
    return states + MORE_STATES


def through_test_menu(name):
    return INNERS[name][0].split()[0] == "TEST"


def units():
    """(state, scene, arguments, keys, outer) of every outer screen: a
    scene's state, or a shared screen opened in it."""
    out = []
    for state, name, args, keys in outer_states():
        out.append((state, name, args, keys, None))
        for outer in MATRIX_OUTERS if state in FULL_MATRIX else OUTERS:
            out.append((state, name, args, keys, outer))
    return out


def tasks_of(state, name, args, keys, outer):
    tasks = []
    for inner in INNERS:
        if outer is None:
            tasks.append(("%s in %s" % (inner, state), name, args, keys, None, inner))
            continue
        if outer == inner and inner in NOT_OVER_ITSELF:
            continue
        # The test menu's screens over each other once, in the full states.
        if state not in FULL_MATRIX and through_test_menu(inner) and through_test_menu(outer):
            continue
        tasks.append(("%s in %s in %s" % (inner, outer, state), name, args, keys, outer, inner))
    return tasks


def main():
    outers = units()
    if WHICH != "all":
        k, n = (int(v) for v in WHICH.split("/"))
        outers = [u for i, u in enumerate(outers) if i % n == k - 1]
    work = tempfile.mkdtemp(prefix="orv_sweep_nest_")
    try:
        s = Nest(work)
        if not s.image:
            return summary("nest", 0, 1)
        tasks = [t for u in outers for t in tasks_of(*u)]
        # The sample is cut before anything starts: a job handed to the pool
        # runs whether or not its result is read.
        if SAMPLE is not None:
            tasks = tasks[:SAMPLE]
        with ThreadPoolExecutor(max_workers=4) as pool:
            for j in [pool.submit(s.pair, *t) for t in tasks]:
                j.result()
        for name, why in NOT_REACHED.items():
            print("not reached: %s (%s)" % (name, why))
        print("outers: %s" % ", ".join(join(u[4] and u[4] + " in", u[0]) for u in outers))
        print("pairs not reachable by keys: %d" % s.unreached)
        return summary("nest", s.roads, s.faults)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
