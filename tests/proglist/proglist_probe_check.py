"""The program list from outside: `orvantis-probe scene proglist` on a fresh
Documents folder, items read back from the main-memory image it writes, and
the list's boxes under `scene popup`.

usage: proglist_probe_check.py ORVANTIS-PROBE TESTS-STORAGE-DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

PROBE = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from mainmem_model import Image  # noqa: E402

NEW_AB = "F3 XTHETAT LOG EXE 1 ADD 2 EXIT"
failures = []


def run(args, keys):
    r = subprocess.run([PROBE, "scene"] + args + ["--clock", "virtual", "--keys", keys],
                       capture_output=True, text=True, timeout=120)
    return r.stdout


def programs(image):
    img = Image(open(image, "rb").read())
    out = {}
    for f in img.folders.values():
        if f["name"].rstrip(b"\0") == b"system":
            for it in f["items"]:
                if it.type == 0xC7:
                    out[it.name.rstrip(b"\0").decode()] = it.data
    return out


def check(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


def scene(keys, prepare=None):
    d = tempfile.mkdtemp(prefix="orv-proglist-")
    docs = os.path.join(d, "D")
    root = os.path.join(docs, "Brenu", "Sample Tavrox")
    if prepare:
        os.makedirs(root)
        prepare(root)
    image = os.path.join(d, "i")
    run(["proglist", "--documents", docs, "--image", image], keys)
    return programs(image), root


p, _ = scene(NEW_AB)
check("new program", p.get("AB"), bytes(10) + b"\x31\x89\x32\x00" + bytes(2))
p, _ = scene("F3 F2 XTHETAT EXE SIN DOT XTHETAT EXIT")
check("base-mode program", p.get("A", b"")[8:13], b"\x01\x00\x1d\x1a\x00")
_, root = scene(NEW_AB + " F6 F3 EXIT")
path = os.path.join(root, "@MainMem", "PROGRAM", "AB.txt")
check("saved text", open(path, "rb").read() if os.path.exists(path) else None, b"'ProgramMode:RUN\r\n1+2")


def put_x(root):
    open(os.path.join(root, "X.txt"), "wb").write(b"'ProgramMode:BASE\r\n1+2")


p, _ = scene(NEW_AB + " F6 F4 F1 EXIT", put_x)
check("loaded program", p.get("X", b"")[8:14], b"\x01\x00\x31\x89\x32\x00")
def put_bad_name(root):
    open(os.path.join(root, "a-b.txt"), "wb").write(b"1+2")
    open(os.path.join(root, "._a-b.txt"), "wb").write(b"c")


# A file name that is no program name: asked for, and the file renamed with
# its "._" companion.
p, root = scene("F6 F4 F1 LN EXE F1 EXIT", put_bad_name)
check("loaded under a new name", sorted(p), ["C"])
check("renamed files", sorted(os.listdir(root)), ["._C.txt", "C.txt"])
p, _ = scene(NEW_AB + " F6 F5 XTHETAT LOG EXE EXIT")
check("password", p.get("AB", b"")[:8], b"AB" + bytes(6))

# EDIT asks for the password: a wrong one starts over, the right one edits.
p, _ = scene(NEW_AB + " F6 F5 XTHETAT EXE EXIT F2 LOG EXE EXIT XTHETAT EXE 2 EXIT")
check("edit after the password", p.get("AB", b"")[10:15], b"\x32\x31\x89\x32\x00")
# SET UP's menus put setting tokens: COORD, CoordOn.
p, _ = scene("F3 XTHETAT EXE SHIFT MENU F2 F1 EXIT")
check("setting token", p.get("A", b"")[10:13], b"\xf7\xc3\x00")
# MENU's leaves: MAT Swap; STAT DIST NORM Npd and RECR's second DISPLAY page
# (rows of the OPTN and PRGM tables); SET UP's fourth page, Q1Q3 Std.
for keys, want in [("F4 F2 F1", b"\x7f\x45"), ("F4 F1 F4 F1 F1", b"\xf9\x80"),
                   ("F4 F6 F2 F4 F6 F1", b"\xf7\x27"), ("SHIFT MENU F6 F6 F6 F2 F1", b"\xf7\x87")]:
    p, _ = scene("F3 XTHETAT EXE " + keys + " EXIT")
    check("menu token " + keys, p.get("A", b"")[10:13], want + b"\0")
# SEARCH finds B from A; UP goes back to A.
p, _ = scene("F3 XTHETAT EXE EXIT F3 LOG EXE EXIT UP F6 F1 LOG EXE F2 7 EXIT UP F2 8 EXIT")
check("search and edit", (p.get("A", b"")[10:12], p.get("B", b"")[10:12]), (b"8\0", b"7\0"))
p, _ = scene("F3 XTHETAT LOG EXE 1 EXIT F6 F2 AC LN EXE")
check("rename", sorted(p), ["C"])
p, _ = scene("F3 XTHETAT EXE EXIT F3 LOG EXE EXIT F5 F1")
check("delete all", p, {})
p, _ = scene("F3 XTHETAT EXE EXIT F3 LOG EXE EXIT DEL F1")
check("delete the selected", sorted(p), ["A"])


# AC pressed during the editor's search breaks it at its next poll, however
# short the walk: a 150-line program without the text looked for. The AC
# counts only as the break: the Break box stays on screen until EXIT closes
# it and gives the search's input box back.
def put_long(root):
    open(os.path.join(root, "L.txt"), "wb").write(b"'ProgramMode:RUN\r\n" + b"\r\n".join([b"a=1+2"] * 150))


def after_last_break(texts, what):
    """Whether `what` is drawn after the last Break (None: no Break at all)."""
    at = texts.rfind("Break")
    return None if at < 0 else what in texts[at:]


for n, tail, want in [(0, "", False), (1, "", False), (2, "", False), (3, " EXIT", True)]:
    d = tempfile.mkdtemp(prefix="orv-proglist-")
    root = os.path.join(d, "D", "Brenu", "Sample Tavrox")
    os.makedirs(root)
    put_long(root)
    trace = os.path.join(d, "t")
    run(["proglist", "--documents", os.path.join(d, "D"), "--trace", trace],
        "F6 F4 F1 EXIT F2 F3 9 EXE POST:AC" + tail)
    texts = open(trace, encoding="utf-8").read() if os.path.exists(trace) else ""
    check("run %d%s: the search's Break box" % (n, tail), ("Break" in texts, "Not Found" in texts), (True, False))
    check("run %d%s: the search's input box after the Break box" % (n, tail),
          after_last_break(texts, "Search For Text"), want)
    shutil.rmtree(d, ignore_errors=True)
d = tempfile.mkdtemp(prefix="orv-proglist-")
out = run(["proglist", "--documents", os.path.join(d, "D")], "SHIFT EXIT")
check("QUIT ends the list", out.strip(), "proglist -> 30029")

for call, keys, want in [
    ("pyapp_confirm_program_delete 1", "AC F1", "30004"),
    ("pyapp_confirm_program_delete 1", "F6", "30002"),
    ("pyapp_confirm_program_delete 2", "EXIT", "30002"),
    ('pyapp_transfer_result_box 3 "NAME" "X" 0', "F1", "0"),
    ('pyapp_transfer_result_box 3 "NAME" "X" 0', "EXIT", "1"),
    ('pyapp_transfer_result_box 4 "NAME" "X" 0', "F1", "1"),
    ('pyapp_transfer_result_box 4 "NAME" "X" 0', "F6", "0"),
]:
    # each run its own storage folder: a shared one may be in use by another test
    out = run(["popup", call, "--documents", tempfile.mkdtemp(dir=d)], keys).strip()
    check(call + " " + keys, out.rsplit(" ", 1)[-1] if out else "", want)

shutil.rmtree(d, ignore_errors=True)
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
