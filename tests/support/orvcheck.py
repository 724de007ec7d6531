"""Helpers shared by the Python check scripts that drive the tools from
outside: a pass/fail tally, a subprocess runner, and a small PNG reader for
the shots orvantis-headless writes.

Scripts put this folder on sys.path and import what they need:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
    from orvcheck import check, failures
"""
import struct
import subprocess
import zlib

# Every failed check, in order; scripts exit 1 when it is not empty.
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(args, timeout=60, **kw):
    return subprocess.run(args, capture_output=True, timeout=timeout, **kw)


def png_decode(path):
    """Width, height, bytes per pixel and unfiltered rows (bytes) of an
    8-bit RGB or RGBA, non-interlaced PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, colour = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "8-bit RGB(A) PNG expected"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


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
