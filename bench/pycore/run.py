#!/usr/bin/env python3
"""Runs each benchmark script under the Python core and under python3.

usage: run.py PYCORE_RUN [--heap BYTES]
Prints "NAME ratio R" (best-of-3 CPU time of the core / of python3, equal
stdout required) and last "worst ratio R".
"""
import os
import resource
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = ["fib.py", "int_loops.py", "float_math.py", "str_build.py", "list_sort.py", "dict_use.py"]


def cpu_run(cmd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    p = subprocess.run(cmd, capture_output=True, cwd=HERE)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime), p


def best(cmd):
    times = []
    out = None
    for _ in range(3):
        t, p = cpu_run(cmd)
        if p.returncode:
            sys.stderr.write(p.stderr.decode("utf-8", "replace"))
            return None, p.stdout
        times.append(t)
        out = p.stdout
    return min(times), out


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    core = os.path.abspath(sys.argv[1])
    heap = sys.argv[3] if sys.argv[2:3] == ["--heap"] else "67108864"
    worst = 0.0
    ok = True
    for name in SCRIPTS:
        tc, oc = best([core, "--heap", heap, name])
        tp, op = best([sys.executable, name])
        if tc is None or tp is None or oc != op:
            print("%s failed (output differs or error)" % name)
            ok = False
            continue
        ratio = tc / max(tp, 1e-3)
        worst = max(worst, ratio)
        print("%s ratio %.2f" % (os.path.splitext(name)[0], ratio))
    print("worst ratio %.2f" % worst)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
