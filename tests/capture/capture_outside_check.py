#!/usr/bin/env python3
"""Captures through orvantis-headless and bitmaps through orvantis-probe.

usage: capture_outside_check.py HEADLESS PROBE"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def headless(exe, docs, keys, shot=None):
    args = [exe, "--documents", docs, "--clock", "virtual", "--keys", keys]
    if shot:
        args += ["--shot", shot]
    return subprocess.run(args, capture_output=True, timeout=120).returncode


def main():
    exe, probe = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as docs:
        root = os.path.join(docs, "Brenu", "Sample Tavrox")
        os.makedirs(root)
        for name, text in (("hello.py", 'print("hello")\n'), ("._hello.py", "x"), ("keep.py", "print(1)\n")):
            open(os.path.join(root, name), "w").write(text)
        capt = os.path.join(root, "Capt")
        shot = os.path.join(docs, "s.png")
        # 1: capture 3 matches the shot
        rc = headless(exe, docs, "MENU FD SHIFT 7 3 EXE", shot)
        check = [sys.executable, os.path.join(HERE, "check_capture_file.py"), os.path.join(capt, "Capt03.g3p"), shot]
        if rc != 0 or subprocess.run(check).returncode != 0:
            failures.append("capture 3 (rc %d)" % rc)
        # 2: 21 is out of range
        rc = headless(exe, docs, "MENU FD SHIFT 7 2 1 EXE EXIT")
        if rc != 0 or any(n.startswith("Capt21") for n in os.listdir(capt)):
            failures.append("capture 21 (rc %d)" % rc)
        # 3: F6 keeps the old capture, F1 replaces it with a valid one
        old = open(os.path.join(capt, "Capt03.g3p"), "rb").read()
        rc = headless(exe, docs, "MENU FD SHIFT 7 3 EXE F6")
        if rc != 0 or open(os.path.join(capt, "Capt03.g3p"), "rb").read() != old:
            failures.append("declined overwrite (rc %d)" % rc)
        rc = headless(exe, docs, "MENU FD DOWN SHIFT 7 3 EXE F1", shot)
        if rc != 0 or subprocess.run(check).returncode != 0 or sorted(os.listdir(capt)) != ["Capt03.g3p"]:
            failures.append("accepted overwrite (rc %d)" % rc)
        # 4: delete keeps on F6, takes the file and its companion on F1
        rc = headless(exe, docs, "MENU FD FD F5 F6")
        if rc != 0 or not os.path.exists(os.path.join(root, "hello.py")):
            failures.append("delete declined (rc %d)" % rc)
        rc = headless(exe, docs, "MENU FD FD F5 F1")
        left = sorted(n for n in os.listdir(root) if n.endswith(".py"))
        if rc != 0 or left != ["keep.py"]:
            failures.append("delete (rc %d): %r" % (rc, left))
    # 5: the link's capture mode is the capture's format
    with tempfile.TemporaryDirectory() as docs:
        capt = os.path.join(docs, "Brenu", "Sample Tavrox", "Capt")
        for mode, name, magic in (("1", "Capt03.bmp", b"BM"), ("0", "Capt04.g3p", None)):
            slot = name[4:6].lstrip("0")
            r = subprocess.run([probe, "scene", "popup", "link_settings_set 0 0 " + mode, "capture_to_slot " + slot,
                                "--documents", docs, "--clock", "virtual"],
                               capture_output=True, text=True, timeout=60)
            path = os.path.join(capt, name)
            written = os.path.exists(path) and (magic is None or open(path, "rb").read(2) == magic)
            if r.returncode != 0 or "capture_to_slot -> 0" not in r.stdout or not written:
                failures.append("capture mode %s: rc %d %r, %s %s" % (mode, r.returncode, r.stdout[-200:], name,
                                                                     sorted(os.listdir(capt)) if os.path.isdir(capt) else "no folder"))
        other = [n for n in os.listdir(capt) if n not in ("Capt03.bmp", "Capt04.g3p")] if os.path.isdir(capt) else []
        if other:
            failures.append("capture mode: other files %r" % other)
    # 6: bitmaps
    docs = tempfile.mkdtemp()
    try:
        if subprocess.run([sys.executable, os.path.join(HERE, "check_bitmap.py"), probe, docs]).returncode != 0:
            failures.append("bitmaps")
    finally:
        shutil.rmtree(docs, ignore_errors=True)
    if failures:
        print("failed: " + ", ".join(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
