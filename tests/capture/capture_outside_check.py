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
    # 5: bitmaps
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
