#!/usr/bin/env python3
"""Checks `orvantis-probe scene notr` from outside: the 21-column wrap and the
one-line text test against models written from their rules (edge cases and
random texts), and the document bytes the probe writes into its images.

usage: check_notr.py ORVANTIS-PROBE
"""
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import notr_image  # noqa: E402

LEADS = {0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9}
BREAKS = {0x20, 0x29, 0x2C, 0x2D, 0x2F, 0x3A, 0x3E, 0x5D, 0x7D, 0xE6A2}
FAILURES = []


def fail(message):
    FAILURES.append(message)


def quote(data):
    """Bytes in the probe's text notation."""
    out = '"'
    for b in data:
        out += chr(b) if 0x20 <= b < 0x7F and chr(b) not in '{}"' else "{%02X}" % b
    return out + '"'


def probe(exe, ops, *options):
    with tempfile.TemporaryDirectory() as docs:
        r = subprocess.run([exe, "scene", "notr", *ops, *options, "--documents", docs, "--clock", "virtual"],
                           capture_output=True, timeout=120)
    if r.returncode != 0:
        fail(f"probe exit {r.returncode}: {r.stderr.decode(errors='replace')[:300]}")
    return r.stdout.decode("latin-1").splitlines()


# --- the wrap, as its rules read -------------------------------------------

def characters(t):
    """(start, end, code) of each character up to the terminator."""
    out, at = [], 0
    while at < len(t) and t[at] != 0:
        if t[at] in LEADS:
            out.append((at, at + 2, t[at] << 8 | (t[at + 1] if at + 1 < len(t) else 0)))
            at += 2
        else:
            out.append((at, at + 1, t[at]))
            at += 1
    return out


def wrap_model(t):
    """rows, {offset: (column, row)}, dropped blanks, {(column, row): offset}."""
    cs = characters(t)
    length = cs[-1][1] if cs else 0
    where = {0: (0, 0)}
    dropped = set()
    at_pos = {}
    row, i = 0, 0
    while True:
        column, j, bp = 0, i, None
        candidates = {}
        while j < len(cs) and column < 21:
            start, end, code = cs[j]
            candidates[column] = (start, bp is not None)
            column += 1
            j += 1
            where[end] = (column, row) if column < 21 else (0, row + 1)
            if code in BREAKS:
                bp = j
        if j == len(cs):  # the text ends on this row
            for c, (start, _) in candidates.items():
                at_pos[(c, row)] = start
            rows = row + 1 + (1 if column == 21 else 0)
            break
        start22 = cs[j][0]
        candidates[21] = (start22, bp is not None)
        if t[start22] == 0x20:  # rule 1: the blank goes
            dropped.add(start22)
            where[cs[j][1]] = (0, row + 1)
            nxt = j + 1
            ends_at_break = False
        elif bp is not None:  # rule 2
            where[cs[bp - 1][1]] = (0, row + 1)
            nxt = bp
            ends_at_break = True
        else:  # rule 3
            nxt = j
            ends_at_break = False
        for c, (start, _) in candidates.items():
            if ends_at_break and start >= cs[bp][0]:
                at_pos[(c, row)] = cs[bp - 1][0]  # moved on: the break character itself
            else:
                at_pos[(c, row)] = start
        # Characters of the next row are read again there and found anew.
        for k in range(nxt, j + 1 if j < len(cs) else j):
            where.pop(cs[k][1], None)
        row += 1
        i = nxt
        if i == len(cs):
            rows = row + 1
            break
    return rows, where, dropped, at_pos, length


def check_wrap(exe, texts):
    lines = probe(exe, ["wrap " + quote(t) for t in texts])
    k = 0
    for t in texts:
        rows, where, dropped, at_pos, length = wrap_model(t)
        if k >= len(lines) or lines[k] != f"wrap -> rows={rows}":
            fail(f"wrap {t!r}: {lines[k] if k < len(lines) else 'nothing'}, model rows={rows}")
            return
        k += 1
        offsets = [0] + [c[1] for c in characters(t)]
        for o in offsets:
            column, row = where.get(o, (None, None))
            want = f"at {o} {column} {row} {1 if o in dropped else 0}"
            if lines[k] != want:
                fail(f"wrap {t!r}: {lines[k]} != model {want}")
            k += 1
        for row in range(rows):
            for column in range(21):
                want = f"pos {column} {row} {at_pos.get((column, row), length)}"
                if lines[k] != want:
                    fail(f"wrap {t!r}: {lines[k]} != model {want}")
                k += 1


def wrap_texts():
    edge = [b"", b"a" * 21, b"a" * 20, b"a" * 22, b"a" * 21 + b" abc", b"a" * 10 + b" " + b"a" * 14,
            b"a" * 20 + b"-" + b"abcde", b"\xe6\xa1" * 21, b"a" * 21 + b"  x", b"a" * 21 + b" ",
            b"ab)" * 9, b"a" * 20 + b"\xe6\xa2" + b"bb", b"a" * 20 + b"\x7f\x20" + b"b"]
    rng = random.Random(129)
    pieces = [b"a", b"b", b"Z", b"1", b" ", b" ", b" ", b")", b",", b"-", b"/", b":", b">", b"]", b"}",
              b"\xe6\xa2", b"\xe5\x41", b"\x7f\x54", b"\xe6\xa1", b"("]
    texts = list(edge)
    while len(texts) < len(edge) + 400:
        t = b""
        for _ in range(rng.randint(1, 90)):
            t += rng.choice(pieces)
        if len(t) <= 255:
            texts.append(t)
    return texts


# --- the one-line text test --------------------------------------------------

LINEAR_SINGLE = set(range(0x01, 0x0C)) | {0x0E} | set(range(0x10, 0x14)) | set(range(0x20, 0x7F)) | {
    0x87, 0x89, 0x8C, 0x90, 0x99, 0x9C, 0xA9, 0xAC, 0xB9, 0xBC, 0xC2, 0xC3, 0xCB, 0xCC, 0xCD, 0xCE, 0xD0}
LINEAR_PAIRS = {0x7F50, 0x7F53, 0x7F54, 0x7FC7}


def linear_model(t):
    for _, _, code in characters(t):
        if code > 0xFF:
            if (code >> 8) not in (0xE5, 0xE6) and code not in LINEAR_PAIRS:
                return 0
        elif code not in LINEAR_SINGLE:
            return 0
    return 1


def check_linear(exe):
    rng = random.Random(2650)
    singles = [b for b in range(1, 256) if b not in LEADS]
    texts = []
    while len(texts) < 2000:
        t = b""
        for _ in range(rng.randint(0, 6)):
            r = rng.random()
            if r < 0.55:
                t += bytes([rng.choice(range(0x20, 0x7F))])
            elif r < 0.8:
                t += bytes([rng.choice(singles)])
            elif r < 0.9:
                t += bytes([0x7F, rng.choice([0x50, 0x53, 0x54, 0xC7, rng.randint(1, 255)])])
            else:
                t += bytes([rng.choice(sorted(LEADS - {0x7F})), rng.randint(1, 255)])
        texts.append(t)
    lines = probe(exe, ["linear " + quote(t) for t in texts])
    for t, got in zip(texts, lines):
        if got != f"linear -> {linear_model(t)}":
            fail(f"linear {t.hex()}: {got}, model {linear_model(t)}")
    if len(lines) != len(texts):
        fail(f"linear: {len(lines)} answers for {len(texts)} texts")
    got = probe(exe, ["bits 98 24", "bits 98 3", "basen " + quote(b"1\x1a"), "basen \"123\"",
                      "index " + quote(b"A\x7f\x54B") + " 3"])
    want = ["bits -> 3", "bits -> 0", "basen -> 1", "basen -> 0", "index -> 2"]
    if got != want:
        fail(f"bits/basen/index: {got} != {want}")


# --- documents in images -----------------------------------------------------

def check_documents(exe):
    with tempfile.TemporaryDirectory() as tmp:
        img = os.path.join(tmp, "i")
        out = probe(exe, ["open TEXT1"], "--image", img)
        if out != ["open -> 30099 strips=1"]:
            fail(f"open TEXT1: {out}")
        if notr_image.item(img, "@ROVUV", "TEXT1") != bytes([1, 0, 0, 0, 12, 0, 0, 0x81]) + bytes(8):
            fail("TEXT1 bytes")
        out = probe(exe, ["open TEXT1", "state"], "--load", img)
        if out != ["open -> 23 strips=1", "state -> strips=1 cur=0 y=0 app=0 modified=0"]:
            fail(f"open TEXT1 again: {out}")

        run2d = os.path.join(tmp, "r")
        probe(exe, ["open RUN2D1"], "--image", run2d)
        doc = notr_image.item(run2d, "@ROVUV", "RUN2D1")
        count, strips, end = notr_image.strips(doc)
        if len(doc) != 24 or count != 1 or strips[0][0] != 0x03 or strips[0][2] != bytes([0x12, 0, 0x18, 0]) + bytes(8):
            fail(f"RUN2D1: {doc.hex()}")

        notr = os.path.join(tmp, "n")
        probe(exe, ["open NOTR1"], "--path", "\\\\fls0\\LONGNAME12.g3e", "--image", notr)
        count, strips, end = notr_image.strips(notr_image.item(notr, "@NOTR", "NOTR1"))
        if count != 2 or strips[0][0] != 0x07 or strips[0][2] != b"LONGNAME" + bytes(4) or \
                strips[1][0] != 0x81 or strips[1][2] != bytes(4):
            fail(f"NOTR1: {strips}")

        edited = os.path.join(tmp, "e")
        ops = ["open TEXT1", 'insert 1 81 "ABC" c=141414', 'insert 2 81 "XY" c=7070', "value 3 L 3 1 2 3",
               'insert 4 C1 "AB" m="NOTE"/5']
        out = probe(exe, ops, "--load", img, "--image", edited)
        if out[1:] != ["insert -> 1", "insert -> 1", "value -> 1", "insert -> 1"]:
            fail(f"inserts: {out}")
        count, strips, end = notr_image.strips(notr_image.item(edited, "@ROVUV", "TEXT1"))
        want = [b"\0\0\0\0", b"ABC\0\x14\x14\x14\x70", b"XY\0\0", None, b"AB\0\0NOTE\0\0\0\0\x05\0\0\0"]
        offsets = [s[1] for s in strips]
        contiguous = all(offsets[k] + len(strips[k][2]) == offsets[k + 1] for k in range(count - 1))
        if count != 5 or end != 0 or offsets[0] != 28 or not contiguous:
            fail(f"directory after inserts: {count} {end} {offsets}")
        for k, w in enumerate(want):
            if w is not None and strips[k][2] != w:
                fail(f"strip {k}: {strips[k][2].hex()}")
        value = strips[3][2]
        ones = bytes.fromhex("100100000000000000000000")
        if len(value) != 80 or value[0] != 0x20 or value[2] != 3 or value[44:56] != ones:
            fail(f"value strip: {value.hex()}")

        removed = os.path.join(tmp, "m")
        probe(exe, ["open TEXT1", "remove 3"], "--load", edited, "--image", removed)
        count, after, end = notr_image.strips(notr_image.item(removed, "@ROVUV", "TEXT1"))
        offsets = [s[1] for s in after]
        contiguous = all(offsets[k] + len(after[k][2]) == offsets[k + 1] for k in range(count - 1))
        if count != 4 or end != 0 or not contiguous or [s[2] for s in after] != [s[2] for s in strips[:3] + strips[4:]]:
            fail(f"after remove 3: {after}")

        # A strip offset past the item: refused, nothing read, nothing changed.
        image = bytearray(open(edited, "rb").read())
        items = notr_image.items(bytes(image))
        doc = items[("@ROVUV", "TEXT1")]
        at = bytes(image).find(doc)
        image[at + 12:at + 16] = (0x81000400).to_bytes(4, "little")
        damaged = os.path.join(tmp, "d")
        open(damaged, "wb").write(image)
        kept = os.path.join(tmp, "k")
        out = probe(exe, ["open TEXT1", "info 0"], "--load", damaged, "--image", kept, "--keys", "EXIT")
        if out[:1] != ["open -> 30002 strips=0"] or not out[1].startswith("info -> kind=0 "):
            fail(f"damaged TEXT1: {out}")
        if open(kept, "rb").read() != bytes(image):
            fail("damaged TEXT1 was changed")


def main():
    exe = sys.argv[1]
    check_wrap(exe, wrap_texts())
    check_linear(exe)
    check_documents(exe)
    for f in FAILURES[:20]:
        print(f)
    print(f"{len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
