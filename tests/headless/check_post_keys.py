#!/usr/bin/env python3
"""Keys pressed while the firmware runs (POST:NAME in --keys): AC stops a
script that never waits for a key, and the shell takes the next line."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402

HEADLESS = sys.argv[1]


def drawn_rows(trace):
    """The texts of the trace with their y, trailing blanks dropped."""
    rows = []
    for line in open(trace, encoding="utf-8").read().splitlines():
        if line.startswith("TEXT ") and '"' in line:
            y = int(line.split(" y=")[1].split()[0])
            rows.append((y, line[line.index('"') + 1:line.rindex('"')].rstrip(" ")))
    return rows


with tempfile.TemporaryDirectory() as tmp:
    for keys in ("F1 POST:NOPE", "POST:", "POST:AC:AC"):
        r = run([HEADLESS, "--keys", keys])
        check(r.returncode == 2, "exit 2 for --keys %r (got %d)" % (keys, r.returncode))

    docs = os.path.join(tmp, "D")
    os.makedirs(os.path.join(docs, "Brenu", "Sample Tavrox"))
    with open(os.path.join(docs, "Brenu", "Sample Tavrox", "loop.py"), "w") as f:
        f.write("while True:\n    pass\n")
    shot, trace = os.path.join(tmp, "s.png"), os.path.join(tmp, "t.txt")
    for clock, wait in (("virtual", 2000), ("real", 200)):
        r = run([HEADLESS, "--documents", docs, "--clock", clock, "--timeout", "20",
                 "--keys", "MENU FD FD F1 WAIT:%d POST:AC" % wait, "--type", "print(7)", "--keys", "EXE",
                 "--shot", shot, "--trace", trace], timeout=120)
        check(r.returncode == 0, "%s clock: the loop stops and the run ends (exit %d)" % (clock, r.returncode))
        if r.returncode != 0:
            continue
        rows = drawn_rows(trace)
        at = max((i for i, (_, t) in enumerate(rows) if t == "KeyboardInterrupt"), default=None)
        check(at is not None, "%s clock: KeyboardInterrupt row drawn" % clock)
        after = [t for _, t in rows[at + 1:]] if at is not None else []
        ran = ">>>print(7)" in after and "7" in after[after.index(">>>print(7)") + 1:]
        check(ran, "%s clock: print(7) runs after the interrupt: %r" % (clock, after[:6]))
        # The interrupt row is red on the final screen.
        screen = png_rgb_rows(shot)
        y = rows[at][0] if at is not None else 0
        band = screen[y:y + 22]
        check(any(r >= 200 and g < 64 and b < 64 for line in band for r, g, b in line),
              "%s clock: KeyboardInterrupt is red" % clock)

    # On the virtual clock a key posted after a WAIT lands at the same poll
    # on every run: the traces and shots of repeated runs are the same.
    loop = "i = 0\nwhile True:\n    i = i + 1\n    j = i * 2\n"
    for name, body, keys in (("a", loop, "MENU FD F1 WAIT:2000 POST:AC WAIT:100 EXIT"),
                             ("b", loop + "    print(i)\n", "MENU FD F1 WAIT:500 POST:AC WAIT:20 POST:EXE")):
        outputs = set()
        for n in range(4):
            folder = os.path.join(tmp, "%s%d" % (name, n))
            os.makedirs(os.path.join(folder, "Brenu", "Sample Tavrox"))
            with open(os.path.join(folder, "Brenu", "Sample Tavrox", name + ".py"), "w") as f:
                f.write(body)
            r = run([HEADLESS, "--documents", folder, "--clock", "virtual", "--timeout", "20", "--keys", keys,
                     "--shot", shot, "--trace", trace], timeout=120)
            check(r.returncode == 0, "%s: run %d ends (exit %d)" % (keys, n, r.returncode))
            with open(trace, "rb") as t, open(shot, "rb") as s:
                outputs.add((t.read(), s.read()))
        check(len(outputs) == 1, "%s: 4 runs give %d different traces or shots" % (keys, len(outputs)))
        last = next(iter(outputs))[0].decode("utf-8")
        check("KeyboardInterrupt" in last, "%s: the loop is broken" % keys)

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
