#!/usr/bin/env python3
"""The copy with a progress bar on storage files made here: a copy into a
folder, onto an existing file, from a file whose length field is wrong, and
the replacement after the user agreed in the overwrite question.

usage: copy_check.py ORVANTIS-PROBE
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "browser"))
from orvcheck import check, failures  # noqa: E402
from picture_files_check import storage_header  # noqa: E402

PROBE = sys.argv[1] if len(sys.argv) > 1 else "orvantis-probe"
BODY = bytes(range(256)) * 9  # more than two pieces of 1,024 bytes


def scene(docs, *calls, keys=None):
    trace = os.path.join(docs, "trace.txt")
    args = [PROBE, "scene", "popup", *calls, "--documents", docs, "--clock", "virtual", "--timeout", "20",
            "--trace", trace]
    if keys:
        args += ["--keys", keys]
    out = subprocess.run(args, capture_output=True, text=True, timeout=60)
    check(out.returncode == 0, "probe: " + out.stderr)
    text = open(trace, encoding="utf-8").read() if os.path.exists(trace) else ""
    return out.stdout, text


def main():
    docs = tempfile.mkdtemp(prefix="orv-copy-")
    try:
        root = os.path.join(docs, "Brenu", "Sample Tavrox")
        os.makedirs(os.path.join(root, "sub"))
        src = storage_header(32 + len(BODY)) + BODY
        with open(os.path.join(root, "src.g3m"), "wb") as f:
            f.write(src)
        copy = 'fls_copy_with_progress "\\\\fls0\\src.g3m" "\\\\fls0\\sub\\"'
        target = os.path.join(root, "sub", "src.g3m")

        out, _ = scene(docs, copy)
        check("fls_copy_with_progress -> 0" in out, "copy into a folder: " + out)
        check(open(target, "rb").read() == src, "the copy is identical")

        with open(target, "wb") as f:
            f.write(b"older")
        out, _ = scene(docs, copy)
        check("fls_copy_with_progress -> -13" in out, "onto an existing file: " + out)
        check(open(target, "rb").read() == b"older", "the existing file is unchanged")

        # the user agrees: the next copy replaces the file
        agree = 'fls_report_file_error -13 1 "\\\\fls0\\src.g3m" "\\\\fls0\\sub\\"'
        out, _ = scene(docs, agree, copy, keys="F1")
        check("fls_report_file_error -> 1" in out and "fls_copy_with_progress -> 0" in out, "after yes: " + out)
        check(open(target, "rb").read() == src, "replaced by the copy")
        # F6 leaves it, and the copy is refused again
        out, _ = scene(docs, agree, copy, keys="F6")
        check("fls_report_file_error -> 0" in out and "fls_copy_with_progress -> -13" in out, "after no: " + out)
        # AC is a break
        out, text = scene(docs, agree, keys="AC EXIT")
        check("fls_report_file_error -> 0" in out and "Break" in text, "AC: " + out)
        # a protected target stays and says so
        os.chmod(target, 0o444)
        out, text = scene(docs, agree, keys="F1 EXIT")
        check("fls_report_file_error -> 0" in out and "Data is protected" in text, "read-only: " + text)
        os.chmod(target, 0o644)

        short = storage_header(32 + len(BODY) - 1) + BODY
        with open(os.path.join(root, "short.g3m"), "wb") as f:
            f.write(short)
        out, _ = scene(docs, 'fls_copy_with_progress "\\\\fls0\\short.g3m" "\\\\fls0\\sub\\"')
        check("fls_copy_with_progress -> -44" in out, "wrong length field: " + out)
        check(not os.path.exists(os.path.join(root, "sub", "short.g3m")), "no target made")
        check(sorted(os.listdir(os.path.join(root, "sub"))) == ["src.g3m"], "no temporary file left")
    finally:
        shutil.rmtree(docs, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
