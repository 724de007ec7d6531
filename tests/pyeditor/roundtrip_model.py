#!/usr/bin/env python3
"""Round trips of scripts through the editor's load and save cores
(orvantis-probe editor roundtrip) against a model of the rules:
CR, LF and their pairs in either order end a line, a repeated CR or LF
gives an empty line, TAB is two blanks, other control bytes and 0x7F are
blanks; a UTF-8 character, whether the calculator has it (a code of 0x80
and above in tools/charset/charset.tsv) or not, is one character saved as
it was, every other byte 0x80-0xFF stays as a character of its own; a
byte-order mark at the start is dropped;
at most 300 lines of 255 characters; the saved text has CR LF after every
line but the last."""
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import sample  # noqa: E402

LINES, WIDTH = 300, 255


def utf8_cells(data, i):
    """The cells of the character at data[i] (0x80 and above) and the next index."""
    b = data[i]
    want = 4 if b >= 0xF0 else 3 if b >= 0xE0 else 2 if b >= 0xC0 else 1
    j = i + 1
    while j < len(data) and j - i < want and 0x80 <= data[j] <= 0xBF:
        j += 1
    seq = data[i:j]
    try:
        ch = seq.decode("utf-8") if j - i == want else None
    except UnicodeDecodeError:
        ch = None
    if ch and len(ch) == 1:
        return [seq], j
    return [bytes([x]) for x in seq], j


def model(data):
    lines, widths, cur, i = [], [], [], 0
    if data.startswith(b"\xef\xbb\xbf"):
        i = 3
    while i < len(data):
        b = data[i]
        if b in (13, 10):
            i += 1
            if len(lines) >= LINES:
                return None
            lines.append(b"".join(cur))
            widths.append(len(cur))
            cur = []
            # The partner byte of a pair is dropped.
            if i < len(data) and data[i] in (13, 10) and data[i] != b:
                i += 1
            continue
        if len(lines) >= LINES:
            return None
        if b >= 0x80:
            add, i = utf8_cells(data, i)
        else:
            i += 1
            add = [b" ", b" "] if b == 9 else [bytes([b])] if 0x20 <= b <= 0x7E else [b" "]
        for cell in add:
            if len(cur) >= WIDTH:
                return None
            cur.append(cell)
    if len(lines) < LINES:
        lines.append(b"".join(cur))
        widths.append(len(cur))
    return lines, max(widths)


def check_all(probe, docs, datas):
    """Every case in one probe call: file k is in<k>.py, saved as out<k>.py."""
    folder = os.path.join(docs, "Brenu", "Sample Tavrox")
    os.makedirs(folder, exist_ok=True)
    names = []
    for k, data in enumerate(datas):
        with open(os.path.join(folder, f"in{k}.py"), "wb") as f:
            f.write(data)
        names += [f"in{k}.py", f"out{k}.py"]
    r = subprocess.run([probe, "editor", "--documents", docs, "roundtrip"] + names, capture_output=True, text=True)
    answers = r.stdout.splitlines()
    if len(answers) != len(datas):
        return [f"{len(answers)} answers to {len(datas)} files (exit {r.returncode}, {r.stderr[:200]!r})"]
    return [f for f in (check(folder, k, data, got) for k, (data, got) in enumerate(zip(datas, answers))) if f]


def check(folder, k, data, got):
    out_path = os.path.join(folder, f"out{k}.py")
    result = model(data)
    if result is None:
        expect = "error 50"
        if got != expect or os.path.exists(out_path):
            return f"{data[:40]!r}...: {got!r}, expected {expect!r} and no file"
        return None
    lines, widest = result
    expect = f"lines={len(lines)} widest={widest}"
    saved = open(out_path, "rb").read() if os.path.exists(out_path) else None
    if got != expect or saved != b"\r\n".join(lines):
        return f"{data[:40]!r}...: {got!r} / {saved!r}, expected {expect!r}"
    return None


def cases():
    yield b"a\r\nb\nc\rd\n\re"
    yield b"x\r\ry"
    yield b"\tif 1:\x01\n"
    yield "print('é')\n".encode()
    yield "\ufeffs=\"é€ñπ\"\r\nprint(s)".encode()
    yield "# 中文 ≤ é".encode() + b"\xe9\xc3(\xed\xa0\x80\xf0\x9f\x98\x80"
    yield "s=\"aā…—中😀b\"\r\nprint(len(s))".encode() + b"\xc0\x80\xf4\x90\x80\x80\x80\xe2\x82"
    yield "😀".encode() * 255 + b"\n" + "…".encode() * 256
    yield "é".encode() * 255 + b"\n" + "é".encode() * 256
    yield b"A" * 255
    yield b"A" * 256
    yield b"p\n" * 299 + b"p"
    yield b"p\n" * 300
    yield b"p\n" * 301
    yield b"\r\n" * 300
    yield b"\n\r\n\r\r\n\n"
    yield b"A" * 253 + b"\t"
    yield b"A" * 254 + b"\t"


def seeded():
    rnd = random.Random(4)
    alphabet = b"ab :\t\r\n\x01\x7f\xc3\xa9\xe2\x82\xac"
    for _ in range(120):
        n = rnd.choice([5, 40, 300, 700])
        yield bytes(rnd.choice(alphabet) for _ in range(n))
    # Characters the calculator lacks, whole and cut.
    pieces = [b"a", b"\r\n", "…".encode(), "中".encode(), "😀".encode(), b"\xe2\x80", b"\x80", b"\xf0\x9f"]
    for _ in range(40):
        yield b"".join(rnd.choice(pieces) for _ in range(rnd.choice([5, 60, 200])))
    for _ in range(10):
        width = rnd.choice([250, 255, 256, 260])
        yield (b"x" * width + b"\r\n") * rnd.randint(1, 3)


def main():
    probe = sys.argv[1]
    with tempfile.TemporaryDirectory() as docs:
        # A sample keeps every hand-picked case and a share of each seeded kind.
        failures = check_all(probe, docs, list(cases()) + sample(seeded()))
    for f in failures:
        print(f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
