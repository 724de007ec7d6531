#!/usr/bin/env python3
"""Every language shows its own texts: orvantis-probe finds each English
number in tables 1, 2, 4, 5, 6 and 7 (Russian to 2258) without falling back,
and the whole simulator in each language draws the reset notice, the main
menu, the error box of code 2, the Python script list and the shell with
that language's texts, none of them English where the language differs.

usage: check_language_screens.py PROBE [SHOT-DIR]   (SHOT-DIR keeps the shots)
"""
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from orvcheck import check, failures, read_png, run  # noqa: E402

PROBE = sys.argv[1]
SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
LANGUAGES = {1: "spanish", 2: "german", 4: "portuguese", 5: "chinese", 6: "italian", 7: "russian"}
LAST = {7: 2258}
ROW = re.compile(r'^(\d+)\t"(.*)"$')


def table(name):
    """{number: text} of a message table as written in its TSV."""
    rows = {}
    for line in open(os.path.join(ROOT, "tools", "messages", name + ".tsv"), encoding="utf-8"):
        m = ROW.match(line.rstrip("\n"))
        if m:
            rows[int(m.group(1))] = m.group(2)
    return rows


def trace_texts(path):
    texts = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("TEXT "):
            q = line.index('"')
            texts.append(line[q + 1:line.rstrip("\n").rfind('"')].replace('\\"', '"').replace("\\\\", "\\"))
    return texts


english = table("english")

# 1. Every English number from each table, never the fallback.
for lang, name in LANGUAGES.items():
    own = table(name)
    numbers = [n for n in sorted(english) if n <= LAST.get(lang, 3149)]
    r = run([PROBE, "msg", "get", "--lang", str(lang)] + [str(n) for n in numbers])
    lines = r.stdout.decode("utf-8").splitlines()
    check(r.returncode == 0 and len(lines) == len(numbers), "%s: one line a number" % name)
    for n, line in zip(numbers, lines):
        want = '%d lang=%d cp=%d "%s"' % (n, lang, 936 if lang == 5 else 0, own.get(n, "?").replace("\\", "\\\\"))
        if line != want:
            check(False, "%s: %r, want %r" % (name, line, want))
            break

# 2. The screens. Chinese comes from the host region (3), the others from
# the language the System application would have set.
SCREENS = [
    # name, keys, message numbers the screen must show
    ("notice", None, [36, 37, 10]),
    ("menu", "MENU", [3148, 1671, 1680]),
    ("list", "MENU FD", [509]),  # "One Moment Please" while the list loads
    ("shell", "MENU FD F4", []),
]
with tempfile.TemporaryDirectory() as tmp:
    out = SHOTS or tmp
    os.makedirs(out, exist_ok=True)
    for lang, name in LANGUAGES.items():
        own = table(name)
        own_texts = set(own.values())
        # English texts the language words differently: they must not show.
        leaks = {t for n, t in english.items() if n in own and own[n] != t and t.strip()}
        scene = ["exam-region", "3"] if lang == 5 else ["language", str(lang)]
        for screen, keys, numbers in SCREENS:
            docs = os.path.join(tmp, "%s_%s" % (name, screen))
            os.makedirs(os.path.join(docs, "Brenu", "Sample Tavrox"))
            with open(os.path.join(docs, "Brenu", "Sample Tavrox", "demo.py"), "w") as f:
                f.write("print(6 * 7)\n")
            shot, trace = os.path.join(out, "%s_%s.png" % (name, screen)), os.path.join(tmp, "t.txt")
            args = [PROBE, "scene"] + scene + ["--documents", docs, "--clock", "virtual", "--timeout", "60",
                                               "--shot", shot, "--trace", trace]
            r = run(args + (["--keys", keys] if keys else []), timeout=120)
            check(r.returncode == 0, "%s %s: exit status %d" % (name, screen, r.returncode))
            texts = trace_texts(trace)
            for n in (n for n in numbers if n <= LAST.get(lang, 3149)):
                check(own.get(n) in texts, "%s %s: message %d %r drawn" % (name, screen, n, own.get(n)))
            for t in texts:
                check(t not in leaks or t in own_texts, "%s %s: English %r drawn" % (name, screen, t))
            check(read_png(shot)[:2] == (384, 216), "%s %s: a shot" % (name, screen))
        # The error box of code 2 over a white screen.
        shot, trace = os.path.join(out, "%s_error.png" % name), os.path.join(tmp, "t.txt")
        r = run([PROBE, "scene", "popup", "msg_set_language %d" % lang, "err_show_box 2 1", "--clock", "virtual",
                 "--timeout", "60", "--documents", os.path.join(tmp, "e"), "--shot", shot, "--trace", trace],
                timeout=120)
        texts = trace_texts(trace)
        check(texts == [own.get(n) for n in (79, 80, 81, 2)], "%s error box: %r" % (name, texts))

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
