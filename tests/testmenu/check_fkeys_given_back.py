#!/usr/bin/env python3
"""The application's function keys after the test screens that reset them,
from outside: for each such entry of the `--- TEST ---` menu and for a
last-message run, the screen when the test menu is left and after one of
the application's keys (the Python shell's F6 opens Character Select, the
statistical graph's F1 its CALC menu), each equal pixel for pixel to the
same keys with the test menu opened and left at once. The editors' bars
after GB Code likewise.

usage: check_fkeys_given_back.py ORVANTIS_HEADLESS ORVANTIS_PROBE GROUP
GROUP shell1, shell2, sgraph1, sgraph2 (the first three entries, the others)
or editors: groups, so each stays well inside the time of one check
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402

HEADLESS, PROBE, GROUP = sys.argv[1], sys.argv[2], sys.argv[3]
WORK = tempfile.mkdtemp(prefix="orv-fkeys-")
SHELL = "MENU FD F4"
SGRAPH = ["sgraph", "5", "--list", "1=1999.5,2004.25,2011,2017.75", "--list", "2=1.5E6,2.25E6,3E6,1E6"]
shots = 0


def exits(n):
    return " ".join(["EXIT"] * n)


def shot(keys, scene=None):
    """The screen's rows after the keys, in orvantis-headless or in a probe scene."""
    global shots
    shots += 1
    d = os.path.join(WORK, str(shots))
    os.makedirs(d)
    png = os.path.join(d, "s.png")
    common = ["--documents", d, "--clock", "virtual", "--timeout", "60", "--keys", keys, "--shot", png]
    args = [PROBE, "scene"] + scene + common if scene else [HEADLESS] + common
    r = run(args, timeout=120, env=dict(os.environ, ORVANTIS_DOCUMENTS=d))
    check(r.returncode == 0 and os.path.exists(png), "%r exits 0 (%d)" % (keys, r.returncode))
    return png_rgb_rows(png) if os.path.exists(png) else []


def off(a, b):
    return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb) if pa != pb) + abs(len(a) - len(b)) * 384


def run_waits(run_name):
    """How many keys the last-message run waits for."""
    d = os.path.join(WORK, "waits-" + run_name)
    os.makedirs(d)
    r = run([PROBE, "scene", "msgtest", "--run", run_name, "--auto-exit", "1", "--clock", "virtual", "--documents", d],
            env=dict(os.environ, ORVANTIS_DOCUMENTS=d))
    return sum(int(w) for w in re.findall(r"waits=(\d+)", r.stdout.decode("utf-8")))


def resetting_entries(language):
    """The entries of `--- TEST ---` that reset the function keys, each with
    the keys that lead back out of the test menu: the screen's own keys, then
    EXIT from `--- TEST ---` and from the test menu. The last-message run is
    that of the application's language, which the run leaves current."""
    key, name = {"English": (1, "en"), "French": (4, "fr")}[language]
    waits = run_waits(name)
    check(waits >= 6, "the %s run waits %d times" % (language, waits))
    return [
        ("Mini Chara Code", "2 2 " + exits(16)),
        ("MiniMini Chara", "2 3 " + exits(16)),
        ("Font Comparison", "2 7 " + exits(3)),
        ("GB Code", "2 8 " + exits(3)),
        ("SJIS Code", "2 9 " + exits(3)),
        # The run, then EXIT from the language list and the Message TEST menu.
        ("the %s last-message run" % language, "2 4 5 %d %s" % (key, exits(waits + 4))),
    ]


def against(what, keys, reference, scene=None):
    n = off(shot(keys, scene), reference)
    check(n == 0, "%s: %d pixels off" % (what, n))


def shell(part):
    bar = shot(SHELL + " TEST EXIT")
    char_select = shot(SHELL + " TEST EXIT F6")
    # The simulator starts in French.
    for what, keys in resetting_entries("French")[part]:
        against(what + " over the shell", "%s TEST %s" % (SHELL, keys), bar)
        against(what + " over the shell, then F6", "%s TEST %s F6" % (SHELL, keys), char_select)
    if part.start == 0:
        language = ["language", "5"]
        against("GB Code over the shell in language 5", SHELL + " TEST 2 8 " + exits(3),
                shot(SHELL + " TEST EXIT", language), language)


def sgraph(part):
    bar = shot("TEST EXIT", SGRAPH)
    calc = shot("TEST EXIT F1", SGRAPH)
    for what, keys in resetting_entries("English")[part]:
        against(what + " over the graph", "TEST " + keys, bar, SGRAPH)
        against(what + " over the graph, then F1", "TEST %s F1" % keys, calc, SGRAPH)


def editors():
    for scene in (["ledit"], ["notes"], ["equation"]):
        against("GB Code over %s" % scene[0], "TEST 2 8 " + exits(30), shot("TEST " + exits(30), scene), scene)


try:
    halves = {"1": slice(0, 3), "2": slice(3, None)}
    if GROUP == "editors":
        editors()
    else:
        {"shell": shell, "sgraph": sgraph}[GROUP[:-1]](halves[GROUP[-1]])
finally:
    shutil.rmtree(WORK, ignore_errors=True)
sys.exit(1 if failures else 0)
