#!/usr/bin/env python3
"""The boxes a user sees when the disk fails under a save, from outside: a
Noterra document, a Geometry picture (Store Picture 7), the list editor's
CSV file (SAVE-AS over an older one) and the work file written on entering
the notebook, each saved over an older file of its own while a preloaded
library fails the writes into the temporary file ("write") or the folder's
sync after the rename ("dirsync"). A failed write keeps the old file and
says "Device ERROR"; a failed sync leaves the new file and says "Saved, but
not yet safe". Neither is ever called full or a memory error.

usage: check_save_boxes.py ORVANTIS_PROBE EIO_PRELOAD
"""
import filecmp
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

PROBE, PRELOAD = sys.argv[1], sys.argv[2]
ROOT = os.path.join("Brenu", "Sample Tavrox")
BOX_LINE = re.compile(r'^TEXT x=36 y=\d+ large "(.*)"$')
WRONG = ("Full", "Memory ERROR")
# The outcome of each fault: the file left, a box line only it shows.
CASES = {"write": ("old", "Device ERROR"), "dirsync": ("new", "Saved, but not")}


def box_lines(trace):
    """The popup column's large-font lines of a trace, blanks left out."""
    out = []
    if os.path.exists(trace):
        with open(trace, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = BOX_LINE.match(line.rstrip("\n"))
                if m and m.group(1).strip():
                    out.append(m.group(1).strip())
    return out


def probe(args, docs, fault=None, trace=None):
    env = dict(os.environ, ORVANTIS_DOCUMENTS=docs)
    if fault:
        env.update(LD_PRELOAD=PRELOAD, ORV_EIO=fault)
    if args[0] == "scene":
        args = args + ["--documents", docs, "--clock", "virtual"] + (["--trace", trace] if trace else [])
    return run([PROBE] + args, timeout=120, env=env)


def noterra(docs, fault, trace):
    os.makedirs(os.path.join(docs, ROOT), exist_ok=True)
    args = ["scene", "notr", "open NOTR1", 'replace 1 81 "%s"', "save 13", "--path", "\\\\fls0\\DOC.g1e",
            "--keys", "EXIT"]
    if fault is None:
        probe([a % "B" if "%s" in a else a for a in args], docs)
    else:
        probe([a % "C" if "%s" in a else a for a in args], docs, fault, trace)
    return os.path.join(docs, ROOT, "DOC.g3e")


def geopict(docs, fault, trace):
    os.makedirs(os.path.join(docs, ROOT), exist_ok=True)
    keys = ["--keys", "EXE 7 EXE F1 EXIT"]
    if fault is None:
        probe(["scene", "geodoc", "open G", "addpoint 0 0", "redraw", "storepicture"] + keys, docs)
    else:
        probe(["scene", "geodoc", "open G", "addpoint 1 1", "addpoint 2 1", "redraw", "storepicture"] + keys,
              docs, fault, trace)
    return os.path.join(docs, ROOT, "Pict", "Pict07.g3p")


def csv(docs, fault, trace):
    if fault is None:
        probe(["scene", "ledit", "--lang", "0", "--keys", "1 EXE 2 EXE CODE:26 F1 EXE"], docs)
    else:
        probe(["scene", "ledit", "--lang", "0", "--keys", "1 EXE 2 EXE 3 EXE CODE:26 F1 EXE F1"], docs, fault, trace)
    return os.path.join(docs, ROOT, "FILE1.csv")


def workfile(docs, fault, trace):
    os.makedirs(os.path.join(docs, ROOT), exist_ok=True)
    image = os.path.join(os.path.dirname(docs), "b.img" if fault else "a.img")
    probe(["mem", "var_reset_all", "var_list_create 1 1 %d" % (5 if fault else 3), "--image", image], docs)
    probe(["scene", "popup", "kern_notr_enter", "--load", image, "--keys", "EXIT"], docs, fault, trace)
    return os.path.join(docs, ROOT, "NOTRWORK.tmp")


work = tempfile.mkdtemp(prefix="orv-saveboxes-")
try:
    for writer in (noterra, geopict, csv, workfile):
        for fault, (left, shown) in CASES.items():
            what = "%s, %s failing" % (writer.__name__, fault)
            base = os.path.join(work, "%s-%s" % (writer.__name__, fault))
            docs = os.path.join(base, "docs")
            os.makedirs(docs)
            target = writer(docs, None, None)
            check(os.path.exists(target), "%s: the older file is made" % what)
            if not os.path.exists(target):
                continue
            old = os.path.join(base, "old")
            shutil.copyfile(target, old)
            trace = os.path.join(base, "trace")
            writer(docs, fault, trace)
            now = "none" if not os.path.exists(target) else "old" if filecmp.cmp(old, target, False) else "new"
            check(now == left, "%s: the %s file is left (%s)" % (what, left, now))
            lines = box_lines(trace)
            check(any(shown in line for line in lines), "%s: %r shown (%s)" % (what, shown, " | ".join(lines)))
            if writer is csv:
                check("[FILE1.csv]" in lines, "%s: the overwrite box names the file once (%s)" %
                      (what, " | ".join(lines)))
            check(not any(w in line for line in lines for w in WRONG), "%s: never full nor a memory error (%s)" %
                  (what, " | ".join(lines)))
    # The attribute table's name held by a folder: the work file is saved,
    # the table's failure shown as the device's.
    docs = os.path.join(work, "table-folder", "docs")
    os.makedirs(docs)
    workfile(docs, None, None)
    os.makedirs(os.path.join(docs, ROOT, ".orvantis-attributes"))
    trace = os.path.join(work, "table-folder", "trace")
    target = workfile(docs, "none", trace)
    lines = box_lines(trace)
    check(any("Device ERROR" in line for line in lines), "attribute table a folder: box shown (%s)" % " | ".join(lines))
finally:
    shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if failures else 0)
