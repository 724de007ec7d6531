#!/usr/bin/env python3
"""Program text files checked from outside through `orvantis-probe prog`:
every named token round-trips alone, a program of all of them (also inside
strings) comes back whole, and an export and import through the storage
memory give the file and tokens expected.

usage: check_progtext.py PROBE
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

PROBE = sys.argv[1]


def prog(*args, stdin=None):
    r = run([PROBE, "prog"] + list(args), input=stdin)
    check(r.returncode == 0, "prog %s: exit %d %s" % (" ".join(args)[:60], r.returncode, r.stderr.decode()[:200]))
    return r.stdout.decode().strip()


def prog_lines(op, inputs, *options):
    """One answer line per input, all in one call (inputs on standard input)."""
    out = prog(op, *options, "-", stdin="".join(i + "\n" for i in inputs).encode()).splitlines()
    check(len(out) == len(inputs), "prog %s: %d answers to %d inputs" % (op, len(out), len(inputs)))
    return out


def named_codes():
    codes = []
    for line in prog("names").splitlines():
        code, name = line.split(" ")
        if name != "-":
            codes.append(code)
    return codes


codes = named_codes()
check(len(codes) == 1792 - 66, "named codes: %d" % len(codes))

# Each code alone, followed by a line end: tokens -> text -> tokens.
ones = []
alone = codes + ["90"]
texts = [line.split(" ")[1] for line in prog_lines("tok2text", [code + "0D" for code in alone])]
backs = prog_lines("text2tok", texts, "--hex")
for code, back in zip(alone, backs):
    back = back.split(" ")
    want = ("58" if code == "90" else code) + "0D"
    check(back[0] == "0" and back[2] == want, "code %s round trip: %s" % (code, back))
    ones.append(want)

# All of them in one program, one a line; then the same with '"' opening
# each line, so every name is written and read in its wrapped form.
for opener in ("", "22"):
    program = "".join(opener + t for t in ones)
    result, text = prog("tok2text", "--header", "0", program).split(" ")
    check(result == "0", "whole program written (opener %r)" % opener)
    back = prog("text2tok", "--hex", text).split(" ")
    check(back[:2] == ["0", "mode=0"] and back[2] == program, "whole program comes back (opener %r)" % opener)

# Export and import through the storage memory.
docs = tempfile.mkdtemp(prefix="orv-progtext-")
root = os.path.join(docs, "Brenu", "Sample Tavrox")
try:
    check(prog("export", "--documents", docs, "--header", "0", "\\\\fls0\\P.txt", "318932") == "0", "export")
    check(open(os.path.join(root, "P.txt"), "rb").read() == b"'ProgramMode:RUN\r\n1+2", "exported text")
    check(prog("import", "--documents", docs, "\\\\fls0\\P.txt") == "0 mode=0 318932", "import")
    check(prog("import", "--documents", docs, "--cap", "2", "\\\\fls0\\P.txt") == "5 mode=0 3189", "import --cap 2")
    check(prog("export", "--documents", docs, "--header", "1", "\\\\fls0\\P.txt", "33A934") == "0", "second export")
    check(open(os.path.join(root, "P.txt"), "rb").read() == b"'ProgramMode:BASE\r\n3*4", "replaced text")
    check(sorted(os.listdir(root)) == ["P.txt"], "only the text file: %s" % os.listdir(root))
finally:
    shutil.rmtree(docs, ignore_errors=True)

print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
