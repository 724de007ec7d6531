#!/usr/bin/env python3
"""Every language shows its own texts: orvantis-probe finds each English
number in tables 1, 2, 4, 5, 6 and 7 (Russian to 2258) without falling back,
and the whole simulator in each language draws the reset notice, the main
menu, the error box of code 2, the Python script list (with a script, and
empty), the shell and its CHAR page with that language's texts, none of
them English where the language differs. Chinese texts are drawn in the
code page's font: no large or medium text of the trace holds GB bytes, the
empty list's message and the CHAR page's title are code-page texts, and the
title leaves pixels in its band.

usage: check_language_screens.py PROBE [SHOT-DIR]   (SHOT-DIR keeps the shots)
"""
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(ROOT, "tools", "charset"))
from charset_tsv import LEAD_BYTES, read_charset  # noqa: E402
from orvcheck import check, failures, read_png, run, sample  # noqa: E402

# probe [shot folder] [--part 1|2]: a part takes every other language, so
# that each ctest stays short under a sanitizer.
ARGS = sys.argv[1:]
PART = int(ARGS.pop(ARGS.index("--part") + 1)) if "--part" in ARGS else 0
if "--part" in ARGS:
    ARGS.remove("--part")
PROBE = ARGS[0]
SHOTS = ARGS[1] if len(ARGS) > 1 else None
LANGUAGES = {1: "spanish", 2: "german", 4: "portuguese", 5: "chinese", 6: "italian", 7: "russian"}
LANGUAGES = {k: v for i, (k, v) in enumerate(LANGUAGES.items()) if PART == 0 or i % 2 == PART - 1}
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


def trace_records(path):
    """(font, text) of every TEXT line of a trace."""
    records = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("TEXT "):
            q = line.index('"')
            font = line[:q].split()[-1]
            records.append((font, line[q + 1:line.rstrip("\n").rfind('"')].replace('\\"', '"').replace("\\\\", "\\")))
    return records


def trace_texts(path):
    return [text for _, text in trace_records(path)]


CHARSET = read_charset(os.path.join(ROOT, "tools", "charset", "charset.tsv"))


def as_calculator_text(data):
    """What the trace shows for bytes printed in a calculator font."""
    out, i = "", 0
    while i < len(data):
        code = data[i]
        i += 1
        if code in LEAD_BYTES and i < len(data):
            code = code << 8 | data[i]
            i += 1
        out += CHARSET.get(code, "\\{%04X}" % code)
    return out


# Each Chinese text as a calculator font would garble its GB bytes.
GARBLED = {as_calculator_text(t.encode("gbk", "replace")) for t in table("chinese").values()
           if any(ord(c) > 0x7F for c in t)}
GARBLED = {g for g in GARBLED if len(g.strip()) >= 2}


def ink_in_rows(png, y0, y1):
    """True when rows y0..y1 of a shot hold more than one colour."""
    _, _, rows = read_png(png)
    return any(len(set(row)) > 1 for row in rows[y0:y1 + 1])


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
    # name, keys, message numbers the screen must show, the script folder is empty
    ("notice", None, [36, 37, 10], False),
    ("menu", "MENU", [3148, 1671, 1680], False),
    ("list", "MENU FD", [509], False),  # "One Moment Please" while the list loads
    ("empty", "MENU FD", [673], True),  # "No Data"
    ("shell", "MENU FD F4", [], False),
    ("char", "MENU FD F4 F6", [601], False),  # CHAR: "Character Select"
]
# Rows of the shot (status bar included) a Chinese text must ink where
# nothing else is drawn: the CHAR page's reversed title band.
INKED = {"char": (24, 47)}
with tempfile.TemporaryDirectory() as tmp:
    out = SHOTS or tmp
    os.makedirs(out, exist_ok=True)
    for k, (lang, name) in enumerate(LANGUAGES.items()):
        own = table(name)
        own_texts = set(own.values())
        # English texts the language words differently: they must not show.
        leaks = {t for n, t in english.items() if n in own and own[n] != t and t.strip()}
        scene = ["exam-region", "3"] if lang == 5 else ["language", str(lang)]
        # A sample takes every third screen, from a screen each language
        # turns on by one, so that the languages share all the screens.
        turned = SCREENS[k % len(SCREENS):] + SCREENS[:k % len(SCREENS)]
        for screen, keys, numbers, empty in sample(turned, share=3):
            docs = os.path.join(tmp, "%s_%s" % (name, screen))
            os.makedirs(os.path.join(docs, "Brenu", "Sample Tavrox"))
            if not empty:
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
            if lang == 5:
                for font, t in trace_records(trace):
                    if font in ("large", "medium"):
                        check(not any(g in t for g in GARBLED), "chinese %s: GB bytes in a %s text %r" % (screen, font, t))
                if screen in INKED:
                    check(ink_in_rows(shot, *INKED[screen]), "chinese %s: the text leaves pixels" % screen)
        # The error box of code 2 over a white screen.
        shot, trace = os.path.join(out, "%s_error.png" % name), os.path.join(tmp, "t.txt")
        r = run([PROBE, "scene", "popup", "msg_set_language %d" % lang, "err_show_box 2 1", "--clock", "virtual",
                 "--timeout", "60", "--documents", os.path.join(tmp, "e"), "--shot", shot, "--trace", trace],
                timeout=120)
        texts = trace_texts(trace)
        check(texts == [own.get(n) for n in (79, 80, 81, 2)], "%s error box: %r" % (name, texts))

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
