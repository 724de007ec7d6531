#!/usr/bin/env python3
"""Runs scripts under the Python core and under python3 and compares them.

Each script prints one line per case; a case that raises prints the
exception's type and message (the scripts catch them themselves), so one
wrong case shows as one differing line. A script with a NAME.out beside it
is compared with that file instead: the cases where the core differs from
CPython on purpose.

usage: compare_python3.py PYCORE_RUN SCRIPT.py...
"""
import os
import subprocess
import sys


def run(cmd, path):
    p = subprocess.run(cmd + [path], capture_output=True, timeout=300)
    last = p.stderr.decode("utf-8", "replace").rstrip("\n").split("\n")[-1] if p.returncode else ""
    return p.stdout.decode("utf-8", "replace"), p.returncode, last


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    core = [sys.argv[1], "--heap", "67108864"]
    failed = 0
    for path in sys.argv[2:]:
        expected = os.path.splitext(path)[0] + ".out"
        if os.path.exists(expected):
            # at the device's own heap size
            with open(expected, encoding="utf-8") as f:
                want = (f.read(), 0, "")
            got = run(core[:1], path)
        else:
            want = run([sys.executable, "-X", "int_max_str_digits=0"], path)
            got = run(core, path)
        if got == want:
            print("ok   %s (%d lines)" % (path, want[0].count("\n")))
            continue
        failed += 1
        print("FAIL %s" % path)
        g, w = got[0].split("\n"), want[0].split("\n")
        shown = 0
        for i in range(max(len(g), len(w))):
            gl = g[i] if i < len(g) else "<missing>"
            wl = w[i] if i < len(w) else "<missing>"
            if gl != wl:
                print("  line %d\n    got:  %s\n    want: %s" % (i + 1, gl[:300], wl[:300]))
                shown += 1
                if shown >= 15:
                    break
        if got[1:] != want[1:]:
            print("  exit got %r want %r" % (got[1:], want[1:]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
