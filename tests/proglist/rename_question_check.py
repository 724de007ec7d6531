"""LOAD's question "Change file name?" from outside: `orvantis-probe scene
proglist` loads a text file whose name is no program name and is asked
for the new name AB; the row under the question names the file, cut
between characters.

usage: rename_question_check.py ORVANTIS-PROBE
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

PROBE = sys.argv[1]
failures = []


def calc_bytes(text):
    """Bytes of a name on the calculator: an accented letter takes two."""
    return sum(1 if ord(c) < 128 else 2 for c in text)


def rename_row(stem):
    """The row for the file stem + ".txt": a stem of more than 10 bytes
    gives its whole characters within 9 bytes and "~"."""
    if calc_bytes(stem) <= 10:
        return stem + ".txt"
    head = ""
    for c in stem:
        if calc_bytes(head + c) > 9:
            break
        head += c
    return head + "~.txt"


def rename_question(stem):
    d = tempfile.mkdtemp(prefix="orv-proglist-")
    root = os.path.join(d, "D", "Brenu", "Sample Tavrox")
    os.makedirs(root)
    open(os.path.join(root, stem + ".txt"), "wb").write(b"A=1\r\n")
    trace = os.path.join(d, "t")
    subprocess.run([PROBE, "scene", "proglist", "--documents", os.path.join(d, "D"), "--trace", trace, "--clock",
                    "virtual", "--keys", "F6 F4 EXE XTHETAT LOG EXE F6 EXIT EXIT"], capture_output=True, timeout=120)
    lines = open(trace, encoding="utf-8").read().splitlines() if os.path.exists(trace) else []
    asked = [i for i, line in enumerate(lines) if line.endswith(' "Change file name?"')]
    row = lines[asked[-1] + 1].split(" large ", 1)[1][1:-1] if asked and asked[-1] + 1 < len(lines) else None
    if row != rename_row(stem):
        failures.append("%s.txt: the row %r, want %r" % (stem, row, rename_row(stem)))
    shutil.rmtree(d, ignore_errors=True)


# Names of 8-20 characters with a two-byte letter at each byte 7-11, and
# names that fit or are cut in one-byte letters.
letters = "ABCDEFGHIJKLMNOPQRST"
stems = ["abééééééééx", "éééééééé", "ABCDEFGHIJKL", "ééééé"] + [
    letters[:at] + "é" + letters[at:length - 1] for at in range(7, 12) for length in (at + 1, 14, 20)]
with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    list(pool.map(rename_question, stems))
for f in failures:
    print(f)
print("%d of %d names wrong" % (len(failures), len(stems)))
sys.exit(1 if failures else 0)
