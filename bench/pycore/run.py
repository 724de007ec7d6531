#!/usr/bin/env python3
"""Runs each benchmark script under the Python core and under python3.

usage: run.py PYCORE_RUN [--heap BYTES] [--times N]
(default: the core's own 1 MiB; --times: each script's text N times over, N
times the work, so that start-up counts less). Prints "NAME ratio R
collections C" (median of 5 CPU times of the core / of /usr/bin/python3,
equal stdout required, a failing run is not timed; C = the core's garbage
collections) and last "worst ratio R".
"""
import os
import resource
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = ["fib.py", "int_loops.py", "for_range.py", "float_math.py", "str_build.py", "list_sort.py",
           "list_ops.py", "dict_use.py", "closures.py", "exceptions.py", "attr_read.py", "attr_write.py",
           "method_call.py", "object_init.py", "class_mix.py"]
# the reference, not whatever python3 is first on PATH
CPYTHON = "/usr/bin/python3"
RUNS = 5


WORK_DIR = [HERE]


def cpu_run(cmd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    p = subprocess.run(cmd, capture_output=True, cwd=WORK_DIR[0])
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime), p


LAST_COLLECTIONS = ["?"]


def median(cmd):
    times = []
    out = None
    for _ in range(RUNS):
        t, p = cpu_run(cmd)
        if p.returncode:
            sys.stderr.write(p.stderr.decode("utf-8", "replace"))
            return None, p.stdout
        times.append(t)
        out = p.stdout
        err = p.stderr.decode("utf-8", "replace")
        if "collections=" in err:
            LAST_COLLECTIONS[0] = err.split("collections=")[1].split()[0]
    times.sort()
    return times[len(times) // 2], out


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    core = os.path.abspath(sys.argv[1])
    args = sys.argv[2:]
    heap_args, times = [], 1
    while args:
        if args[0] == "--heap" and len(args) > 1:
            heap_args, args = ["--heap", args[1]], args[2:]
        elif args[0] == "--times" and len(args) > 1:
            times, args = int(args[1]), args[2:]
        else:
            print(__doc__)
            return 2
    tmp = tempfile.TemporaryDirectory()
    if times > 1:
        WORK_DIR[0] = tmp.name
        for name in SCRIPTS:
            with open(os.path.join(HERE, name)) as f:
                text = f.read()
            with open(os.path.join(tmp.name, name), "w") as f:
                f.write((text.rstrip("\n") + "\n") * times)
    worst = 0.0
    ok = True
    for name in SCRIPTS:
        tc, oc = median([core, "--mem-report"] + heap_args + [name])
        if tc is None:
            print("%s failed under the core: not timed" % name)
            ok = False
            continue
        tp, op = median([CPYTHON, name])
        if tc is None or tp is None or oc != op:
            print("%s failed (output differs or error)" % name)
            ok = False
            continue
        ratio = tc / max(tp, 1e-3)
        worst = max(worst, ratio)
        print("%s ratio %.2f collections %s" % (os.path.splitext(name)[0], ratio, LAST_COLLECTIONS[0]))
    print("worst ratio %.2f" % worst)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
