#!/usr/bin/env python3
"""One simulator per storage folder: while one orvantis-headless run holds a
Documents folder, a second one on it (or on a folder whose storage folder
links to it) exits 4; a run on another folder runs beside it. Apart from
check_headless.py because the first run holds its folder for seconds of real
time."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

HEADLESS, PROBE = sys.argv[1], sys.argv[2]


with tempfile.TemporaryDirectory() as tmp:
    one, two = os.path.join(tmp, "one"), os.path.join(tmp, "two")
    # A third Documents folder whose storage folder is a link to the first's.
    linked = os.path.join(tmp, "linked")
    os.makedirs(os.path.join(one, "Brenu", "Sample Tavrox"))
    os.makedirs(os.path.join(linked, "Brenu"))
    os.symlink(os.path.join(one, "Brenu", "Sample Tavrox"), os.path.join(linked, "Brenu", "Sample Tavrox"))
    # The first run holds the folder long enough for a loaded machine to start
    # the others meanwhile. A trial in which the first run had already ended
    # when the second one ran proves nothing: it is tried again.
    lock_env = dict(os.environ, ORVANTIS_DOCUMENTS=one)
    for attempt in range(3):
        first = subprocess.Popen([HEADLESS, "--documents", one, "--clock", "real", "--keys", "WAIT:10000"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Wait until the first run holds the lock: on a loaded machine its
        # start can take many seconds.
        deadline = time.monotonic() + 60
        seen = b""
        while time.monotonic() < deadline and first.poll() is None:
            seen = run([PROBE, "host", "instance"], env=lock_env).stdout.strip()
            if seen == b"busy":
                break
            time.sleep(0.05)
        r = run([HEADLESS, "--documents", one, "--clock", "virtual"])
        through_link = run([HEADLESS, "--documents", linked, "--clock", "virtual"])
        if first.poll() is None or (r.returncode == 4 and through_link.returncode == 4):
            break
        print("the first run ended before the second one; trying again", file=sys.stderr)
    check(r.returncode == 4, "second run on one folder exits 4 (got %d; the lock probe said %r, the first run %s)"
          % (r.returncode, seen, first.poll()))
    check(b"the storage folder is in use" in r.stderr, "and says the folder is in use")
    check(through_link.returncode == 4, "a run whose storage folder links to the held one exits 4 (got %d)"
          % through_link.returncode)
    r = run([HEADLESS, "--documents", two, "--clock", "virtual"])
    check(r.returncode == 0, "a run on another folder runs beside it")
    check(first.wait(timeout=60) == 0, "the first run ends normally")
    # A lock that cannot be made is told apart from one in use.
    bad = os.path.join(tmp, "bad")
    os.makedirs(bad)
    open(os.path.join(bad, "Brenu"), "w").close()
    r = run([HEADLESS, "--documents", bad, "--clock", "virtual"])
    check(r.returncode == 1 and b"cannot create the lock" in r.stderr, "no lock file: exit 1, told apart")


print("%d passed, %d failed" % (1 if not failures else 0, len(failures)))
sys.exit(1 if failures else 0)
