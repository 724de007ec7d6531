#!/usr/bin/env python3
"""A call inside a call gives the outer back: every shared screen that keys
open (nest_screens reads them from the code's lists: the key reader's
hooks, the test menu's and font menu's entries, with table lines for the
rest) is opened and left over every screen `orvantis-probe scene` runs
(and over the boxes and forms its keys reach), and over each other shared
screen moved first by a key that changes its cursor, page or value. Then
the outer's next key (DOWN) leaves the screen exactly as it does when the
inner was never called, and so does leaving the outer (its screen and the
screen under it); in both the stored settings (main memory item by item
and the SETUP record, as the keys leave them) are as in that run.

A pair is a road when keys reach it: the scene still runs after its walk
(a scene that returned waits only in its own idle loop), the outer shared
screen's keys draw it, the inner's keys draw the inner there, and after the
inner is left the next key is the outer's (it draws the outer again). Other
pairs are counted as not reachable by keys. The scenes come from the scene
list of `orvantis-probe help scene` and the showing sweep's table, so a new
scene joins.

usage: check_sweep_nest.py ORVANTIS-PROBE K/N|all [--sample] [--list]
(K/N: the K-th of N parts of the outer screens, dealt to hold about as
many pairs each; --sample: one road over each outer screen of the part,
the inners dealt in turn over all the outers so that each is opened, and
each shared screen dealt to one part that opens it over itself, for the
sanitized tree's slower starts; --list: print each road walked)
"""
import functools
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
from nest_screens import PIXELS, SCREENS as LINES, shared_screens  # noqa: E402
from orvcheck import png_rgb_rows, pngfile  # noqa: E402
import check_sweep_show as show  # noqa: E402

PROBE, WHICH = sys.argv[1], sys.argv[2]
SAMPLE = "--sample" in sys.argv[3:]
SAMPLE_TRIES = 4
LIST = "--list" in sys.argv[3:]

# The shared screens: read from the code's lists by nest_screens, with
# what the sweep knows of each (its SCREENS table).
SCREENS, SCREEN_FAULTS = shared_screens()
INNERS = {sc.name: sc for sc in SCREENS}
NEXT = "DOWN"

# The shared screens each inner is also opened over, in every outer state;
# in the states of FULL_MATRIX every one that draws itself again on NEXT,
# and each screen of the code's lists that SCREENS does not name (a new one
# joins as an outer there by itself).
OUTERS = ["testmenu", "varmgr", "catalog", "setup", "vwindow"]
MATRIX_OUTERS = ["testmenu", "varmgr", "fontmenu", "charsel", "catalog", "helpqr", "setup", "vwindow"]
# One screen run as system code and one run as an application: shared
# screens keep what they cover differently over the two.
FULL_MATRIX = {"scene ledit", "scene equation table"}

# Inners the sample opens in another state than the full states' own
# screens, where keys reach them: inner -> state.
SAMPLE_STATE = {
    "setup-prompt": "scene medit list",  # the one state whose SETUP list its keys reach
}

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

# What may differ in the stored settings after an inner opened by a key
# combination: (first key of its opening, item) -> the reason.
MAY_CHANGE_BY_KEY = {
    ("SHIFT", "SETUP 20"): "the SHIFT that opens the screen ends an ALPHA lock of the screen below by itself, "
    "before the screen opens",
    ("TEST", "main/13"): show.GATE,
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
    "setup": "SHIFT MENU inside SETUP opens no second SETUP screen over it: no pair in any state reached one",
    "vwindow": "SHIFT F3 inside the V-Window opens no second V-Window over it: no pair in any state reached one",
    "pict_capture_screen": "its opening keys inside it open no second one over it: no pair in any state reached one",
}

# Scenes that are no outer screen for keys, with the reason.
NOT_OUTER = {
    "popup": "runs calls and returns: its keys reach only the scene's idle wait",
    "statplot": "draws and returns: its keys reach only the scene's idle wait",
    "sgraph": "a command run to its end: its keys reach only the scene's idle wait",
    "statgraph": "a command run to its end: its keys reach only the scene's idle wait",
    "pplot": "draws and returns: its keys reach only the scene's idle wait",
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
# (KNOWN_SETTINGS). The function-key lock is compared through STATE_NEXT,
# the function-key bar given back by leaving the outer.

# The work area: a scene draws no status bar of its own, so its line is
# left to the screens that draw one.
WORK_AREA = 24


# The test menu keeps the screen below in 3-bit colour codes (the top bit
# of red, green and blue) and gives those back: where the outer's next key
# does not draw a tinted spot again, the screen differs from the run
# without the test menu in nothing 3-bit codes hold. Each such road is
# printed as KNOWN with this reason; any other difference is a fault.
TINTS = "the test menu keeps the screen below in 3-bit colour codes and gives those back (tints only)"


@functools.lru_cache(maxsize=64)
def pixels(shot, first):
    """The pixel rows of a shot from FIRST on, () without one (a screen
    without the inner is compared with many)."""
    if not os.path.exists(shot):
        return ()
    return tuple(tuple(row) for row in png_rgb_rows(shot)[first:])


def same_rows(shot, other, first):
    """Whether two shots hold the same rows from FIRST on, told without
    unfiltering the most of them: the probe's encoder picks each row's
    filter from that row and the one above, so from FIRST on equal rows
    are equal filtered bytes after row FIRST (and other filtered bytes are
    other rows)."""
    width, _, n, a = pngfile.decode_raw(shot)
    b = pngfile.decode_raw(other)[3]
    stride = 1 + width * n
    if a[(first + 1) * stride:] != b[(first + 1) * stride:]:
        return False
    return pngfile.decode(shot, first + 1)[3][first] == pngfile.decode(other, first + 1)[3][first]


def compare_screens(shot, other, first, tinted):
    """None when two shots show the same rows from FIRST on; "tints" when
    they differ only in what 3-bit codes do not hold and TINTED (the test
    menu gave the screen back in one of the runs); otherwise "differs"."""
    if not os.path.exists(shot) or not os.path.exists(other):
        return None if os.path.exists(shot) == os.path.exists(other) else "differs"
    if open(shot, "rb").read() == open(other, "rb").read() or same_rows(shot, other, first):
        return None
    if not tinted:
        return "differs"
    a, b = pixels(shot, first), pixels(other, first)
    if a == b:
        return None
    return "tints" if colour_codes(a) == colour_codes(b) else "differs"


def colour_codes(area):
    """The work area as the 3-bit codes of its pixels (the top bit of red,
    green and blue)."""
    return tuple(tuple((r >> 7) * 4 + (g >> 7) * 2 + (b >> 7) for r, g, b in row) for row in area)


def drawn(before, after):
    """The trace lines AFTER drew beyond BEFORE (None when AFTER does not
    continue BEFORE)."""
    return after[len(before):].splitlines() if after.startswith(before) else None


def join(*keys):
    return " ".join(k for k in keys if k)


class Nest:
    def __init__(self, work):
        self.work = work
        self.roads = 0
        self.faults = 0
        self.known = 0
        self.unreached = 0
        self.lock = threading.Lock()
        self.image = make_image(PROBE, work)
        self.docs0 = os.path.join(work, "storage")
        make_storage(self.docs0)
        self.count = 0
        self.runs = {}
        self.still = set()
        self.walked = set()
        self.walked_self = set()

    def screen(self, scene, args, keys):
        """(exit status, shot, trace text, image written, output, state) of
        the scene after KEYS; each run once."""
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
               open(state, "rb").read() if os.path.exists(state) else b"",
               r.returncode < 0 or b"Sanitizer" in r.stderr)
        shutil.rmtree(d, ignore_errors=True)
        return got

    def returned(self, scene, args, keys):
        """Whether the scene's screen returned after KEYS (only the scene's
        own idle wait is left, no outer screen): it printed what it prints
        on returning, or wrote the image it writes only then (the editors
        write it at every wait with no key left, from the start)."""
        start, after = self.screen(scene, args, ""), self.screen(scene, args, keys)
        return after[4] != start[4] or (after[3] and not start[3])

    def mark(self, scene, args, before, name):
        """The pattern by which the screen NAME, opened after BEFORE, is
        known in a trace: its line of SCREENS, or the first line its opening
        draws that the screen below never drew (over itself, the last line
        it draws); None when the opening draws nothing."""
        sc = INNERS[name]
        if sc.mark == PIXELS:
            # The pixels its last opening key changes (over itself the
            # screen below shows the same pixels).
            keys = join(before, sc.open).split()
            was, now = self.screen(scene, args, " ".join(keys[:-1]))[1], self.screen(scene, args, " ".join(keys))[1]
            return PIXELS if compare_screens(was, now, 0, False) else None
        was, now = self.screen(scene, args, before)[2], self.screen(scene, args, join(before, sc.open))[2]
        if sc.mark:
            return sc.mark if marks(sc.mark, now) > marks(sc.mark, was) else None
        lines = [line for line in drawn(was, now) or [] if line.strip()]
        new = [line for line in lines if line not in set(was.splitlines())]
        if new or lines:
            return re.escape(new[0] if new else lines[-1])
        return None

    def move(self, scene, args, prefix, outer):
        """The keys that move OUTER (opened after PREFIX) before an inner
        opens: its line's keys, which must change the screen (a fault
        otherwise), or DOWN where that changes it."""
        sc = INNERS[outer]
        opened = join(prefix, sc.open)
        keys = sc.move if sc.move is not None else NEXT
        if not keys:
            return ""
        moved = self.screen(scene, args, join(opened, keys))[1]
        if compare_screens(self.screen(scene, args, opened)[1], moved, WORK_AREA, False) is None:
            if sc.move is None:
                return ""
            with self.lock:
                if (scene, prefix, outer) not in self.still:
                    self.still.add((scene, prefix, outer))
                    self.faults += 1
                    print("FAIL %s over scene %s: its move keys %s change nothing on the screen" % (outer, scene, keys))
        return keys

    def reached(self, scene, args, prefix, outer, inner, after):
        """(the keys before INNER opens, its mark), or None when keys do not
        reach INNER over OUTER (None for the scene's own screen) after
        PREFIX: the run with the inner and the next key AFTER shows the
        inner drawn, and over a shared screen the next key draws the outer
        again (the outer still takes it once the inner is left)."""
        if self.returned(scene, args, prefix):
            return None
        base = prefix
        if outer:
            o_mark = self.mark(scene, args, prefix, outer)
            if not o_mark:
                return None
            base = join(prefix, INNERS[outer].open, self.move(scene, args, prefix, outer))
        sc = INNERS[inner]
        i_mark = sc.mark if sc.mark not in (None, PIXELS) else self.mark(scene, args, base, inner)
        if not i_mark:
            return None
        if self.crashed(scene, args, join(base, sc.open, sc.leave, after)):
            return base, i_mark  # opened, and the probe dies on leaving it: a road, and its fault
        nested = self.screen(scene, args, join(base, sc.open, sc.leave, after))[2]
        if i_mark != PIXELS and marks(i_mark, nested) <= marks(i_mark, self.screen(scene, args, base)[2]):
            return None
        if outer and o_mark == PIXELS:
            # Drawn by no text: its pixels are back once the inner is left,
            # and stay on the next key without the inner.
            shown = self.screen(scene, args, base)[1]
            left = self.screen(scene, args, join(base, sc.open, sc.leave))[1]
            if (compare_screens(left, shown, 0, through_test_menu(inner)) == "differs"
                    or compare_screens(self.screen(scene, args, join(base, after))[1], shown, 0, False)):
                return None
        elif outer:
            left = self.screen(scene, args, join(base, sc.open, sc.leave))[2]
            if not nested.startswith(left) or marks(o_mark, nested[len(left):]) == 0:
                return None
        return base, i_mark

    def crashed(self, scene, args, keys):
        """Whether the probe dies after KEYS (a signal or a sanitizer's
        report)."""
        return self.screen(scene, args, keys)[6]

    def left(self, scene, args, base, inner, i_mark, after):
        """Whether INNER's leave keys leave it: the next key draws nothing of
        it (asked of a screen whose keys no line of SCREENS gives, over the
        scene's own screen; over a shared screen the outer must take that
        key to make a road)."""
        sc = INNERS[inner]
        left = self.screen(scene, args, join(base, sc.open, sc.leave))[2]
        nested = self.screen(scene, args, join(base, sc.open, sc.leave, after))[2]
        return nested.startswith(left) and marks(i_mark, nested[len(left):]) == 0

    def pair(self, road, scene, args, prefix, outer, inner, leave):
        """The inner opened and left, then the outer's next key, and then
        the outer left: each compared with the same keys without the inner.
        The next key is NEXT, or over a state the key of STATE_NEXT that
        shows what the state keeps; LEAVE leaves the outer."""
        state = road.split(" in ", 1)[1]
        after = NEXT if outer else STATE_NEXT.get(state, NEXT)
        found = self.reached(scene, args, prefix, outer, inner, after)
        if found is None:
            with self.lock:
                self.unreached += 1
            return False
        base, i_mark = found
        sc = INNERS[inner]
        if inner not in LINES and not outer and not self.left(scene, args, base, inner, i_mark, after):
            with self.lock:
                self.roads += 1
                self.faults += 1
                print("FAIL %s: the keys %s do not leave %s (%s): give it a line in SCREENS with the keys that do" %
                      (road, sc.leave, inner, sc.source))
            return True
        tinted = through_test_menu(inner)
        seen = []
        for what, rest, rows in (("the next key %s" % after, after, WORK_AREA),
                                 ("leaving %s by %s" % (outer or state, leave), leave, WORK_AREA)):
            plain = self.screen(scene, args, join(base, rest))
            nested = self.screen(scene, args, join(base, sc.open, sc.leave, rest))
            shown = "differs" if nested[0] != plain[0] or printed(nested) != printed(plain) else None
            shown = shown or compare_screens(nested[1], plain[1], rows, tinted)
            kept = [c for c in state_changes(plain[5], nested[5])
                    if (scene, c) not in MAY_CHANGE and (sc.open.split()[0], c) not in MAY_CHANGE_BY_KEY]
            seen.append((what, shown, kept))
        with self.lock:
            self.report(road, inner, seen)
            if outer == inner:
                self.walked_self.add(inner)
        return True

    def sample(self, unit, tasks):
        """One road over a unit's outer, when keys open it: its pairs in
        turn from the one given, until one is a road (SAMPLE_TRIES at most:
        the sanitized tree's runs are slow)."""
        _, scene, args, keys, _, outer = unit
        if self.returned(scene, args, keys) or (outer and not self.mark(scene, args, keys, outer)):
            with self.lock:
                self.unreached += len(tasks)
            return
        self.first_road(tasks[:SAMPLE_TRIES])

    def first_road(self, tasks):
        for t in tasks:
            if self.pair(*t):
                return

    def report(self, road, inner, found):
        """Prints a road's outcome: FAIL for each difference, KNOWN for the
        test menu's tints, a road of KNOWN and a known setting."""
        self.roads += 1
        self.walked.add(inner)
        if LIST:
            print("road %s" % road)
        bad = [(what, shown) for what, shown, _ in found if shown == "differs"]
        if road in KNOWN:
            print("KNOWN %s: %s" % (road, KNOWN[road]) if bad else "FAIL %s: passes, take it out of KNOWN" % road)
            self.faults += 0 if bad else 1
        else:
            for what, _ in bad:
                self.faults += 1
                print("FAIL %s: after %s, %s shows another screen" % (road, inner, what))
            tints = [what for what, shown, _ in found if shown == "tints"]
            if tints and not bad:
                self.known += 1
                print("KNOWN %s: after %s, %s: %s" % (road, inner, " and ".join(tints), TINTS))
        opening = INNERS[inner].open.split()[0]
        for what, _, kept in found:
            known = [c for c in kept if (opening, c) in KNOWN_SETTINGS]
            for c in known:
                print("KNOWN %s: %s: %s" % (road, c, KNOWN_SETTINGS[(opening, c)]))
            kept = [c for c in kept if c not in known]
            if kept:
                self.faults += 1
                print("FAIL %s: after %s and %s the stored settings differ: %s" % (road, inner, what,
                                                                                   ", ".join(kept)))


def printed(run):
    """What a scene printed, less the count of key waits (the inner's keys
    are waits of their own)."""
    return re.sub(rb"waits=\d+", b"", run[4])


def marks(pattern, trace):
    return len(re.findall(pattern, trace))


def outer_states():
    """(state, scene, arguments, keys, leave) of every screen keys reach in
    a scene."""
    states = []
    for name in show.scene_names(PROBE):
        if name in show.LEFT_OUT or name in NOT_OUTER:
            continue
        args, leaves, walk = (show.SCENES.get(name, ([], ["EXIT"])) + (show.WALK,))[:3]
        states.append(("scene " + name, name, args, walk, leaves[0]))
    return states + [s + ("EXIT",) for s in MORE_STATES]


def through_test_menu(name):
    return INNERS[name].open.split()[0] == "TEST"


def units():
    """(state, scene, arguments, keys, leave, outer) of every outer screen:
    a scene's state, or a shared screen opened in it. A shared screen the
    tables do not name is an outer in the full states."""
    joined = [sc.name for sc in SCREENS if sc.everywhere and sc.name not in LINES]
    out = []
    for state, name, args, keys, leave in outer_states():
        out.append((state, name, args, keys, leave, None))
        for outer in MATRIX_OUTERS + joined if state in FULL_MATRIX else OUTERS:
            out.append((state, name, args, keys, INNERS[outer].leave, outer))
    return out


def tasks_of(state, name, args, keys, leave, outer):
    tasks = []
    for inner, sc in INNERS.items():
        if not sc.everywhere and (state not in FULL_MATRIX or outer):
            continue
        if outer is None:
            tasks.append(("%s in %s" % (inner, state), name, args, keys, None, inner, leave))
            continue
        if outer == inner and inner in NOT_OVER_ITSELF:
            continue
        # The test menu's screens over each other once, in the full states.
        if state not in FULL_MATRIX and through_test_menu(inner) and through_test_menu(outer):
            continue
        tasks.append(("%s in %s in %s" % (inner, outer, state), name, args, keys, outer, inner, leave))
    return tasks


def deal(outers, n):
    """The outer screens in N parts of about as many pairs: the largest
    first, each into the part with the fewest so far (a unit stays whole:
    its runs without an inner serve all its pairs)."""
    parts, loads = [[] for _ in range(n)], [0] * n
    sizes = [len(tasks_of(*u)) for u in outers]
    for i in sorted(range(len(outers)), key=lambda i: -sizes[i]):
        j = loads.index(min(loads))
        parts[j].append(i)
        loads[j] += sizes[i]
    return [[outers[i] for i in sorted(p)] for p in parts]


def sampled(outers):
    """(unit, pairs to try in turn for a road) for each unit of OUTERS that
    has pairs, the pairs turned to start at the unit's place among all
    units, so that the parts start on different inners."""
    everyone = [(u, tasks_of(*u)) for u in units()]
    return [(u, tasks[i % len(tasks):] + tasks[:i % len(tasks)]) for i, (u, tasks) in enumerate(everyone)
            if tasks and u in outers]


def assigned(parts, k):
    """{inner: its pairs in part K} for the inners the sample of part K
    must open: each inner is dealt in turn to one of the parts that hold a
    pair of it in a full state (an application's screen, where every
    shared screen opens), and its pairs there tried first."""
    out = {}
    for n, inner in enumerate(INNERS):
        states = [SAMPLE_STATE[inner]] if inner in SAMPLE_STATE else FULL_MATRIX
        held = [[t for u in part for t in tasks_of(*u) if t[5] == inner] for part in parts]
        held = [sorted(t, key=lambda t: t[0].split(" in ", 1)[1] not in states) for t in held]
        holders = [j for j, t in enumerate(held) if any(r[0].split(" in ", 1)[1] in states for r in t)]
        holders = holders or [j for j, t in enumerate(held) if t]
        if holders and holders[n % len(holders)] == k:
            out[inner] = held[k]
    return out


def assigned_self(parts, k):
    """{screen: its pairs over itself in part K} for the screens the sample
    of part K must open over themselves: each screen with such a pair is
    dealt in turn to one of the parts that hold one, those in a full state
    tried first."""
    out = {}
    for n, inner in enumerate(INNERS):
        held = [[t for u in part for t in tasks_of(*u) if t[4] == inner == t[5]] for part in parts]
        held = [sorted(t, key=lambda t: t[0].split(" in ", 2)[2] not in FULL_MATRIX) for t in held]
        holders = [j for j, t in enumerate(held) if t]
        if holders and holders[n % len(holders)] == k:
            out[inner] = held[k]
    return out


def main():
    for fault in SCREEN_FAULTS:
        print("FAIL shared screens: %s" % fault)
    parts, k = [units()], 0
    if WHICH != "all":
        k, n = (int(v) for v in WHICH.split("/"))
        parts, k = deal(parts[0], n), k - 1
    outers = parts[k]
    work = tempfile.mkdtemp(prefix="orv_sweep_nest_")
    try:
        s = Nest(work)
        if not s.image:
            return summary("nest", 0, 1)
        with ThreadPoolExecutor(max_workers=4) as pool:
            if not SAMPLE:
                jobs = [pool.submit(s.pair, *t) for u in outers for t in tasks_of(*u)]
            else:
                jobs = [pool.submit(s.sample, u, tasks) for u, tasks in sampled(outers)]
            for j in jobs:
                j.result()
            if SAMPLE:
                # Each inner opened in one part's sample at least.
                missing = {i: t for i, t in assigned(parts, k).items() if i not in s.walked}
                for j in [pool.submit(s.first_road, t) for t in missing.values()]:
                    j.result()
                for inner in missing:
                    if inner not in s.walked:
                        s.faults += 1
                        print("FAIL sample: %s opens on no road of this part" % inner)
                # Each shared screen over itself once in one part's sample.
                selves = {i: t for i, t in assigned_self(parts, k).items() if i not in s.walked_self}
                for j in [pool.submit(s.first_road, t) for t in selves.values()]:
                    j.result()
                for inner in selves:
                    if inner not in s.walked_self:
                        s.faults += 1
                        print("FAIL sample: %s opens over itself on no road of this part" % inner)
        for name, why in NOT_REACHED.items():
            print("not reached: %s (%s)" % (name, why))
        for sc in SCREENS:
            print("shared screen %s: %s, opened by %s%s" % (sc.name, sc.source, sc.open,
                                                           "" if sc.everywhere else " (in the full states)"))
        print("outers: %s" % ", ".join(join(u[5] and u[5] + " in", u[0]) for u in outers))
        print("pairs not reachable by keys: %d" % s.unreached)
        print("roads KNOWN for the test menu's tints: %d" % s.known)
        if s.roads == 0:
            # A part that walks nothing hides every fault of its outers.
            print("FAIL part %s: no road walked" % WHICH)
        return summary("nest", s.roads, s.faults + len(SCREEN_FAULTS) + (s.roads == 0))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
