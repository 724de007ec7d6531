#!/usr/bin/env python3
"""Runs `orvantis-probe python` as a user would: printing, REPL values,
continuation lines, modules, breaks, recursion and memory errors."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]


def probe(*args):
    r = subprocess.run([PROBE, "python", *args], capture_output=True, timeout=120, text=True)
    return r.returncode, r.stdout.splitlines()


rc, out = probe("print(2**100)")
check(rc == 0 and out == [str(2**100)], "print(2**100): %r" % out)
rc, out = probe("x = 6", "x * 7", "None")
check(out == ["42"], "REPL values: %r" % out)
rc, out = probe("for i in range(3):", "print(1)")
check(out == ["1"], "continuation line runs nothing: %r" % out)
rc, out = probe("import sys")
check(out and out[-1].startswith("!ImportError"), "import sys: %r" % out)
rc, out = probe("import math", "print(math.floor(7.5), math.pi > 3)")
check(out == ["7 True"], "math: %r" % out)
for line in ("while True: pass", "x = 3 ** 3000000"):
    rc, out = probe("--break-after", "3", line)
    check(rc == 0 and out and out[-1].startswith("!KeyboardInterrupt"), "break in %s: %r" % (line, out))
rc, out = probe("def f(n): return f(n + 1)", "f(0)", "print(5)")
check(out[-1:] == ["5"] and any(l.startswith(("!RuntimeError", "!RecursionError")) for l in out),
      "recursion: %r" % out[-3:])
rc, out = probe("x = [0] * 400000", "print(1)")
check(out[-1:] == ["1"] and "!MemoryError" in out, "memory: %r" % out)
for bad in ([], ["--break-after"], ["--break-after", "0", "pass"], ["--break-after", "x", "pass"]):
    r = subprocess.run([PROBE, "python", *bad], capture_output=True, timeout=60)
    check(r.returncode == 2, "bad arguments %r exit 2" % bad)

sys.exit(1 if failures else 0)
