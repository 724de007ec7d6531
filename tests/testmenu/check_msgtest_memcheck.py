#!/usr/bin/env python3
"""The message screens of a run of numbers under valgrind's memcheck: no
screen may read uninitialised or invalid memory (a missing text is shown
empty, never as stale bytes). ctest runs 0-2400 and 3131-3149 in chunks,
each a single process.

usage: check_msgtest_memcheck.py VALGRIND ORVANTIS_PROBE FIRST LAST
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

VALGRIND, PROBE, FIRST, LAST = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
# The kinds of memcheck report that mean a read of memory never written or
# not owned; leaks are not this check's business.
READS = re.compile(r"Conditional jump or move depends on uninitialised|Use of uninitialised value|"
                   r"Syscall param .* uninitialised|Invalid (read|write) of size")
STEP = re.compile(r"^msgtest_show_id (-?\d+) -> \d+ waits=\d+$")

work = tempfile.mkdtemp(prefix="orv-msgmem-")
try:
    docs = os.path.join(work, "docs")
    ids = [str(n) for n in range(FIRST, LAST + 1)]
    args = [VALGRIND, "--tool=memcheck", "--leak-check=no", "--num-callers=8", PROBE, "scene", "msgtest"] + ids
    args += ["--auto-exit", "1", "--clock", "virtual", "--documents", docs]
    r = run(args, timeout=300, env=dict(os.environ, ORVANTIS_DOCUMENTS=docs))
    out, err = r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")
    check(r.returncode == 0, "scene msgtest %d-%d exits 0 under memcheck (%d)" % (FIRST, LAST, r.returncode))
    steps = [line for line in out.splitlines() if STEP.match(line)]
    check(len(steps) == len(ids), "every number is stepped: %d of %d" % (len(steps), len(ids)))
    lines = err.splitlines()
    reports = ["\n".join(lines[i:i + 6]) for i, line in enumerate(lines) if READS.search(line)]
    check(not reports, "no uninitialised or invalid read in %d-%d: %d reports\n%s" %
          (FIRST, LAST, len(reports), "\n".join(reports[:3])))
finally:
    shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if failures else 0)
