#!/usr/bin/env python3
"""CSV transfers through `orvantis-probe csv`, files written and read here:
number texts against Python's decimal (15 digits, half up) and fractions,
the export's bytes, the pre-scan's counts and a matrix import.

    check_csv_probe.py PROBE
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
from decimal import ROUND_HALF_UP, Context, Decimal
from fractions import Fraction

PROBE = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="orv-csvprobe-")
ROOT = os.path.join(WORK, "Brenu", "Sample Tavrox")
failures = []


def run(*args, stdin=None):
    cmd = [PROBE] + list(args)
    out = subprocess.run(cmd, input=stdin, capture_output=True, text=True, timeout=120,
                         env=dict(os.environ, ORVANTIS_DOCUMENTS=WORK))
    if out.returncode != 0:
        failures.append("%s: exit %d %s" % (" ".join(args[:4]), out.returncode, out.stderr.strip()))
    return out.stdout


def csv(*args, load=None, image=None, settings=None):
    opts = ["csv", "--documents", WORK]
    if load:
        opts += ["--load", load]
    if image:
        opts += ["--image", image]
    if settings:
        opts += ["--settings", str(settings)]
    return run(*(opts + list(args)))


def expect(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


def put(name, data):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name), "wb") as f:
        f.write(data)


def nibbles_to_hex(nibbles):
    nibbles = nibbles + [0] * (24 - len(nibbles))
    return "".join("%X" % n for n in nibbles)


def real_hex(value):
    """The stored real of a Decimal already rounded to 15 digits, or None."""
    if value == 0:
        return "0" * 24
    sign, digits, _ = value.as_tuple()
    exp = value.adjusted()
    if not -99 <= exp <= 99:
        return None
    digits = list(digits)
    while digits and digits[0] == 0:
        digits.pop(0)
    digits = (digits + [0] * 15)[:15]
    biased = exp + 100
    return nibbles_to_hex([biased // 100 + (5 if sign else 0), biased // 10 % 10, biased % 10] + digits)


def decimal_want(text):
    value = Context(prec=15, rounding=ROUND_HALF_UP).plus(Decimal(text))
    if value == 0:
        return "code 3 value=" + "0" * 24
    h = real_hex(value)
    return "code 4 value=F" + "0" * 23 if h is None else "code 3 value=" + h


def fraction_want(a, b):
    f = Fraction(a, b)
    whole, num = divmod(f.numerator, f.denominator)
    if num == 0:
        return "code 3 value=" + real_hex(Decimal(whole))
    parts = ([str(whole)] if whole else []) + [str(num), str(f.denominator)]
    nib = [int(c) if c != ":" else 10 for c in ":".join(parts)]
    if len(nib) > 10:
        return "code 4 value=F" + "0" * 23
    return "code 3 value=" + nibbles_to_hex([1, 10, len(nib) - 1] + nib)


def random_decimal(rnd):
    text = rnd.choice(["", "+", "-"]) + "0" * rnd.randint(0, 3)
    n = rnd.randint(1, 39)
    digits = "".join(rnd.choice("0123456789") for _ in range(n))
    point = rnd.randint(0, n)
    text += digits[:point] + ("." + digits[point:] if point < n else "")
    if rnd.random() < 0.7:
        text += rnd.choice("Ee") + rnd.choice(["", "+", "-"]) + "%d" % rnd.randint(0, 60)
    return text


def check_numbers():
    rnd = random.Random(121)
    texts = [random_decimal(rnd) for _ in range(300)]
    texts += ["1E99", "1E0099", "1E100", "0.1E-99", "9.9999999999999999", "1" + "0" * 62, "1" + "0" * 63]
    got = run("csv", "--documents", WORK, "parse", "-", stdin="\n".join(texts) + "\n").splitlines()
    expect("parse answers", len(got), len(texts))
    for text, line in zip(texts, got):
        if len(text) > 63:
            want = "code 4 value=F" + "0" * 23
        else:
            # Exponents of three digits are refused before any rounding.
            want = decimal_want(text)
        expect("parse %s" % text, line, want)

    pairs = [(rnd.randint(0, 99999), rnd.randint(1, 99999)) for _ in range(200)]
    got = run("csv", "--documents", WORK, "parse", "-",
              stdin="".join("=%d/%d\n" % p for p in pairs)).splitlines()
    for (a, b), line in zip(pairs, got):
        expect("parse =%d/%d" % (a, b), line, fraction_want(a, b))

    fixed = {
        "=6/4": "code 3 value=1A41A1A20000000000000000",
        "=-1+1/2": "code 4 value=F" + "0" * 23,
        "=1/0": "code 4 value=F" + "0" * 23,
        "=12345678901/2": "code 4 value=F" + "0" * 23,
        "=3/3": "code 3 value=100100000000000000000000",
        "=1/9999999999": "code 4 value=F" + "0" * 23,
    }
    got = csv("parse", *fixed.keys()).splitlines()
    for (text, want), line in zip(fixed.items(), got):
        expect("parse %s" % text, line, want)
    expect("format =6/4", csv("format", "1A41A1A20000000000000000"), '"=1+1/2"\n')
    expect("parse 1,5 (settings 3)", csv("parse", "1,5", settings=3),
           "code 3 value=100150000000000000000000\n")
    expect("format 1.5 (settings 3)", csv("format", "100150000000000000000000", settings=3), '"1,5"\n')


def check_lists_export():
    image = os.path.join(WORK, "lists.img")
    run("mem", "mm_format", "var_list_create 1 1 2", "var_list_store_element 1 1 1 R 1",
        "var_list_store_element 1 1 2 R 2", "var_list_create 1 3 4", "var_list_store_element 1 3 1 R 5",
        "var_list_store_element 1 3 2 R 6", "var_list_store_element 1 3 3 R 7",
        "var_list_store_element 1 3 4 R 8", "var_list_create 2 1 1", "var_list_store_element 2 1 1 C 2 3",
        "--image", image)
    expect("export-lists", csv("export-lists", "1", "\\\\fls0\\L.csv", load=image), "result 0\n")
    with open(os.path.join(ROOT, "L.csv"), "rb") as f:
        expect("L.csv", f.read(), b"1,,5\r\n2,,6\r\n,,7\r\n,,8\r\n")
    expect("measure 1 1", csv("measure", "1", "1", load=image), "result 0 size 22\n")
    csv("export-lists", "2", "\\\\fls0\\C.csv", load=image)
    with open(os.path.join(ROOT, "C.csv"), "rb") as f:
        expect("complex element", f.read(), b"2\r\n")


def check_prescan():
    cases = [
        (b"1,2,3\r\n4,5\r\n", "result 0 rows 2 columns 3 bad 0 0"),
        (b'"x","y"\r\n1,2\r\n', "result 0 rows 1 columns 2 bad 0 0"),
        (b'1,2\r\n"x","y"\r\n', "result 5 rows 2 columns 2 bad 2 1"),
        (b"", "result 5 rows 0 columns 0 bad 0 0"),
        (b"1,2,3\n4,5\n", "result 0 rows 2 columns 3 bad 0 0"),
        (b"1,2,3\r4,5\r", "result 0 rows 2 columns 3 bad 0 0"),
    ]
    for k, (data, want) in enumerate(cases):
        put("p%d.csv" % k, data)
        expect("prescan %r" % data, csv("prescan", "\\\\fls0\\p%d.csv" % k), want + "\n")


def check_matrix_import():
    image, after = os.path.join(WORK, "m.img"), os.path.join(WORK, "m2.img")
    run("mem", "mm_format", "var_mat_create 1 3 2 1", "var_mat_store_element 1 3 2 R 9 1", "--image", image)
    put("m.csv", b"1,2\r\n3,4\r\n5\r\n")
    expect("import-matrix", csv("import-matrix", "1", "\\\\fls0\\m.csv", load=image, image=after), "result 0\n")
    calls = ["var_mat_get 1 %d %d 1" % (r, c) for r in (1, 2, 3) for c in (1, 2)]
    got = [line.split("value=")[1][:4] for line in run("mem", "--load", after, *calls).splitlines()]
    expect("matrix A", got, ["1001", "1002", "1003", "1004", "1005", "1009"])


try:
    check_numbers()
    check_lists_export()
    check_prescan()
    check_matrix_import()
finally:
    shutil.rmtree(WORK, ignore_errors=True)
for f in failures[:30]:
    print(f)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
