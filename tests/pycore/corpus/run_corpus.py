#!/usr/bin/env python3
"""Runs the Python corpus under pycore-run and compares with the expected files.

cpython/ and own/: NAME.py against NAME.out (stdout) and NAME.err (exit code
and last stderr line; absent = exit 0). repl/: NAME.txt through --repl
against NAME.out. A script whose first line is "# heap: BYTES" runs at that
heap (one small enough that its loops bring about collections).

usage: run_corpus.py PYCORE_RUN [--heap BYTES] [NAME...]
"""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))


def read(path):
    return open(path, "rb").read() if os.path.exists(path) else b""


def own_heap(path, default):
    with open(path, "rb") as f:
        first = f.readline().decode("utf-8", "replace")
    return first[len("# heap:"):].strip() if first.startswith("# heap:") else default


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    runner = os.path.abspath(args.pop(0))
    heap = "67108864"
    if args[:1] == ["--heap"]:
        heap = args[1]
        args = args[2:]
    only = set(args)
    cases = []
    for folder in ("cpython", "own", "repl"):
        d = os.path.join(HERE, folder)
        if not os.path.isdir(d):
            continue
        for name in sorted(os.listdir(d)):
            base, ext = os.path.splitext(name)
            if ext not in (".py", ".txt") or (folder == "repl") != (ext == ".txt"):
                continue
            if not only or base in only:
                cases.append((folder, d, name, base))

    def run_case(case):
        folder, d, name, base = case
        if folder == "repl":
            with open(os.path.join(d, name), "rb") as f:
                return subprocess.run([runner, "--heap", heap, "--repl"], stdin=f, cwd=d, capture_output=True, timeout=120)
        return subprocess.run([runner, "--heap", own_heap(os.path.join(d, name), heap), name], cwd=d,
                              capture_output=True, timeout=120)

    # The files are independent processes: run them side by side, report in order.
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(run_case, cases))
    failed = []
    count = len(cases)
    for (folder, d, name, base), p in zip(cases, results):
        want_out = read(os.path.join(d, base + ".out"))
        want_err = read(os.path.join(d, base + ".err"))
        got_err = b""
        if folder != "repl" and p.returncode:
            last = p.stderr.decode("utf-8", "replace").rstrip("\n").split("\n")[-1]
            got_err = ("%d\n%s\n" % (p.returncode, last)).encode()
        if p.returncode < 0 or p.stdout != want_out or (folder != "repl" and got_err != want_err):
            failed.append(folder + "/" + name)
            print("FAIL %s/%s (exit %d)" % (folder, name, p.returncode))
            got = p.stdout.decode("utf-8", "replace").split("\n")
            want = want_out.decode("utf-8", "replace").split("\n")
            for i, (g, w) in enumerate(zip(got + [""] * len(want), want + [""] * len(got))):
                if g != w:
                    print("  line %d\n    got:  %r\n    want: %r" % (i + 1, g[:300], w[:300]))
                    break
            if got_err != want_err:
                print("  stderr got %r want %r" % (got_err, want_err))
                print("  " + p.stderr.decode("utf-8", "replace")[-600:])
    print("%d of %d corpus files pass" % (count - len(failed), count))
    return 1 if failed or not count else 0


if __name__ == "__main__":
    sys.exit(main())
