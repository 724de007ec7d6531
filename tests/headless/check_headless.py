#!/usr/bin/env python3
"""Runs orvantis-headless and orvantis-probe as a user would and checks what
they print, write and return."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, read_png, rgb565_to_rgb, run  # noqa: E402

HEADLESS, PROBE = sys.argv[1], sys.argv[2]


with tempfile.TemporaryDirectory() as tmp:
    # Bad arguments.
    for args in (["--keys", "F1 NOPE"], ["--clock", "x"], ["--timeout", "0"], ["--keys", "WAIT:x"],
                 [b"--type", b"\xff"], ["--bogus"],
                 ["--documents", "/proc/no/such/place"]):
        r = run([HEADLESS.encode()] + [a if isinstance(a, bytes) else a.encode() for a in args])
        check(r.returncode == 2, "exit 2 for %r (got %d)" % (args, r.returncode))

    # A plain run writes a screen and creates the storage folder.
    docs = os.path.join(tmp, "D")
    shot, trace = os.path.join(tmp, "s.png"), os.path.join(tmp, "t.txt")
    r = run([HEADLESS, "--documents", docs, "--clock", "virtual", "--shot", shot, "--trace", trace])
    check(r.returncode == 0, "plain run exits 0")
    w, h, _ = read_png(shot)
    check((w, h) == (384, 216), "shot is 384x216")
    check(os.path.isdir(os.path.join(docs, "Brenu", "Sample Tavrox")), "storage folder made")

    # The echo scene shows every event in order, with its colour and time.
    args = [PROBE, "scene", "echo", "--documents", docs, "--clock", "virtual",
            "--keys", "F1 WAIT:1500 EXE AC", "--type", "a\u00e9\u00d7A", "--shot", shot, "--trace", trace]
    r = run(args)
    check(r.returncode == 0, "echo scene exits 0")
    lines = open(trace, encoding="utf-8").read().splitlines()
    # é and × go in as the calculator's codes 0xE60A and 0xE5A6.
    expected = ["7,10,0 t=0", "3,2,0 t=1500", "1,1,0 t=1500", "-1,-1,97 t=1500",
                "-1,-1,58890 t=1500", "-1,-1,58790 t=1500", "-1,-1,65 t=1500"]
    events = lines[1:]
    check(len(events) == len(expected), "seven events, got %r" % events)
    _, _, rows = read_png(shot)
    for k, (line, want) in enumerate(zip(events, expected)):
        check(line.endswith('"%d %s"' % (k, want)), "event %d is %s: %s" % (k, want, line))
        col, row, code = [int(v) for v in want.split()[0].split(",")]
        colour = rgb565_to_rgb(((col & 31) << 11) | ((row & 63) << 5) | (code & 31))
        x, y = (k % 24) * 16, 24 + (k // 24) * 16
        for dy in (0, 15):
            for dx in (0, 15):
                px = tuple(rows[y + dy][(x + dx) * 3:(x + dx) * 3 + 3])
                check(px == colour, "block %d pixel %s want %s" % (k, px, colour))
    first = (open(trace, "rb").read(), open(shot, "rb").read())
    run(args)
    check((open(trace, "rb").read(), open(shot, "rb").read()) == first, "reruns are byte-identical")

    # The start line shows the examination state the switches give.
    for switches, exam in ((["/exam"], 1), (["/Exam"], 0), (["/DispOff", "/exam"], 0), (["/before_exam"], 3)):
        r = run([PROBE, "scene", "echo", "--clock", "virtual", "--documents", docs, "--trace", trace, "--"] + switches)
        start = open(trace).readline()
        check(" exam=%d " % exam in start, "%r gives exam=%d: %s" % (switches, exam, start))

    # A firmware that never waits for a key ends with status 3.
    t0 = time.time()
    r = run([PROBE, "scene", "stall", "--timeout", "2", "--documents", docs])
    check(r.returncode == 3 and time.time() - t0 < 10, "stall exits 3 within 10 s")

    # The heap's budget as the probe shows it.
    r = run([PROBE, "host", "heap", "a 3145728", "a 3145727", "a 2", "a 1", "r 1 3145728", "f 1", "f 1", "F"])
    got = [l.split(" -> ")[1] for l in r.stdout.decode().splitlines()]
    check(got == ["null total=0", "#1 total=3145727", "null total=3145727", "#2 total=3145728",
                  "null total=3145728", "- total=1", "- total=1", "- total=0"], "heap probe: %r" % got)

    # The hexadecimal dump, rendered independently here.
    work = os.path.join(tmp, "cwd")
    os.makedirs(os.path.join(work, "FLASH_Folder"))
    data = bytes(range(20))
    r = run([PROBE, "host", "dump", "X"], input=data, cwd=work)
    check(r.returncode == 0, "dump written")
    want = "".join("   +%x" % i for i in range(16)) + "\n"
    for base in range(0, len(data), 16):
        chunk = data[base:base + 16]
        want += " " + "".join(" 0x%02x" % b for b in chunk) + " ----" * (16 - len(chunk))
        want += "\t\t" + "".join(chr(b) if 32 <= b <= 126 else " " for b in chunk) + "\n"
    got = open(os.path.join(work, "FLASH_Folder", "outMainMem", "X")).read()
    check(got == want, "dump text matches")
    r = run([PROBE, "host", "dump", "../x"], input=data, cwd=work)
    check(r.returncode != 0 and not os.path.exists(os.path.join(work, "FLASH_Folder", "x")), "../x writes nothing")

    r = run([PROBE, "host", "cursor", "400", "0", "-5", "22"])
    check(r.stdout.decode().strip() == "x=383 y=0", "cursor limited")

    # A second holder of the lock of one Documents folder is told it is busy.
    env = dict(os.environ, ORVANTIS_DOCUMENTS=os.path.join(tmp, "L"))
    holder = subprocess.Popen([PROBE, "host", "instance", "--hold", "3"], env=env, stdout=subprocess.PIPE)
    check(holder.stdout.readline().strip() == b"acquired", "first takes the lock")
    r = run([PROBE, "host", "instance"], env=env)
    check(r.stdout.strip() == b"busy", "second is busy")
    holder.wait()


print("%d passed, %d failed" % (1 if not failures else 0, len(failures)))
sys.exit(1 if failures else 0)
