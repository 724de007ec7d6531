#!/usr/bin/env python3
"""Round trips of scripts through the editor's load and save cores
(orvantis-probe editor roundtrip) against a model of the rules:
CR, LF and their pairs in either order end a line, a repeated CR or LF
gives an empty line, TAB is two blanks, other control bytes and 0x7F are
blanks, bytes 0x80-0xFF stay; at most 300 lines of 255 characters; the
saved text has CR LF after every line but the last."""
import os
import random
import subprocess
import sys
import tempfile

LINES, WIDTH = 300, 255


def model(data):
    lines, cur, i = [], bytearray(), 0
    while i < len(data):
        b = data[i]
        i += 1
        if b in (13, 10):
            if len(lines) >= LINES:
                return None
            lines.append(bytes(cur))
            cur = bytearray()
            # The partner byte of a pair is dropped.
            if i < len(data) and data[i] in (13, 10) and data[i] != b:
                i += 1
            continue
        if len(lines) >= LINES:
            return None
        add = b"  " if b == 9 else bytes([b]) if 0x20 <= b <= 0x7E or b >= 0x80 else b" "
        for ch in add:
            if len(cur) >= WIDTH:
                return None
            cur.append(ch)
    if len(lines) < LINES:
        lines.append(bytes(cur))
    return lines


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
    lines = model(data)
    if lines is None:
        expect = "error 50"
        if got != expect or os.path.exists(out_path):
            return f"{data[:40]!r}...: {got!r}, expected {expect!r} and no file"
        return None
    expect = f"lines={len(lines)} widest={max(len(l) for l in lines)}"
    saved = open(out_path, "rb").read() if os.path.exists(out_path) else None
    if got != expect or saved != b"\r\n".join(lines):
        return f"{data[:40]!r}...: {got!r} / {saved!r}, expected {expect!r}"
    return None


def cases():
    yield b"a\r\nb\nc\rd\n\re"
    yield b"x\r\ry"
    yield b"\tif 1:\x01\n"
    yield "print('é')\n".encode()
    yield b"A" * 255
    yield b"A" * 256
    yield b"p\n" * 299 + b"p"
    yield b"p\n" * 300
    yield b"p\n" * 301
    yield b"\r\n" * 300
    yield b"\n\r\n\r\r\n\n"
    yield b"A" * 253 + b"\t"
    yield b"A" * 254 + b"\t"
    rnd = random.Random(4)
    alphabet = b"ab :\t\r\n\x01\x7f\xc3\xa9"
    for _ in range(120):
        n = rnd.choice([5, 40, 300, 700])
        yield bytes(rnd.choice(alphabet) for _ in range(n))
    for _ in range(10):
        width = rnd.choice([250, 255, 256, 260])
        yield (b"x" * width + b"\r\n") * rnd.randint(1, 3)


def main():
    probe = sys.argv[1]
    with tempfile.TemporaryDirectory() as docs:
        failures = check_all(probe, docs, list(cases()))
    for f in failures:
        print(f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
