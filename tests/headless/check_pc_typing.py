#!/usr/bin/env python3
"""PC typing through orvantis-headless --type, as typed at the window: a new
script's editor starts with ALPHA lock on, and the typed text still arrives
as typed; characters beyond ASCII reach the shell's line, and the editor
keeps them: saved in UTF-8, reopened unchanged, run by the interpreter."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

HEADLESS = sys.argv[1]

with tempfile.TemporaryDirectory() as tmp:
    # NEW, the name A (ALPHA lock is on in the name prompt and stays on in
    # the editor), EXE; typed text; EXIT and F1 (Yes) save it.
    for n, text in enumerate(("x=3+1,2", "print((7-2)*3/4^2, 'ok')", "a,b = 1.5, [2]")):
        docs = os.path.join(tmp, "D%d" % n)
        r = run([HEADLESS, "--documents", docs, "--clock", "virtual", "--keys", "MENU FD F3 XTHETAT EXE",
                 "--type", text, "--keys", "EXIT F1"], timeout=120)
        check(r.returncode == 0, "%r: exit 0 (got %d)" % (text, r.returncode))
        path = os.path.join(docs, "Brenu", "Sample Tavrox", "A.py")
        got = open(path, "rb").read() if os.path.exists(path) else None
        check(got == text.encode(), "%r saved as typed, got %r" % (text, got))

    # Beyond ASCII: the shell's line shows the characters themselves.
    docs, trace = os.path.join(tmp, "S"), os.path.join(tmp, "s.txt")
    r = run([HEADLESS, "--documents", docs, "--clock", "virtual", "--keys", "MENU FD F4",
             "--type", "'h\u00e9llo \u00d7\u00f1 \u03b1'", "--trace", trace], timeout=120)
    check(r.returncode == 0, "shell typing: exit 0 (got %d)" % r.returncode)
    # The input row is drawn piece by piece: the last text drawn at each
    # 18-pixel column of its row is what it shows.
    row = {}
    for line in (open(trace, encoding="utf-8").read().splitlines() if os.path.exists(trace) else []):
        if line.startswith("TEXT ") and " y=72 " in line and " large " in line:
            x = int(line.split(" x=")[1].split()[0]) // 18
            for k, ch in enumerate(line[line.index('"') + 1:line.rindex('"')]):
                row[x + k] = ch
    shown = "".join(row.get(i, " ") for i in range(21)).rstrip()
    check(shown == ">>>'h\u00e9llo \u00d7\u00f1 \u03b1'", "the shell's line: %r" % shown)

    # Beyond ASCII in a script: typed (the calculator has no euro sign: it is
    # refused), saved as UTF-8, reopened unchanged and run.
    docs = os.path.join(tmp, "U")
    script = os.path.join(docs, "Brenu", "Sample Tavrox", "A.py")
    want = 's="\u00e9\u00f1\u03c0"\r\nprint(s)'.encode("utf-8")
    r = run([HEADLESS, "--documents", docs, "--clock", "virtual", "--keys", "MENU FD F3 XTHETAT EXE",
             "--type", 's="\u00e9\u20ac\u00f1\u03c0"', "--keys", "EXE", "--type", "print(s)", "--keys", "EXIT F1"],
            timeout=120)
    got = open(script, "rb").read() if os.path.exists(script) else None
    check(r.returncode == 0 and got == want, "typed beyond ASCII, saved as UTF-8: %r" % got)
    # OPEN (F2) and EXIT leave it as it was; RUN (F1) prints the characters.
    trace = os.path.join(tmp, "u.txt")
    r = run([HEADLESS, "--documents", docs, "--clock", "virtual", "--keys", "MENU FD F2", "--trace", trace],
            timeout=120)
    lines = open(trace, encoding="utf-8").read() if os.path.exists(trace) else ""
    check(r.returncode == 0 and all('"%s"' % c in lines for c in "\u00e9\u00f1\u03c0"),
          "the reopened editor shows the characters")
    r = run([HEADLESS, "--documents", docs, "--clock", "virtual", "--keys", "MENU FD F2 EXIT F1", "--trace", trace],
            timeout=120)
    got = open(script, "rb").read() if os.path.exists(script) else None
    check(got == want, "reopened and left: identical, got %r" % got)
    lines = open(trace, encoding="utf-8").read() if os.path.exists(trace) else ""
    check(re.search('"\u00e9\u00f1\u03c0 *"', lines) is not None, "print(s) shows the characters in the shell")

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
