#!/usr/bin/env python3
"""The Python application from outside: the main road from the main menu to
a script that prints, byte-order marks, imports from a sub-folder, MENU and
back, a fresh start after another entry, the nearly-full question, and
script names with letters beyond ASCII or up to the host's 255 bytes, and
folders whose names hold a partner byte like a dot.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, read_png, run  # noqa: E402

HEADLESS, PROBE = sys.argv[1], sys.argv[2]


def work_area(path):
    return read_png(path)[2][24:216]


def trace_rows(path):
    rows = []
    for line in open(path, encoding="utf-8"):
        q = line.find('"')
        if line.startswith("TEXT") and q >= 0:
            rows.append(line[q + 1:line.rstrip("\n").rfind('"')])
    return rows


with tempfile.TemporaryDirectory() as tmp:
    docs = os.path.join(tmp, "demo")
    root = os.path.join(docs, "Brenu", "Sample Tavrox")
    os.makedirs(os.path.join(root, "sub"))
    hello = os.path.join(root, "hello.py")
    with open(hello, "wb") as f:
        f.write(b'print("hello")\n')
    with open(os.path.join(root, "bom.py"), "wb") as f:
        f.write(b'\xef\xbb\xbfprint("bom ok")\r\n')
    with open(os.path.join(root, "sub", "main.py"), "wb") as f:
        f.write(b"import util\nprint(util.X)\n")
    with open(os.path.join(root, "sub", "util.py"), "wb") as f:
        f.write(b"X = 6 * 7\n")

    def headless(name, keys):
        trace, shot = os.path.join(tmp, name + ".txt"), os.path.join(tmp, name + ".png")
        r = run([HEADLESS, "--documents", docs, "--clock", "virtual", "--trace", trace, "--shot", shot, "--keys", keys])
        check(r.returncode == 0, "%s: exit status %d %s" % (name, r.returncode, r.stderr[-300:]))
        return trace_rows(trace), shot

    # 1. The main road: MENU closes the notice, FD starts Python, FD jumps to
    # hello.py, F1 runs it.
    rows, shot1 = headless("road", "MENU FD FD F1")
    at = [i for i, t in enumerate(rows) if "from hello import" in t]
    check(at, "road: the run line is shown")
    check(at and any(t.rstrip() == "hello" for t in rows[at[0]:]), "road: hello after the run line")
    check(open(hello, "rb").read() == b'print("hello")\n', "road: hello.py unchanged")

    # 2. A byte-order mark and CR LF read like plain text.
    rows, _ = headless("bom", "MENU FD LOG F1")
    check(any(t.rstrip() == "bom ok" for t in rows), "bom: bom ok printed")

    # 3. A script in a sub-folder imports its neighbour.
    rows, _ = headless("sub", "MENU FD MUL F2 7 F1")
    check(any(t.rstrip() == "42" for t in rows), "sub: 42 printed")

    # 4. MENU and back resumes the shell as it was.
    _, shot4 = headless("resume", "MENU FD FD F1 MENU MENU")
    check(work_area(shot4) == work_area(shot1), "resume: same work area as the main road")

    # 5. Another entry in between: a fresh start with the banner again.
    rows, _ = headless("fresh", "MENU FD FD F1 EXIT MENU 1 EXIT FD F4")
    banners = [i for i, t in enumerate(rows) if t.startswith("Orvantis Python")]
    hellos = [i for i, t in enumerate(rows) if t.rstrip() == "hello"]
    check(banners and hellos and hellos[-1] < banners[-1], "fresh: hello before the last banner, none after")

    # 6. Nearly full storage: the question screen, and F6 back to the list.
    with open(os.path.join(root, "big.bin"), "wb") as f:
        f.truncate(16760000)
    _, list_shot = headless("list", "MENU FD FD")
    rows, ask_shot = headless("ask", "MENU FD FD F2")
    p = run([PROBE, "msg", "get", "--region", "2", "541"])
    text = p.stdout.decode("utf-8").strip()
    text = text[text.find('"') + 1:text.rfind('"')]
    check(text and text in rows, "ask: the question's row %r" % text)
    area = work_area(ask_shot)
    white = sum(row.count(b"\xff\xff\xff") for row in area)
    check(white > 0.8 * 384 * 192 and area != work_area(list_shot), "ask: a mostly white screen unlike the list")
    _, back_shot = headless("back", "MENU FD FD F2 F6")
    check(work_area(back_shot) == work_area(list_shot), "back: F6 ends on the list")

    # 7. Host names with the calculator's two-byte letters (partner bytes 0x0A,
    # 0x2F, 0x2A) list, run, open and save under their names; a name with
    # characters the calculator lacks is refused with error 44.
    def alone(name, data, keys, extra=()):
        d = os.path.join(tmp, "n" + str(len(os.listdir(tmp))))
        store = os.path.join(d, "Brenu", "Sample Tavrox")
        os.makedirs(store)
        for n, b in [(name, data)] + list(extra):
            with open(os.path.join(store, n), "wb") as f:
                f.write(b)
        trace = os.path.join(d, "t.txt")
        r = run([HEADLESS, "--documents", d, "--clock", "virtual", "--trace", trace] + keys)
        check(r.returncode == 0, "%s: exit status %d" % (name, r.returncode))
        return trace_rows(trace), store

    script = b'print("ok", 6*7)'
    for name in ["\u00e9t\u00e9.py", "\u015aa.py", "\u0141a.py"]:
        rows, _ = alone(name, script, ["--keys", "MENU FD F1"])
        check(any(t.startswith(name + " ") for t in rows), "%s: listed by name" % name)
        check(any(t.rstrip() == "ok 42" for t in rows), "%s: RUN prints ok 42" % name)
        rows, store = alone(name, script, ["--keys", "MENU FD F2", "--type", "#", "--keys", "F1 F1"])
        check(os.listdir(store) == [name], "%s: no other file (%r)" % (name, os.listdir(store)))
        check(open(os.path.join(store, name), "rb").read() == b"#" + script, "%s: saved under its name" % name)
    rows, _ = alone("\u00e9t\u00e9.py", b"print(5)", ["--keys", "MENU FD F1"], [("a.py", "import \u00e9t\u00e9".encode())])
    check(any(t.rstrip() == "5" for t in rows), "import \u00e9t\u00e9 in a.py prints 5")
    # Error 44's two lines and error 4's, in the run's language.
    p = run([PROBE, "msg", "get", "--region", "2", "717", "718", "77"])
    lines = [t[t.find('"') + 1:t.rfind('"')] for t in p.stdout.decode("utf-8").splitlines()]
    for keys in ("MENU FD F1", "MENU FD F2"):
        rows, store = alone("\u4e2d\u6587.py", script, ["--keys", keys])
        check(len(lines) == 3 and lines[0] in rows and lines[1] in rows and lines[2] not in rows,
              "%s on \u4e2d\u6587.py: error 44, not error 4 (%r)" % (keys, lines))
        check(open(os.path.join(store, "\u4e2d\u6587.py"), "rb").read() == script, "\u4e2d\u6587.py unchanged")

    # 8. Names up to the host's 255 bytes run, from the list and from the
    # editor, and import: the RUN line carries the whole name.
    ran = b'print("ran")'
    for stem in ["a" * 64, "moyennes_des_temp\u00e9ratures_annuelles_2026", "b" * 65, "c" * 120, "d" * 241,
                 "\u00e9" * 33, "\u00e9" * 120, "e" * 250]:
        name, short = stem + ".py", "%s (%d bytes)" % (stem[:8], len(stem.encode()))
        rows, _ = alone(name, ran, ["--keys", "MENU FD F1"])
        check(any(t.rstrip() == "ran" for t in rows) and not any("Error" in t for t in rows),
              "%s: RUN prints ran, no error" % short)
        rows, store = alone(name, ran, ["--keys", "MENU FD F2", "--type", 'print("ed")', "--keys", "EXE F1 F1 F2"])
        check(os.listdir(store) == [name], "%s: no other file" % short)
        check(open(os.path.join(store, name), "rb").read() == b'print("ed")\r\n' + ran, "%s: saved" % short)
        printed = [t.rstrip() for t in rows if t.rstrip() in ("ed", "ran")]
        check(printed[-2:] == ["ed", "ran"], "%s: the editor's RUN prints ed, ran (%r)" % (short, printed))
    rows, _ = alone("c" * 120 + ".py", ran, ["--keys", "MENU FD F1"], [("a.py", b"import " + b"c" * 120)])
    check(any(t.rstrip() == "ran" for t in rows), "import of a 120-byte name prints ran")

    # 9. Folders whose names hold Ř (E5 2E: a partner byte like a dot) list
    # under distinct short names, and each opens its own folder.
    d = os.path.join(tmp, "folders")
    store = os.path.join(d, "Brenu", "Sample Tavrox")
    folders = ["\u0158eka_one", "\u0158eka_two", "\u0158eka_long_folder"]
    for folder in folders:
        os.makedirs(os.path.join(store, folder))
        with open(os.path.join(store, folder, "s.py"), "wb") as f:
            f.write(('print("in %s")' % folder).encode())
    trace = os.path.join(d, "t.txt")
    r = run([HEADLESS, "--documents", d, "--clock", "virtual", "--trace", trace, "--keys", "MENU FD"])
    shown = [t for t in trace_rows(trace) if t.startswith("\u0158")][-3:] if r.returncode == 0 else []
    check(len(set(shown)) == 3 and all(len(t) >= 5 and any(f.startswith(t.split("~")[0]) for f in folders)
                                       for t in shown), "\u0158 folders: three distinct rows (%r)" % shown)
    opened = set()
    for k in range(3):
        r = run([HEADLESS, "--documents", d, "--clock", "virtual", "--trace", trace,
                 "--keys", "MENU FD" + " DOWN" * k + " EXE F1"])
        ran = [t.rstrip()[3:] for t in trace_rows(trace) if t.startswith("in ")] if r.returncode == 0 else []
        check(ran and ran[-1] in folders and (k >= len(shown) or shown[k].split("~")[0] in ran[-1]),
              "\u0158 folders: row %d opens its own folder (%r)" % (k + 1, ran))
        opened.update(ran[-1:])
    check(opened == set(folders), "\u0158 folders: each row another folder (%r)" % opened)

print("FAILED %d" % len(failures) if failures else "OK")
sys.exit(1 if failures else 0)
