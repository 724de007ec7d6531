#!/usr/bin/env python3
"""Checks of pycore-run from outside: heap, exhaustion, recursion, breaks,
input(), imports and abandoned runs.

usage: run_checks.py PYCORE_RUN
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "import_fixture")


def run(core, args, stdin=b"", cwd=None, timeout=60):
    t = time.time()
    p = subprocess.run([core] + args, input=stdin, capture_output=True, cwd=cwd, timeout=timeout)
    return p.returncode, p.stdout.decode(), p.stderr.decode(), time.time() - t


def last(err):
    lines = err.rstrip("\n").split("\n")
    return lines[-1] if lines else ""


def main():
    core = os.path.abspath(sys.argv[1])
    failures = []

    def check(what, cond, detail=""):
        if not cond:
            failures.append(what)
            print("FAIL", what, detail)

    rc, out, err, _ = run(core, ["--mem-report", "-c", "pass"])
    free = int(err.split("free-after-init=")[1].split()[0])
    check("free after init >= 1000000", free >= 1000000, err)
    rc, out, err, _ = run(core, ["-c", "l = list(range(200000)); print(sum(l))"])
    check("200000-item list at the default heap", out == "19999900000\n", out + err)

    for src in ["[0]*10**12", "'a'*2**40", "10**10**10", "l = []\nwhile True: l.append([1, 2])"]:
        rc, out, err, _ = run(core, ["-c", src])
        check("MemoryError: " + src, rc == 1 and last(err) == "MemoryError", err)
    # the handler prints with the heap full; the uncaught report needs no heap
    fill = "l = []\ndef fill():\n    while True: l.append((1, len(l)))\n"
    rc, out, err, _ = run(core, ["-c", fill + "try:\n    fill()\nexcept MemoryError:\n    print('full', len(l) > 1000, sep=':', end='!\\n')"])
    check("MemoryError handler prints", rc == 0 and out == "full:True!\n", out + err)
    rc, out, err, _ = run(core, ["-c", fill + "fill()"])
    want = 'Traceback (most recent call last):\n  File "<string>", line 4, in <module>\n  File "<string>", line 3, in fill\nMemoryError\n'
    check("uncaught MemoryError traceback", rc == 1 and err == want, err)
    rc, out, err, _ = run(core, ["--repl"], b"l = []\nwhile True: l.append([1, 2])\nl = None\nprint(sum(range(1000)))\n")
    check("shell runs after MemoryError", out == "499500\n", out + err)

    # SystemExit ends pycore-run as it ends python3: status, text on stderr
    for src, want_rc, want_err in [("raise SystemExit", 0, ""), ("raise SystemExit(3)", 3, ""),
                                   ("raise SystemExit(None)", 0, ""), ("raise SystemExit('bye')", 1, "bye\n"),
                                   ("raise SystemExit(1, 2)", 1, "(1, 2)\n"), ("raise SystemExit(True)", 1, ""),
                                   ("print('x'); raise SystemExit(-1)", 255, ""), ("raise SystemExit(2**70)", 255, ""),
                                   ("try:\n    raise SystemExit(4)\nexcept SystemExit as e:\n    print(e.args)", 0, "")]:
        rc, out, err, _ = run(core, ["-c", src])
        check("exit: " + src, rc == want_rc and err == want_err, "%d %r" % (rc, err))

    # what a script drops comes back, at the device's 1 MiB
    mib = ["--heap", "1048576"]
    dropped = [
        ("a big list dropped", "x = [0]*150000; x = None; y = [0]*150000; print(len(y))", "150000\n"),
        ("8000 tuples rebuilt 20 times",
         "for r in range(20):\n    pts = []\n    for i in range(8000): pts.append((i, i * 0.5))\nprint(len(pts))", "8000\n"),
        ("8000 instances rebuilt 20 times",
         "class P:\n    def __init__(self, x, y): self.x = x; self.y = y\n"
         "for r in range(20):\n    pts = None\n    pts = [P(i, i) for i in range(8000)]\nprint(len(pts))", "8000\n"),
    ]
    # Under the sanitizers stale stack words can keep a dropped block alive
    # (the native stack is scanned conservatively), so only the normal tree
    # holds what a script drops to coming back.
    sanitized = os.environ.get("ORV_SANITIZED") == "1"
    for what, src, want in dropped:
        rc, out, err, _ = run(core, mib + ["-c", src])
        check(what, sanitized or (rc == 0 and out == want), out + err)
    # what a list gives up, however it gives it up, comes back
    shrink = ("def fill():\n    c = []\n    try:\n        while True: c.append([0] * 1000)\n"
              "    except MemoryError:\n        pass\n    return c\n"
              "def pops(c):\n    while c: c.pop()\n"
              "def dels(c):\n    while c: del c[-1]\n"
              "def removes(c):\n    while c: c.remove(c[0])\n"
              "def clear(c): c.clear()\ndef del_slice(c): del c[:]\n"
              "def assign(c): c[:] = []\ndef times(c): c *= 0\ndef init(c): c.__init__()\n"
              "for drop in (pops, dels, removes, clear, del_slice, assign, times, init):\n"
              "    c = fill(); n = len(c); drop(c); m = len(fill())\n"
              "    print(drop.__name__, m * 10 >= n * 9)\n    c = None\n")
    rc, out, err, _ = run(core, mib + ["-c", shrink])
    check("removed list items come back", sanitized or (rc == 0 and "False" not in out and out.count("True") == 8), out + err)
    # values held by instances and names held only by a class's key table outlive collections
    kept = ("class P:\n    def __init__(self, i): self.a = [i]; self.b = str(i) * 3\n"
            "class Q: pass\n"
            "ps = [P(i) for i in range(1500)]\nqs = [Q() for i in range(1500)]\n"
            "for i, q in enumerate(qs): setattr(q, ''.join(['na', 'me']), i)\n"
            "for r in range(12): junk = [[j] for j in range(5000)]\n"
            "print(all(p.a == [i] and p.b == str(i) * 3 for i, p in enumerate(ps)),"
            " all(q.name == i for i, q in enumerate(qs)))")
    rc, out, err, _ = run(core, mib + ["-c", kept])
    check("instance values kept across collections", rc == 0 and out == "True True\n", out + err)
    # instances of one class share their attribute names: 16,000 points fit
    rc, out, err, _ = run(core, mib + ["-c", "class P:\n    def __init__(self, x, y): self.x = x; self.y = y\n"
                                       "pts = [P(i, i) for i in range(16000)]\nprint(sum(p.x + p.y for p in pts))"])
    check("16000 two-attribute instances at 1 MiB", rc == 0 and out == "255984000\n", out + err)
    fills = ("def fill():\n    d = {}\n    i = 0\n    try:\n        while True:\n            d[i] = i\n            i += 1\n"
             "    except MemoryError:\n        pass\n    n = len(d)\n    d.clear()\n    return n\n"
             "print(fill(), fill(), fill(), fill())")
    rc, out, err, _ = run(core, mib + ["-c", fills])
    counts = [int(w) for w in out.split()] if rc == 0 else []
    check("four fills in one core alike", len(counts) == 4 and max(counts) - min(counts) <= max(counts) // 100, out + err)
    # the same in the shell, one line at a time: MemoryError at module level
    shell = b"".join(b"d = {}; i = 0\nwhile True: d[i] = i; i += 1\nprint(len(d))\nd = None\n" for _ in range(4))
    rc, out, err, _ = run(core, mib + ["--repl"], shell + b"x = [0]*150000\nx = None\ny = [0]*150000\nprint(len(y))\n")
    lines = out.split()
    check("shell fills alike", sanitized or len(lines) == 5 and len(set(lines[:4])) == 1 and int(lines[0]) > 60000, out + err)
    check("shell: a big list dropped", sanitized or lines[4:] == ["150000"], out + err)

    deep = [
        "def f(): f()\nf()",
        "l = []\nfor i in range(10000): l = [l]\nrepr(l)",
        "x = " + "-" * 100000 + "1",
        "class A:\n    def __repr__(self): return repr(self)\nrepr(A())",
        "class A:\n    def __eq__(self, o): return self == o\nA() == A()",
    ]
    for src in deep:
        rc, out, err, _ = run(core, ["-c", src])
        check("recursion: " + src[:30], rc == 1 and last(err) == "RuntimeError: maximum recursion depth exceeded", err[-300:])
    rc, out, err, _ = run(core, ["-c", "def d(n):\n    try:\n        return d(n + 1)\n    except RuntimeError:\n        return n\nprint(d(0))"])
    check("recursion depth 900 to 1000", out.strip().isdigit() and 900 <= int(out) <= 1000, out + err)

    with tempfile.TemporaryDirectory() as tmp:
        loop = os.path.join(tmp, "loop.py")
        with open(loop, "w") as f:
            f.write("i = 0\nwhile True: i += 1\n")
        rc, out, err, _ = run(core, ["--break-on-site", "vm", loop])
        check("break vm at line 2", rc == 1 and 'line 2, in <module>' in err and last(err) == "KeyboardInterrupt", err)
        big = os.path.join(tmp, "big.py")
        with open(big, "w") as f:
            f.write("n = 40000\nprint('A')\na = 7 ** n\nprint('B')\ns = str(a)\n")
        rc, out, err, _ = run(core, ["--break-on-site", "mul", big])
        check("break mul at line 3", out == "A\n" and "line 3, in <module>" in err and last(err) == "KeyboardInterrupt", out + err)
        rc, out, err, _ = run(core, ["--break-on-site", "text", big])
        check("break text at line 5", out == "A\nB\n" and "line 5, in <module>" in err and last(err) == "KeyboardInterrupt", out + err)
    for src in ["while True: pass", "print(sum(range(10**10)))"]:
        rc, out, err, took = run(core, ["--break-after-ms", "300", "-c", src], timeout=10)
        check("break after 300 ms: " + src, last(err) == "KeyboardInterrupt" and took < 3, "%s %.2f" % (err, took))

    rc, out, err, _ = run(core, ["-c", 'n = input("Name? "); print("Hi " + n)'], b"Ada\n")
    check("input()", out == "Name? Hi Ada\n", out + err)
    rc, out, err, _ = run(core, ["-c", "input()"], b"")
    check("input() at the end", last(err).startswith("EOFError"), err)

    rc, out, err, _ = run(core, [os.path.join(FIXTURE, "main.py")])
    want = ("m runs\nTrue 42 helped 42\nNameError name '_hidden' is not defined\n" +
            "".join("ImportError %s\n" % n for n in ["sub/x", "..", "sub\\x", "pre", "pkg", "nosuch"]) +
            "bad runs\nbad failed: division by zero\nbad runs\n")
    check("imports", out == want, out)
    check("bad.py reports its line", 'File "bad.py", line 3, in <module>' in err and last(err) == "ZeroDivisionError: division by zero", err)

    script = os.path.join(FIXTURE, "module_attrs.py")
    rc, out, err, _ = run(core, [script], cwd=FIXTURE)
    want = subprocess.run(["/usr/bin/python3", script], capture_output=True, cwd=FIXTURE).stdout.decode()
    check("module attributes that change", out == want, out + err + want)

    ask = os.path.join(FIXTURE, "ask.py")
    rc1, out1, err1, _ = run(core, [ask], b"Ada\n10\n")
    rc2, out2, err2, _ = run(core, ["--abandon", "200", ask], b"Ada\n10\n")
    check("abandoned runs leave nothing behind", rc1 == rc2 == 0 and out1 == out2 and "hello Ada 45 200" in out1, out1 + out2 + err2)

    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
