#!/usr/bin/env python3
"""The test menu from outside: the menu over the main menu and the
examination mode, the screen given back (the main menu drawn anew), the
ALPHA-lock gate from a work file, the SETUP dump, a storage pattern and the
rename chain.

usage: check_testmenu.py ORVANTIS_HEADLESS ORVANTIS_PROBE screens|gate|setup|pattern|rename
(groups, so each stays well inside the time of one check)
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402

HEADLESS, PROBE, GROUP = sys.argv[1], sys.argv[2], sys.argv[3]
TRACE = re.compile(r'^TEXT x=(-?\d+) y=(-?\d+) \S+ "(.*)"$')
MENU = ["----- TEST MODE -----", "[1]:Valiable Manager", "[2]:Font/Lang Check", "[3]:File System",
        "[4]:AddinMcsData", "[5]:Stack/Heap Remain", "[6]:Output FLASH DATA", "       QUIT  : [EXIT]"]
WORK = tempfile.mkdtemp(prefix="orv-testmenu-")


def fresh(name):
    d = os.path.join(WORK, name)
    os.makedirs(d)
    return d


def headless(docs, keys, *extra, trace=None, shot=None, timeout=60):
    args = [HEADLESS, "--documents", docs, "--clock", "virtual", "--timeout", str(timeout), "--keys", keys]
    if trace:
        args += ["--trace", trace]
    if shot:
        args += ["--shot", shot]
    if extra:
        args += ["--"] + list(extra)
    r = run(args, timeout=timeout + 60, env=dict(os.environ, ORVANTIS_DOCUMENTS=docs))
    check(r.returncode == 0, "headless %r exits 0 (%d): %s" % (keys, r.returncode, r.stderr.decode()[-300:]))


def texts(trace):
    out = []
    for line in open(trace, encoding="utf-8"):
        m = TRACE.match(line.rstrip("\n"))
        if m:
            out.append((int(m.group(1)), int(m.group(2)), m.group(3).rstrip(" ")))
    return out


def menu_shown(trace):
    drawn = texts(trace)
    return all((0, 24 + 24 * i, t.rstrip(" ")) in drawn for i, t in enumerate(MENU))


def menu_absent(trace):
    drawn = {t for _, _, t in texts(trace)}
    return not any(t.rstrip(" ") in drawn for t in MENU)


def storage(docs):
    return os.path.join(docs, "Brenu", "Sample Tavrox")


def codes(rows):
    return [[(r >> 7) << 2 | (g >> 7) << 1 | (b >> 7) for r, g, b in row] for row in rows[24:216]]


def last_window(trace, rows):
    dump = [t for _, _, t in texts(trace) if re.match(r"^[0-9A-F]{4}:", t)]
    return dump[-rows:]


def screens():
    # 1. The menu over the main menu; in the examination mode none of it.
    d = fresh("menu")
    headless(d, "MENU TEST", trace=os.path.join(d, "t"))
    check(menu_shown(os.path.join(d, "t")), "the eight menu lines at x 0, y 24..192")
    d = fresh("exam")
    headless(d, "MENU TEST", "/exam", trace=os.path.join(d, "t"))
    check(menu_absent(os.path.join(d, "t")), "no menu line in the examination mode")

    # 2. EXIT gives an application's work area back as 3-bit colour codes;
    # the main menu draws itself again whole (its icons, labels and badges
    # are in more colours), at the same cursor and scroll, also on its
    # second page and after the menu twice.
    d = fresh("shot")
    headless(d, "MENU 1 1 ADD 2 EXE", shot=os.path.join(d, "a.png"))
    headless(d, "MENU 1 1 ADD 2 EXE TEST EXIT", shot=os.path.join(d, "b.png"))
    a, b = png_rgb_rows(os.path.join(d, "a.png")), png_rgb_rows(os.path.join(d, "b.png"))
    check(codes(a) == codes(b), "every work-area pixel keeps its 3-bit code")
    for before in ("MENU", "MENU DOWN DOWN", "MENU LEFT"):
        for after in (" TEST EXIT", " TEST EXIT TEST EXIT", " TEST 2 EXIT EXIT"):
            headless(d, before, shot=os.path.join(d, "a.png"))
            headless(d, before + after, shot=os.path.join(d, "b.png"))
            a, b = png_rgb_rows(os.path.join(d, "a.png")), png_rgb_rows(os.path.join(d, "b.png"))
            check(a == b, "%s%s: the main menu of %s, every pixel" % (before, after, before))

    # 2b. The font tests and the stack screen clear the status rows; leaving
    # gives the interrupted screen back whole, and a later key draws on it
    # as after the bare menu.
    d = fresh("bar")
    for later in ("", " SHIFT", " RIGHT"):
        headless(d, "MENU TEST EXIT" + later, shot=os.path.join(d, "ref.png"))
        ref = png_rgb_rows(os.path.join(d, "ref.png"))
        for entry in ("2", "5"):
            keys = "MENU TEST %s EXIT EXIT%s" % (entry, later)
            headless(d, keys, shot=os.path.join(d, "got.png"))
            check(png_rgb_rows(os.path.join(d, "got.png")) == ref, "%s: the screen of MENU TEST EXIT%s" % (keys, later))


def gate():
    # 3. The ALPHA-lock gate from a work file.
    for text, flags, opens in (("QUERNDOL", "0x80", True), ("QUERNDOL", "0x00", False), ("QUERNDOLA", "0x80", False)):
        d = fresh("gate-%s-%s" % (text, flags))
        r = run([PROBE, "workfile", "--documents", d, "--graph-func", "13", text, flags])
        check(r.returncode == 0 and b"workfile -> 0" in r.stdout, "workfile with graph function 13 %s %s" % (text, flags))
        headless(d, "SHIFT ALPHA EXE", trace=os.path.join(d, "t"))
        shown = menu_shown(os.path.join(d, "t"))
        check(shown == opens, "%s with flags %s %s the menu" % (text, flags, "opens" if opens else "does not open"))
    # SHIFT, SHIFT+OPTN, SHIFT, SHIFT opens the menu's fill tool over the main menu.
    d = fresh("hidden")
    headless(d, "MENU SHIFT OPTN SHIFT SHIFT", trace=os.path.join(d, "t"))
    check(any(t == "AppName:" for _, _, t in texts(os.path.join(d, "t"))), "the hidden sequence opens the fill tool")
    r = run([PROBE, "workfile", "--documents", fresh("bad"), "--graph-func", "13", "QUERNDOL"])
    check(r.returncode == 2, "a --graph-func without its flags is refused")


def setup():
    # 4. The SETUP dump: twelve DOWN, then to its end.
    d = fresh("setup")
    headless(d, "MENU TEST 1 F3 " + " ".join(["DOWN"] * 12), trace=os.path.join(d, "t"))
    window = last_window(os.path.join(d, "t"), 8)
    check(window[0] == "000C:FF" and window[6] == "0012:00" and window[7] == "0013:01",
          "twelve DOWN show 000C:FF .. 0012:00, 0013:01 (%r)" % window)
    d = fresh("setup-end")
    headless(d, "MENU TEST 1 F3 " + " ".join(["DOWN"] * 200), trace=os.path.join(d, "t"))
    window = last_window(os.path.join(d, "t"), 8)
    check(window[0].startswith("00C0") and "00C6:0A" in window, "the last window starts at 00C0 (%r)" % window)


def pattern():
    # 5. Pattern 4 leaves the even check files.
    d = fresh("pattern")
    # The storage layer looks through the whole folder for every new name,
    # so 2,034 files take a while on a busy machine before the next key wait.
    headless(d, "MENU TEST 1 F6 7 2 4", timeout=300)
    made = {n.upper() for n in os.listdir(storage(d)) if re.match(r"^Z[0-9A-F]{4}\.G1E$", n, re.I)}
    check(made == {"Z%04X.G1E" % n for n in range(2, 2035, 2)}, "1,017 even check files (%d)" % len(made))


def rename():
    # 6. The rename chain with three renames.
    d = fresh("rename")
    headless(d, "MENU TEST 1 F6 7 1 1 0 EXE 3 EXE", trace=os.path.join(d, "t"))
    names = {n.upper() for n in os.listdir(storage(d))}
    check("N000004.G1E" in names and not names & {"N000001.G1E", "N000002.G1E", "N000003.G1E"},
          "the chain ends with N000004.G1E (%r)" % sorted(n for n in names if n.startswith("N")))
    check(any(t == "Complete! Press EXIT" for _, _, t in texts(os.path.join(d, "t"))), "Complete! Press EXIT drawn")


try:
    {"screens": screens, "gate": gate, "setup": setup, "pattern": pattern, "rename": rename}[GROUP]()
finally:
    shutil.rmtree(WORK, ignore_errors=True)
sys.exit(1 if failures else 0)
