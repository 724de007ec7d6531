#!/usr/bin/env python3
"""A call inside a call gives the outer back: every shared screen that keys
open (the test menu and its screens, CATALOG, SETUP, V-Window) is opened
and left over every screen `orvantis-probe scene` runs, and over each other
shared screen; the outer's next key (DOWN) then leaves the screen exactly
as it does when the inner was never called.

A pair is a road when the outer screen still runs after its walk and the
next key (a scene that returned waits only in its own idle loop) and the
inner's keys reach the inner there (its title is drawn); other pairs are
not reachable by keys and are left out by themselves. The outers come from the scene list of `orvantis-probe help
scene` and the same table as the showing sweep, so a new scene joins.

usage: check_sweep_nest.py ORVANTIS-PROBE INNER|all [--sample]
"""
import os
import shutil
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from sweep_common import make_image, make_storage, run, summary  # noqa: E402
from orvcheck import png_rgb_rows  # noqa: E402
import check_sweep_show as show  # noqa: E402

PROBE, WHICH = sys.argv[1], sys.argv[2]
SAMPLE = 6 if "--sample" in sys.argv[3:] else None

# Shared screen: (keys that open it, keys that leave it, a text its screen draws).
INNERS = {
    "testmenu": ("TEST", "EXIT", "----- TEST MODE -----"),
    "varmgr": ("TEST 1", "EXIT EXIT", "----- TEST MODE -----"),
    "catalog": ("SHIFT 4", "EXIT", '"Catalog"'),
    "setup": ("SHIFT MENU", "EXIT", '"Angle"'),
    "vwindow": ("SHIFT F3", "EXIT", '"Xmin'),
}
NEXT = "DOWN"

# Roads that fail and are not mended yet: road -> the reason. Each is
# walked and printed as KNOWN; a known road that passes is a fault (take it out).
KNOWN = {
    "catalog in vwindow in scene equation": "after CATALOG over V-Window the next key gives another screen; "
    "orvantis-probe scene equation --shot s.png --keys 'SHIFT F3 SHIFT 4 EXIT DOWN' against 'SHIFT F3 DOWN'",
    "catalog in catalog in scene statform": "after CATALOG over CATALOG the next key gives another screen; "
    "orvantis-probe scene statform --code 61 --kinds 1 --shot s.png --keys 'UP DOWN DOWN UP SHIFT 4 SHIFT 4 EXIT "
    "DOWN' against 'UP DOWN DOWN UP SHIFT 4 DOWN'",
}

# Shared screens that keys open over themselves too (the others' second
# call is their own key's plain meaning there).
OVER_ITSELF = {"catalog"}

# Scenes that are no outer screen for keys, with the reason.
NOT_OUTER = {
    "popup": "runs calls and returns: its keys reach only the scene's idle wait",
    "statplot": "draws and returns: its keys reach only the scene's idle wait",
    "sgraph": "a command run to its end: its keys reach only the scene's idle wait",
    "statgraph": "a command run to its end: its keys reach only the scene's idle wait",
    "pplot": "draws and returns: its keys reach only the scene's idle wait",
    "msgtest": "a message box closed by the walk: its keys reach only the scene's idle wait",
    "geomsg-box": "a message box closed by the walk: its keys reach only the scene's idle wait",
    "funclist": "every key but UP, DOWN, DEL and EXIT opens the line editor: no shared screen is called over the list",
}


def work_area(shot):
    """The screen below the status bar (rows 24 on): a scene draws no status
    bar of its own, so its line is left to the screens that draw one."""
    if not os.path.exists(shot):
        return ()
    return tuple(tuple(row) for row in png_rgb_rows(shot)[24:])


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
        self.plains = {}

    def screen(self, scene, args, keys):
        """(exit status, shot bytes, trace text) of the scene after KEYS."""
        with self.lock:
            self.count += 1
            n = self.count
        d = os.path.join(self.work, "run%d" % n)
        shutil.copytree(self.docs0, d)
        shot, trace, image = os.path.join(d, "s.png"), os.path.join(d, "t"), os.path.join(d, "i")
        r = run([PROBE, "scene", scene] + args + ["--load", self.image, "--image", image, "--documents", d,
                                                  "--clock", "virtual", "--timeout", "5", "--shot", shot, "--trace",
                                                  trace, "--keys", keys])
        got = (r.returncode, work_area(shot),
               open(trace, encoding="utf-8").read() if os.path.exists(trace) else "", os.path.exists(image))
        shutil.rmtree(d, ignore_errors=True)
        return got

    def plain(self, scene, args, prefix, after=NEXT):
        key = (scene, tuple(args), prefix, after)
        with self.lock:
            if key not in self.plains:
                self.plains[key] = threading.Event(), []
                mine = True
            else:
                mine = False
            done, got = self.plains[key]
        if mine:
            try:
                got.append(self.screen(scene, args, (prefix + " " + after).strip()))
            finally:
                done.set()
        done.wait()
        return got[0]

    def pair(self, road, scene, args, prefix, inner):
        """The inner opened and left after PREFIX, then NEXT; compared with NEXT alone."""
        open_keys, leave, title = INNERS[inner]
        plain = self.plain(scene, args, prefix)
        if self.plain(scene, args, prefix, "")[3]:
            # The image is written when the screen returns: after PREFIX only
            # the scene's own idle wait is left, no outer screen.
            with self.lock:
                self.unreached += 1
            return
        nested = self.screen(scene, args, " ".join(k for k in (prefix, open_keys, leave, NEXT) if k))
        with self.lock:
            # The title drawn only in the nested run: the keys reached the inner.
            if nested[2].count(title) <= plain[2].count(title):
                self.unreached += 1
                return
            self.roads += 1
            bad = nested[0] != plain[0] or nested[1] != plain[1]
            if road in KNOWN:
                print("KNOWN %s: %s" % (road, KNOWN[road]) if bad else "FAIL %s: passes, take it out of KNOWN" % road)
                self.faults += 0 if bad else 1
            elif bad:
                self.faults += 1
                print("FAIL %s: after %s the next key %s shows another screen" % (road, inner, NEXT))


def main():
    work = tempfile.mkdtemp(prefix="orv_sweep_nest_")
    try:
        s = Nest(work)
        if not s.image:
            return summary("nest", 0, 1)
        inners = list(INNERS) if WHICH == "all" else [WHICH]
        outers = []
        for name in show.scene_names(PROBE):
            if name in show.LEFT_OUT or name in NOT_OUTER:
                continue
            args, _, walk = (show.SCENES.get(name, ([], ["EXIT"])) + (show.WALK,))[:3]
            outers.append(("scene " + name, name, args, walk))
        tasks = []
        for inner in inners:
            for road, name, args, walk in outers:
                tasks.append(("%s in %s" % (inner, road), name, args, walk, inner))
                # The inner over each other shared screen, opened in this scene.
                for outer in INNERS:
                    if outer != inner or inner in OVER_ITSELF:
                        o_open = INNERS[outer][0]
                        tasks.append(("%s in %s in %s" % (inner, outer, road), name, args, walk + " " + o_open, inner))
        # The sample is cut before anything starts: a job handed to the pool
        # runs whether or not its result is read.
        if SAMPLE is not None:
            tasks = tasks[:SAMPLE]
        with ThreadPoolExecutor(max_workers=4) as pool:
            for j in [pool.submit(s.pair, *t) for t in tasks]:
                j.result()
        print("pairs not reachable by keys: %d" % s.unreached)
        return summary("nest", s.roads, s.faults)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
