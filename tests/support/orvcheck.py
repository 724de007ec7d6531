"""Helpers shared by the Python check scripts that drive the tools from
outside: a pass/fail tally, a subprocess runner, a probe scene's drawing
trace, and a small PNG reader for the shots orvantis-headless writes.

Scripts put this folder on sys.path and import what they need:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
    from orvcheck import check, failures
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
import pngfile  # noqa: E402

# Every failed check, in order; scripts exit 1 when it is not empty.
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def finish():
    """The tally's verdict: the count of failures and exit 1, or "ok"."""
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("ok")


def sampling():
    """Whether the check runs a sample of its cases: the sanitized tree's
    seeded checks do (ORVANTIS_CHECK_SAMPLE, set by orv_seeded_checks),
    where each probe start and step costs several times more; the tested
    tree runs them whole."""
    return os.environ.get("ORVANTIS_CHECK_SAMPLE", "0") not in ("", "0")


def sample(cases, share=4):
    """`cases` whole, or when sampling() about one in `share` of them spread
    over the list (the first always among them), at least one."""
    cases = list(cases)
    return cases[::share] if sampling() else cases


def run(args, timeout=60, **kw):
    return subprocess.run(args, capture_output=True, timeout=timeout, **kw)


def scene_trace(probe, app, keys, *options):
    """`orvantis-probe scene APP` by keys in a fresh Documents folder with
    the virtual clock: (exit status, the drawing trace's text)."""
    with tempfile.TemporaryDirectory() as d:
        trace = os.path.join(d, "trace")
        r = run([probe, "scene", app, *options, "--documents", os.path.join(d, "D"), "--clock", "virtual",
                 "--timeout", "60", "--trace", trace, "--keys", keys])
        with open(trace, encoding="utf-8") as f:
            return r.returncode, f.read()


def png_decode(path):
    """Width, height, bytes per pixel and unfiltered rows (bytes) of an
    8-bit RGB or RGBA, non-interlaced PNG."""
    width, height, bpp, rows = pngfile.decode(path)
    assert bpp in (3, 4), "8-bit RGB(A) PNG expected"
    return width, height, bpp, [bytes(line) for line in rows]


def read_png(path):
    """Width, height and byte rows of an 8-bit RGB PNG (no alpha)."""
    w, h, bpp, rows = png_decode(path)
    assert bpp == 3, "8-bit RGB PNG expected"
    return w, h, rows


def png_raw_rows(path):
    """Unfiltered byte rows of an 8-bit RGB or RGBA PNG."""
    return png_decode(path)[3]


def png_rgb_rows(path):
    """Rows of (r, g, b) tuples of an 8-bit RGB or RGBA PNG; alpha dropped."""
    w, _, bpp, rows = png_decode(path)
    return [[tuple(line[x * bpp:x * bpp + 3]) for x in range(w)] for line in rows]


def rgb565_to_rgb(v):
    """The colour a 5/6/5 pixel shows in a shot; white (0xFFFF) comes out as
    pure 255 white."""
    b0, b1 = v >> 8, v & 255
    r, g, b = b0 & 0xF8, ((b0 << 5) & 255) | ((b1 >> 3) & 0x1C), (b1 << 3) & 255
    return (255, 255, 255) if (r, g, b) == (248, 252, 248) else (r, g, b)


def stored_real(hex24):
    """A stored real (12 bytes in hex, as the probe prints them) as a Decimal."""
    import decimal
    n = [int(c, 16) for c in hex24[:18]]
    negative = n[0] >= 5
    exponent = (n[0] - 5 if negative else n[0]) * 100 + n[1] * 10 + n[2] - 100
    digits = "".join(str(d) for d in n[3:18])
    if digits.strip("0") == "":
        return decimal.Decimal(0)
    value = decimal.Decimal(digits[0] + "." + digits[1:]).scaleb(exponent)
    return -value if negative else value


def real_hex(text):
    """The stored real (12 bytes in hex) of a decimal text of at most 15
    significant digits: stored_real's inverse."""
    import decimal
    x = decimal.Decimal(text)
    if x == 0:
        return "0" * 24
    sign, digits, _ = x.normalize().as_tuple()
    biased = x.adjusted() + 100
    nibbles = [biased // 100 + (5 if sign else 0), biased // 10 % 10, biased % 10] + (list(digits) + [0] * 15)[:15]
    return "".join("%d" % n for n in nibbles) + "0" * 6


def folder_items(image, folder):
    """The item names of `folder` in a main-memory image, in table order."""
    import struct
    items_start, folder_entry, item_entry, folders = 2608, 16, 20, 147
    data = open(image, "rb").read()
    want = folder.encode().ljust(8, b"\0")
    for i in range(1, folders + 1):
        entry = items_start - folder_entry * i
        if data[entry:entry + 8] == want:
            table, = struct.unpack_from("<I", data, entry + 8)
            count, = struct.unpack_from("<H", data, entry + 12)
            return [data[table + k * item_entry:table + k * item_entry + 8].rstrip(b"\0").decode("latin-1")
                    for k in range(count)]
    return []


def values_at_x(probe, tokens_hex, xs):
    """A token text (hex) evaluated with each x (decimal text) stored in X,
    in one `expr` run: a Decimal each, None where the text gave an error."""
    import decimal
    lines = []
    for x in xs:
        lines += [x.encode().hex() + "0e58", tokens_hex]
    out = run([probe, "expr", "--entry", "evaluate:3", "--hex"] + lines, text=True)
    answers = [ln.split() for ln in out.stdout.splitlines() if ln[:2] in ("0 ", "1 ")]
    values = []
    for k in range(len(xs)):
        a = answers[2 * k + 1] if 2 * k + 1 < len(answers) else []
        values.append(decimal.Decimal(a[2]) if len(a) > 2 and a[1] == "R" else None)
    return values


def run_groups(groups, name, tmp):
    """Runs the checks of group `name`, removes the folder `tmp`, prints the
    failures and gives the exit status."""
    import shutil
    try:
        for run_check in groups[name]:
            run_check()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    for f in failures[:30]:
        print(f)
    print("%d failures" % len(failures))
    return 1 if failures else 0
