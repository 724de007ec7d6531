#!/usr/bin/env python3
"""Outputs of orvantis-headless that cannot be written: --trace and --shot
name the option, the path and the system's reason, the run exits 1 and the
other output is written all the same; a --documents folder that cannot be
made says why.

    check_output_errors.py ORVANTIS-HEADLESS
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, read_png, run  # noqa: E402

HEADLESS = sys.argv[1]


def headless(tmp, *options, wrap=()):
    docs = os.path.join(tmp, "D")
    r = run(list(wrap) + [HEADLESS, "--documents", docs, "--clock", "virtual", "--keys", "MENU"] + list(options),
            timeout=120)
    return r.returncode, r.stderr.decode("utf-8", "replace")


def mounts_work():
    """True when this process may mount file systems in a namespace of its own."""
    if not shutil.which("unshare"):
        return False
    return subprocess.run(["unshare", "-m", "sh", "-c", "mount -t tmpfs -o size=4k tmpfs /mnt"],
                          capture_output=True).returncode == 0


def written(path, is_png):
    if not os.path.isfile(path) or os.path.getsize(path) == 0:
        return False
    return read_png(path)[:2] == (384, 216) if is_png else True


with tempfile.TemporaryDirectory() as tmp:
    os.mkdir(os.path.join(tmp, "taken"))
    good_trace, good_shot = os.path.join(tmp, "good.txt"), os.path.join(tmp, "good.png")
    bad = [
        ("a folder in its place", os.path.join(tmp, "taken"), "Is a directory"),
        ("a missing folder", os.path.join(tmp, "no", "such", "out"), "No such file or directory"),
        ("a full device", "/dev/full", "No space left on device"),
        ("a name too long", os.path.join(tmp, "n" * 300), "File name too long"),
    ]
    for what, path, reason in bad:
        for option, other, other_option, is_png in (("--trace", good_shot, "--shot", True),
                                                    ("--shot", good_trace, "--trace", False)):
            if os.path.exists(other):
                os.remove(other)
            status, err = headless(tmp, option, path, other_option, other)
            line = "cannot write %s %s: %s\n" % (option, path, reason)
            check(status == 1 and line in err, "%s with %s: exit 1 and %r, got %d %r" % (option, what, line, status, err))
            check(written(other, is_png), "%s with %s: %s is written all the same" % (option, what, other_option))
    # Both at once: one line each.
    status, err = headless(tmp, "--trace", bad[0][1], "--shot", bad[1][1])
    check(status == 1 and err.count("cannot write ") == 2, "both unwritable: two lines, got %d %r" % (status, err))
    # A file system that is read-only, or that fills up during the run.
    if mounts_work():
        ro, small = os.path.join(tmp, "ro"), os.path.join(tmp, "small")
        os.mkdir(ro)
        os.mkdir(small)
        for what, mount, path, reason in (
                ("a read-only file system", "mount -t tmpfs -o ro tmpfs " + ro, os.path.join(ro, "t"),
                 "Read-only file system"),
                ("a file system that fills up", "mount -t tmpfs -o size=4k tmpfs " + small, os.path.join(small, "t"),
                 "No space left on device")):
            wrap = ["unshare", "-m", "sh", "-c", mount + ' && exec "$@"', "sh"]
            status, err = headless(tmp, "--trace", path, "--keys", " ".join(["MENU"] * 40), wrap=wrap)
            line = "cannot write --trace %s: %s\n" % (path, reason)
            check(status == 1 and line in err, "--trace on %s: exit 1 and %r, got %d %r" % (what, line, status, err))
    else:
        print("skipped: no file system can be mounted here")
    # A documents folder that cannot be made: the reason with the folder.
    a_file, dangling = os.path.join(tmp, "file"), os.path.join(tmp, "dangling")
    open(a_file, "w").close()
    os.symlink(os.path.join(tmp, "nowhere"), dangling)
    for docs, reason in ((a_file, "Not a directory"), (dangling, "File exists")):
        r = run([HEADLESS, "--documents", docs, "--clock", "virtual"])
        line = "cannot create documents folder %s: %s\n" % (docs, reason)
        check(r.returncode == 2 and line.encode() in r.stderr, "--documents %s: %r, got %r" % (docs, line, r.stderr))

print("FAILED %d" % len(failures) if failures else "OK")
sys.exit(1 if failures else 0)
