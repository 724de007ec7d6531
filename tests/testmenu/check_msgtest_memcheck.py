#!/usr/bin/env python3
"""The message screens of runs of numbers in one language under valgrind's
memcheck: no screen may read uninitialised or invalid memory (a missing text
is shown empty, never as stale bytes; a code-page text is never read as a
calculator string past its end). ctest runs every language, each with the
numbers -3 to 2926 and 3131 to 3152 and the language's last-message run,
in two processes a language.

usage: check_msgtest_memcheck.py VALGRIND ORVANTIS_PROBE LANG RUN FIRST:LAST...
  LANG  the language index (0-7); RUN its last-message run (en, es, de, fr,
  pt, zh, ru) or - for none
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

VALGRIND, PROBE, LANG, RUN = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
RANGES = [tuple(int(n) for n in r.split(":")) for r in sys.argv[5:]]
# The kinds of memcheck report that mean a read of memory never written or
# not owned; leaks are not this check's business.
READS = re.compile(r"Conditional jump or move depends on uninitialised|Use of uninitialised value|"
                   r"Syscall param .* uninitialised|Invalid (read|write) of size")
STEP = re.compile(r"^msgtest_show_id (-?\d+) -> -?\d+ waits=\d+$")

work = tempfile.mkdtemp(prefix="orv-msgmem-")
try:
    docs = os.path.join(work, "docs")
    ids = [str(n) for first, last in RANGES for n in range(first, last + 1)]
    what = "language %s%s, %s" % (LANG, "" if RUN == "-" else " with run " + RUN,
                                  ", ".join("%d-%d" % r for r in RANGES))
    args = [VALGRIND, "--tool=memcheck", "--leak-check=no", "--num-callers=8", PROBE, "scene", "msgtest"] + ids
    args += ["--lang", LANG, "--auto-exit", "1", "--clock", "virtual", "--documents", docs]
    if RUN != "-":
        args += ["--run", RUN]
    r = run(args, timeout=300, env=dict(os.environ, ORVANTIS_DOCUMENTS=docs))
    out, err = r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")
    check(r.returncode == 0, "scene msgtest exits 0 under memcheck in %s (%d)" % (what, r.returncode))
    steps = [line for line in out.splitlines() if STEP.match(line)]
    # The run's own numbers come first, then one step a number.
    shown = [line.split()[1] for line in steps]
    check(shown[len(shown) - len(ids):] == ids, "every number is stepped in %s" % what)
    check(RUN == "-" or len(steps) > len(ids), "the last-message run is stepped in %s" % what)
    lines = err.splitlines()
    reports = ["\n".join(lines[i:i + 6]) for i, line in enumerate(lines) if READS.search(line)]
    check(not reports, "no uninitialised or invalid read in %s: %d reports\n%s" %
          (what, len(reports), "\n".join(reports[:3])))
finally:
    shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if failures else 0)
