#!/usr/bin/env python3
"""The font and message tests from outside: the `--- TEST ---` window, the
Character Code pages, Old Type's rows and number, the Geometry tour, and
Font Comparison closing the gate that a work file opened.

usage: check_font_messages.py ORVANTIS_HEADLESS ORVANTIS_PROBE
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

HEADLESS, PROBE = sys.argv[1], sys.argv[2]
TRACE = re.compile(r'^TEXT x=(-?\d+) y=(-?\d+) \S+ "(.*)"$')
WORK = tempfile.mkdtemp(prefix="orv-fontmsg-")


def fresh(name):
    d = os.path.join(WORK, name)
    os.makedirs(d)
    return d


def headless(docs, keys):
    trace = os.path.join(docs, "t")
    args = [HEADLESS, "--documents", docs, "--clock", "virtual", "--timeout", "60", "--keys", keys, "--trace", trace]
    r = run(args, timeout=120, env=dict(os.environ, ORVANTIS_DOCUMENTS=docs))
    check(r.returncode == 0, "headless %r exits 0 (%d)" % (keys, r.returncode))
    out = []
    for line in open(trace, encoding="utf-8"):
        m = TRACE.match(line.rstrip("\n"))
        if m:
            out.append((int(m.group(1)), int(m.group(2)), m.group(3)))
    return out


def message(language, n):
    r = run([PROBE, "msg", "get", "--lang", str(language), str(n)])
    m = re.match(r'^\d+ lang=\d+ cp=\d+ "(.*)"$', r.stdout.decode("utf-8").strip())
    return m.group(1) if m else None


def window():
    drawn = headless(fresh("window"), "MENU TEST 2 DOWN DOWN DOWN DOWN DOWN")
    last = [t.rstrip(" ") for _, _, t in drawn[-8:]]
    check(last[0] == "[4]:Message Data" and last[7] == "[A]:Color Set", "the last window: %r" % last)


def pages():
    drawn = headless(fresh("pages"), "MENU TEST 2 1 " + " ".join(["EXE"] * 14))
    labels = [t for _, _, t in drawn if re.match(r"^[0-9A-F]{2}\*\*$", t)]
    want = [p for p in ("00**", "7F**", "F7**", "F9**", "E5**", "E6**", "E7**") for _ in (0, 1)]
    check(labels == want, "page labels in order: %r" % labels)
    # The SJIS code page redrawn after CATALOG in the calculator's own
    # characters: a cell whose trail byte is a lead byte stops on its spare
    # 0 (in the sanitized tree a read past the cell fails the run).
    headless(fresh("sjis"), "MENU TEST 2 9 SHIFT 4 AC")


def old_type():
    d = fresh("oldtype")
    drawn = headless(d, "MENU TEST 2 4 1 DOWN DOWN DOWN")
    rows = {}
    for _, y, t in drawn:
        rows[y] = t
    check(rows.get(192, "").rstrip(" ").endswith("3"), "LangNo> ends with 3: %r" % rows.get(192))
    check(rows.get(24, "").rstrip(" ") == (message(0, 3) or "?").rstrip(" "), "English 3 at y 24: %r" % rows.get(24))
    check(rows.get(48, "").rstrip(" ") == (message(3, 3) or "?").rstrip(" "), "French 3 at y 48: %r" % rows.get(48))
    drawn = headless(fresh("oldtype-up"), "MENU TEST 2 4 1 UP")
    lines = [t.rstrip(" ") for _, _, t in drawn if t.startswith("LangNo>")]
    check(lines and lines[-1] == "LangNo>0", "UP at 0 stays 0: %r" % lines[-1:])


def geometry_tour():
    # The host's region starts the firmware in French; the last-message list
    # makes English current first ('5', '1', an EXIT for each key wait of the
    # English run as the probe counts them, EXIT).
    d = fresh("geo-run")
    r = run([PROBE, "scene", "msgtest", "--run", "en", "--auto-exit", "1", "--clock", "virtual", "--documents", d],
            env=dict(os.environ, ORVANTIS_DOCUMENTS=d))
    waits = sum(int(w) for w in re.findall(r"waits=(\d+)", r.stdout.decode("utf-8")))
    check(r.returncode == 0 and waits >= 6, "the English run waits %d times" % waits)
    texts = {t for _, _, t in headless(fresh("geo"), "MENU TEST 2 4 5 1 " + "EXIT " * waits + "EXIT 3")}
    for want in ("Too Many", "     Trace Points", "   Press:[EXIT]  "):
        check(want in texts, "the Geometry tour shows %r" % want)
    r = run([PROBE, "geomsg", "text", "--lang", "3", "267"])
    french = re.search(r'"(.*)"', r.stdout.decode("utf-8"))
    texts = {t for _, _, t in headless(fresh("geo-fr"), "MENU TEST 2 4 3")}
    check(french and french.group(1) in texts, "in French by default: %r" % (french and french.group(1)))


def gate():
    title = "----- TEST MODE -----"
    counts = []
    for keys in ("SHIFT ALPHA EXE 2 7 EXIT EXIT EXIT", "SHIFT ALPHA EXE 2 7 EXIT EXIT EXIT SHIFT ALPHA EXE"):
        d = fresh("gate-%d" % len(counts))
        r = run([PROBE, "workfile", "--documents", d, "--graph-func", "13", "QUERNDOL", "0x80"])
        check(r.returncode == 0, "workfile with the gate")
        counts.append(sum(1 for _, _, t in headless(d, keys) if t == title))
    check(counts[0] > 0 and counts[0] == counts[1], "Font Comparison closed the gate: %r" % counts)


try:
    window()
    pages()
    old_type()
    geometry_tour()
    gate()
finally:
    shutil.rmtree(WORK, ignore_errors=True)
sys.exit(1 if failures else 0)
