"""Stored records of the Geometry model as Python builds them (the common
flag blocks of an object record, 12-byte numbers and a point's record), and
runs of `orvantis-probe scene geodoc` for the checks that compare them.
Scripts put tests/support on sys.path before importing this."""
import os
from decimal import Decimal

from orvcheck import check, run

# The flag blocks: (word, low bit, width) in stored order, high bit first,
# three 2-byte blocks; the last bit of byte 5 is padding.
FIELDS = [(0, 0, 1), (0, 1, 1), (0, 2, 4), (0, 6, 2),
          (0, 8, 1), (1, 6, 1), (0, 10, 1), (0, 11, 1), (1, 5, 1), (0, 13, 3),
          (1, 0, 1), (1, 1, 1), (1, 2, 1), (1, 3, 1), (1, 4, 1), (0, 9, 1), (1, 7, 1), (1, 8, 1),
          (1, 9, 1), (1, 10, 1), (1, 11, 1), (1, 12, 3), (1, 15, 1), (2, 0, 1),
          (2, 1, 1), (2, 2, 1), (2, 3, 1), (2, 4, 3), (2, 7, 3),
          (2, 10, 3), (2, 13, 2), (2, 15, 1)]


def flag_bytes(fw):
    bits = ""
    for word, low, width in FIELDS:
        bits += format((fw[word] >> low) & ((1 << width) - 1), "0%db" % width)
    bits += "0"
    return bytes(int(bits[i:i + 8], 2) for i in range(0, 48, 8))


def number(text):
    """The stored form of a decimal: tag nibble 0 and 19 digits in bytes
    0-9, then the exponent word BCD(e + 1000) (+ 0x5000 below zero), high
    byte first."""
    v = Decimal(text)
    if v == 0:
        return bytes(12)
    sign, digits, exp = v.as_tuple()
    digits = list(digits)
    while len(digits) > 1 and digits[-1] == 0:
        digits.pop()
        exp += 1
    e = len(digits) - 1 + exp
    nibbles = [0] + digits + [0] * (19 - len(digits))
    mant = bytes(nibbles[i] << 4 | nibbles[i + 1] for i in range(0, 20, 2))
    word = int(str(e + 1000), 16) + (0x5000 if sign else 0)
    return mant + bytes([word >> 8, word & 255])


def point_record(name, x, y, fw):
    n = name.encode()
    return (b"\x00\x07" + flag_bytes(fw) + len(n).to_bytes(2, "big") + n + b"\x00\x07" + number(x) + number(y) +
            number("0"))


def geodoc_scene(probe, tmp, lines, *options):
    """Exit status and output lines of one geodoc run over the lines."""
    docs = os.path.join(tmp, "docs")
    os.makedirs(docs, exist_ok=True)
    r = run([probe, "scene", "geodoc", "-", "--documents", docs, "--clock", "virtual"] + list(options),
            input="\n".join(lines) + "\n", text=True, timeout=60)
    return r.returncode, r.stdout.splitlines()


def geodoc_results(probe, tmp, lines, *options):
    """The results of the lines (what follows " -> "; other lines as they are)."""
    code, out = geodoc_scene(probe, tmp, lines, *options)
    check(code == 0, "geodoc exited %d for %s" % (code, lines[:3]))
    return [l.split(" -> ", 1)[1] if " -> " in l else l for l in out]


def geodoc_documents(probe, tmp, blocks, name="T"):
    """Each block of lines in a document of its own (`open <name><k>`), all
    in one run: for each block, its results."""
    lines = []
    for k, block in enumerate(blocks):
        lines += ["open %s%d" % (name, k)] + block
    code, got, _ = geodoc_steps(probe, tmp, lines, "--keys", " ".join(["EXIT"] * len(blocks)))
    check(code == 0 and len(got) == len(lines), "geodoc exited %d, %d results of %d" % (code, len(got), len(lines)))
    out, at = [], 0
    for block in blocks:
        out.append([r for r, _ in got[at + 1:at + 1 + len(block)]])
        at += 1 + len(block)
    return out


def geodoc_steps(probe, tmp, lines, *options):
    """The exit status and, for each line, (its result, the box lines
    printed before it)."""
    code, out = geodoc_scene(probe, tmp, lines, *options)
    got, boxes = [], []
    for line in out:
        if " -> " in line:
            got.append((line.split(" -> ", 1)[1], boxes))
            boxes = []
        else:
            boxes.append(line)
    return code, got, out


def item_bytes(text):
    """The bytes of an `item` result."""
    words = text.split(" ")
    return bytes(int(w, 16) for w in words[2:])
