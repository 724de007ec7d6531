#!/usr/bin/env python3
"""Runs orvantis-headless and orvantis-probe as a user would and checks the
kernel's boot, main menu, launches, work file, packed state and flash scan."""
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

HEADLESS, PROBE = sys.argv[1], sys.argv[2]


def run(args):
    return orvcheck.run(args, timeout=120)


def headless(tmp, name, keys=None, extra=()):
    """A run on a fresh Documents folder; returns (status, shot bytes, trace lines)."""
    docs = os.path.join(tmp, "docs_" + name)
    return headless_in(docs, tmp, name, keys, extra)


def headless_in(docs, tmp, name, keys=None, extra=()):
    shot, trace = os.path.join(tmp, name + ".png"), os.path.join(tmp, name + ".txt")
    args = [HEADLESS, "--documents", docs, "--clock", "virtual", "--timeout", "60", "--shot", shot, "--trace", trace]
    if keys:
        args += ["--keys", keys]
    r = run(args + list(extra))
    data = open(shot, "rb").read() if os.path.exists(shot) else b""
    lines = open(trace).read().splitlines() if os.path.exists(trace) else []
    return r.returncode, data, lines


def default_state(letters=None):
    """The packed calculator state built from the default SETUP record."""
    setup = [0] * 200
    for i in range(12, 16):
        setup[i] = 255
    for i in range(35, 40):
        setup[i] = 1
    for i in range(50, 59):
        setup[i] = 255
    for i, v in [(19, 1), (21, 2), (26, 1), (28, 3), (29, 3), (34, 3), (46, 1), (48, 1), (49, 1), (82, 1),
                 (84, 1), (88, 2), (90, 1), (91, 1), (92, 1), (93, 1), (198, 10)]:
        setup[i] = v
    mask, body = 0, b""
    for slot in range(29):
        value = (letters or {}).get(slot)
        if value and (value[0] or value[1]):
            v = bytearray(value[:12])
            kind = v[0] & 0x70
            if kind in (0x20, 0x30):
                v[2:4] = v[2:4][::-1]
                v[8:12] = v[8:12][::-1]
            if kind == 0x30:
                v[4:6] = v[4:6][::-1]
            mask |= 1 << (29 - slot)
            body += bytes(v) + value[12:]
    words, data = [0] * 7, b""
    for i, b in enumerate(setup):
        if b:
            words[i // 32] |= 1 << (31 - i % 32)
            data += bytes([b])
    block = b"".join(struct.pack(">I", w) for w in words) + data
    block += b"\0" * (-len(block) % 4)
    return struct.pack(">I", mask) + body + block + b"\0" * 16


def flash_image(path, used):
    img = bytearray(b"\xff" * 0x280000)
    for n in range(used):
        img[0x270000 + n * 32:0x270000 + n * 32 + 4] = b"\x02\x00\x00\x00"
    img[0x270000 + 0xFFE0:0x270000 + 0xFFE4] = b"\x01\x00\x00\x01"
    open(path, "wb").write(bytes(img))


with tempfile.TemporaryDirectory() as tmp:
    # MENU after the cold notice: the selected name drawn five times.
    status, cold_menu, lines = headless(tmp, "menu", "MENU")
    check(status == 0, "MENU run exits 0")
    texts = {}
    for line in lines:
        parts = line.split(" ", 4)
        texts.setdefault(parts[4], []).append((int(parts[1][2:]), int(parts[2][2:])))
    fives = [t for t, at in texts.items() if len(at) == 5]
    check(len(fives) == 1, "one name drawn five times: %r" % fives)
    if len(fives) == 1:
        at = texts[fives[0]]
        x, y = at[-1]
        check(sorted(at) == sorted([(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1), (x, y)]),
              "offsets of the highlighted name: %r" % at)

    # The menu over Python and back, and re-selecting the running record.
    _, python, _ = headless(tmp, "py", "MENU FD")
    _, back, _ = headless(tmp, "py_back", "MENU FD MENU MENU")
    _, again, _ = headless(tmp, "py_again", "MENU FD MENU FD")
    _, over, _ = headless(tmp, "py_menu", "MENU FD MENU")
    check(python == back and python == again and python != over, "Python resumes under the menu")

    # Every other record answers and returns to the menu.
    _, one, _ = headless(tmp, "one", "MENU 1")
    _, one_again, _ = headless(tmp, "one_again", "MENU 1 EXIT 1")
    _, one_exit, _ = headless(tmp, "one_exit", "MENU 1 EXIT")
    check(one == one_again, "the unavailable record answers every time")
    check(one_exit == cold_menu, "its answer returns to the menu")

    # The work file: restored once, then "NormalMode".
    _, cold_nokeys, _ = headless(tmp, "cold")
    docs = os.path.join(tmp, "work")
    r = run([PROBE, "workfile", "--documents", docs])
    check(r.returncode == 0 and r.stdout.strip() == b"workfile -> 0", "probe workfile")
    work = os.path.join(docs, "Brenu", "Sample Tavrox", "NOTRWORK.tmp")
    check(open(work, "rb").read()[:32] == b"InNotrMode" + b"\0" * 22, "marker InNotrMode")
    status, restored, _ = headless_in(docs, tmp, "restored")
    check(status == 0 and restored == cold_menu, "restored start shows the menu at once")
    check(open(work, "rb").read()[:32] == b"NormalMode" + b"\0" * 22, "marker NormalMode after the restore")

    docs = os.path.join(tmp, "damaged")
    run([PROBE, "workfile", "--documents", docs])
    work = os.path.join(docs, "Brenu", "Sample Tavrox", "NOTRWORK.tmp")
    data = bytearray(open(work, "rb").read())
    data[32:] = b"\xff" * (len(data) - 32)
    open(work, "wb").write(bytes(data))
    _, damaged, _ = headless_in(docs, tmp, "damaged")
    after = open(work, "rb").read()
    check(damaged == cold_nokeys, "a damaged work file gives the cold start")
    check(after[:32] == b"NormalMode" + b"\0" * 22 and after[32:] == bytes(data[32:]),
          "damaged file: marker NormalMode, the rest unchanged")

    docs = os.path.join(tmp, "exam")
    run([PROBE, "workfile", "--documents", docs])
    work = os.path.join(docs, "Brenu", "Sample Tavrox", "NOTRWORK.tmp")
    before = open(work, "rb").read()
    headless_in(docs, tmp, "exam", None, ["--", "/exam"])
    check(open(work, "rb").read() == before, "examination mode leaves the work file alone")

    # The packed calculator state.
    r = run([PROBE, "state-pack"])
    check(r.stdout.strip().decode() == default_state().hex(), "default packed state")
    real = bytes.fromhex("0115" + "00" * 22)
    ref = bytes.fromhex("2000000300000000000000070000000000000000000000000000"[:48])
    r = run([PROBE, "state-pack", "--letter", "0", real.hex(), "--letter", "28", ref.hex()])
    got = r.stdout.strip().decode()
    check(got == default_state({0: real, 28: ref}).hex() and got.startswith("20000002"),
          "packed state with A and a ListRef in Ans: %s" % got[:64])
    r = run([PROBE, "state-pack", "--letter", "29", real.hex()])
    check(r.returncode == 2, "state-pack refuses slot 29")

    # The flash scan.
    for used, want in ((None, "scan -31 count 0"), (0, "scan 0 count 0"), (5, "scan 0 count 5"),
                       (2047, "scan 0 count 2047")):
        args = [PROBE, "flash-scan"]
        if used is not None:
            path = os.path.join(tmp, "flash%d.img" % used)
            flash_image(path, used)
            args.append(path)
        r = run(args)
        check(r.stdout.strip().decode() == want, "flash-scan %r: %r" % (used, r.stdout))

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
