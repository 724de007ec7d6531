#!/usr/bin/env python3
"""Texts that screens join from a message and digits, signs, brackets or a
path show the message in its own glyphs: the statistical graph's FORMAT
choice, Bar trace and Y-CAL labels, the browser's titles, the battery
screen's bracketed type, the MATRIX list's "None", the LinearReg t
condition line and the CATALOG's numbered categories, each against `orvantis-probe msg get` of its language
(full-width digits read as digits); and the test menu's message screens
that join texts. No trace line holds a code-page byte drawn in a
calculator font (\\{0080}-\\{00FF}).

usage: check_joined_texts.py PROBE [LANGUAGE...]   (default: 0 and 5)
"""
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

PROBE = sys.argv[1]
LANGUAGES = [int(a) for a in sys.argv[2:]] or [0, 5]
GARBLE = re.compile(r"\\\{00[89A-F][0-9A-F]\}")
# The message screens of the test menu whose texts are joined or copied.
MSGTEST = [1117, 1140] + list(range(1387, 1394)) + [1395, 1398, 1399, 1402] + list(range(1404, 1410)) + \
    list(range(1412, 1416)) + [1879, 1880, 1883] + list(range(2070, 2088)) + [3132, 3133, 3139, 3140, 3148]
FULL_WIDTH_DIGITS = {chr(0xFF10 + d): str(d) for d in range(10)}

SGRAPH = ["scene", "sgraph", "5"]
TWO_LISTS = ["--slot", "1=1,1,1,2,0", "--list", "1=1,2,3", "--list", "2=4,1,9"]
FIVE_POINTS = ["--slot", "1=1,1,1,2,0", "--list", "1=1,2,3,4,5", "--list", "2=2,4,5,4,6"]
BAR = ["--slot", "1=1,31,1,2,0", "--list", "1=3,5,2"]


def unquote(line):
    """The text between the first and the last double quote, unescaped."""
    text = line[line.index('"') + 1:line.rstrip("\n").rfind('"')]
    return re.sub(r"\\(.)", r"\1", text)


def messages(lang, numbers):
    r = run([PROBE, "msg", "get", "--lang", str(lang)] + [str(n) for n in numbers])
    return {n: unquote(line) for n, line in zip(numbers, r.stdout.decode("utf-8").splitlines())}


def as_digits(text):
    return "".join(FULL_WIDTH_DIGITS.get(c, c) for c in text)


def screen(tmp, name, args):
    """{(x, y): [text, ...]} of a scene's trace, and the lines it garbles."""
    docs = os.path.join(tmp, name)
    os.makedirs(docs, exist_ok=True)
    trace = os.path.join(tmp, name + ".trace")
    r = run([PROBE] + args + ["--documents", docs, "--clock", "virtual", "--trace", trace], timeout=120)
    check(r.returncode == 0, "%s: exit status %d" % (name, r.returncode))
    at, garbled = {}, []
    for line in open(trace, encoding="utf-8") if os.path.exists(trace) else []:
        if not line.startswith("TEXT "):
            continue
        m = re.match(r"TEXT x=(-?\d+) y=(-?\d+) ", line)
        at.setdefault((int(m.group(1)), int(m.group(2))), []).append(as_digits(unquote(line)))
        if GARBLE.search(line):
            garbled.append(line.strip())
    check(not garbled, "%s: code-page bytes in a calculator font: %r" % (name, garbled[:3]))
    return at


def lists_then(lang, command, keys):
    """A popup scene in language `lang` with lists 1 and 2 of five points."""
    calls = ["msg_set_language %d" % lang, "var_list_create 1 1 5", "var_list_create 1 2 5"]
    for i, (x, y) in enumerate(zip((1, 2, 3, 4, 5), (2, 4, 5, 4, 6)), 1):
        calls += ["var_list_store_element 1 1 %d R %d" % (i, x), "var_list_store_element 1 2 %d R %d" % (i, y)]
    return ["scene", "popup"] + calls + ["stat_run_command %d" % command, "--keys", keys]


with tempfile.TemporaryDirectory() as tmp:
    for lang in LANGUAGES:
        m = messages(lang, [1467, 1429, 1566, 1021, 1661, 1879, 1880, 1140, 1402, 732])
        lg = ["--lang", str(lang)]
        name = "L%d" % lang

        def shows(what, scene, place, want, starts=False):
            at = screen(tmp, "%s_%s" % (name, what), scene)
            texts = at.get(place, []) if place else [t for ts in at.values() for t in ts]
            ok = any(t.startswith(want) for t in texts) if starts else want in texts
            check(ok, "%s %s: %r at %r, got %r" % (name, what, want, place, texts))

        shows("format", SGRAPH + lg + TWO_LISTS + ["--keys", "F2 2 XTHETAT ADD 1 EXE DOWN F6 CODE:30101"], (0, 24),
              m[1467] + "1")
        shows("bar", SGRAPH + lg + BAR + ["--keys", "CODE:30210"], (0, 24), m[1429] + "1")
        shows("ycal", SGRAPH + lg + FIVE_POINTS + ["--keys", "F1 F2 F1 F6 CODE:30245"], (0, 24), m[1566])
        shows("pict", SGRAPH + lg + TWO_LISTS + ["--keys", "CODE:31083"], (0, 24), m[1021] + " ", starts=True)
        shows("save", SGRAPH + lg + TWO_LISTS + ["--keys", "CODE:31086"], (0, 24), m[1661] + " ", starts=True)
        for n in (1879, 1880):
            shows("battery%d" % n, ["scene", "msgtest", str(n), "--auto-exit", "1"] + lg, (0, 48),
                  "[" + m[n] + "]")
        shows("matrix", ["scene", "medit"] + lg, (234, 48), m[1140])
        shows("catalog", ["scene", "popup", "msg_set_language %d" % lang, "catalog_run 0", "--keys", "F6 EXIT EXIT"],
              (0, 48), " 1:" + m[732])
        screen(tmp, name + "_msgtest", ["scene", "msgtest"] + [str(n) for n in MSGTEST] + ["--auto-exit", "1"] + lg)
        shows("linreg", lists_then(lang, 59, "DOWN DOWN DOWN DOWN DOWN EXE"), None, "≠" + m[1402] + "≠0")

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
