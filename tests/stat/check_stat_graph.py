#!/usr/bin/env python3
"""The distribution graphs from outside: `orvantis-probe scene popup` runs
`stat_run_command` with keys on a Documents folder of its own and DRAW on
the form; the view window and "STATap" are read back from the memory image,
the value lines from the trace, the shading from shots, the stored
statistic from the letter variables.

usage: check_stat_graph.py ORVANTIS-PROBE
"""
import collections
import math
import os
import re
import sys
import tempfile
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_stat_bodies as sb  # noqa: E402  (the real reader)
import orvcheck  # noqa: E402
from orvcheck import check, failures  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv_statgraph_")
NORMAL_PD, CHI2_PD, ONE_SAMPLE_Z = 67, 72, 53
# On the forms: Variable, then down to x-bar, 1, down to Execute.
Z_KEYS = "F2 DOWN DOWN DOWN DOWN DOWN 1 EXE DOWN DOWN F6"
# The same with x-bar 1 and n 1: z = 1.
Z1_KEYS = "F2 DOWN DOWN DOWN DOWN 1 EXE 1 EXE DOWN DOWN F6"


def run(*calls, keys, image=False, shot=False):
    docs = tempfile.mkdtemp(dir=TMP)
    trace, img, png = (os.path.join(docs, n) for n in ("trace", "img", "shot.png"))
    argv = [PROBE, "scene", "popup", "msg_set_language 0"] + list(calls)
    argv += ["--keys", keys, "--trace", trace, "--documents", docs, "--clock", "virtual", "--timeout", "60"]
    if image:
        argv += ["--image", img]
    if shot:
        argv += ["--shot", png]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "%s ran: %s" % (calls, r.stderr[-300:]))
    texts = re.findall(r'"((?:[^"\\]|\\.)*)"', open(trace, encoding="utf-8").read()) if os.path.exists(trace) else []
    return r.stdout.splitlines(), texts, (img if image else png)


def item(image, folder, name):
    found = orvcheck.run([PROBE, "mem", 'mm_find_item "%s" "%s"' % (folder, name), "--load", image], text=True)
    m = re.search(r"data=(\d+) size=(\d+)", found.stdout)
    check(m is not None, "%s in the image: %s" % (name, found.stdout))
    if not m:
        return b""
    with open(image, "rb") as f:
        data = f.read()
    return data[int(m.group(1)):int(m.group(1)) + int(m.group(2))]


def window(image):
    w = item(image, "main", "VWIN")
    return [sb.bcd_real(w[k:k + 12].hex()) for k in range(0, min(len(w), 132), 12)]


def near(a, b, tol, what):
    check(a is not None and abs(Decimal(a) - Decimal(repr(b) if isinstance(b, float) else b)) <= Decimal(tol),
          "%s: %s, expected %s" % (what, a, b))


def normal_pd():
    # The density at 0 on the value line; VWIN fitted to sigma 1, mu 0.
    lines, texts, _ = run("stat_run_command %d" % NORMAL_PD, keys="F2 DOWN DOWN DOWN DOWN DOWN DOWN F6")
    check("X=" in texts and "P=" in texts, "X= and P= shown: %s" % texts[-12:])
    check(any(t.startswith("0.398942280") for t in texts), "the density shown: %s" % texts[-12:])
    lines, texts, img = run("stat_run_command %d" % NORMAL_PD,
                            keys="F2 DOWN DOWN DOWN DOWN DOWN DOWN F6 EXIT LEFT EXIT", image=True)
    check("stat_run_command -> -2" in lines, "the form left with EXIT: %s" % lines)
    w = window(img)
    r = Decimal(repr(1 / math.sqrt(2 * math.pi)))
    check(w[0] == Decimal("-4.4") and w[1] == Decimal("4.4"), "X range -4.4..4.4: %s" % w[:2])
    near(w[4], -r / 3, "1e-14", "Ymin")
    near(w[5], r + r / 10, "1e-14", "Ymax")
    near(w[3], Decimal("8.8") / 378, "1e-14", "Xdot")
    stat = item(img, "@STAT", "STATap")
    check(stat[2:4] == b"\x01\x00", "graph_ok after EXIT from the graph: %s" % stat[:4].hex())


def chi2_pd():
    keys = "F2 DOWN DOWN 1 0 0 EXE DOWN DOWN F6 EXIT EXIT"
    lines, texts, img = run("stat_run_command %d" % CHI2_PD, keys=keys, image=True)
    w = window(img)
    f = math.exp(49 * math.log(98) - 49 - 50 * math.log(2) - math.lgamma(50))
    check(w[0] == Decimal("-19.8125") and w[1] == Decimal("158.5") and w[2] == 50, "X range and scale: %s" % w[:3])
    near(w[5], 1.1 * f, "1e-9", "Ymax")
    near(w[4], -f / 3, "1e-9", "Ymin")
    check(w[6] == Decimal("0.01"), "Yscl: %s" % w[6])
    # SETUP byte 32 = 1: a DIST graph keeps the window it finds.
    lines, texts, img = run("setup 32 1", "stat_run_command %d" % CHI2_PD, keys=keys, image=True)
    check(window(img)[1] != Decimal("158.5"), "the window kept: %s" % window(img)[:2])


def shaded(png):
    """Pixels of the most frequent colour other than white and black in the
    graph area."""
    rows = orvcheck.png_rgb_rows(png)[24:192]
    counts = collections.Counter(p for row in rows for p in row if p not in ((255, 255, 255), (0, 0, 0)))
    return counts.most_common(1)[0][1] if counts else 0


def z_test():
    _, _, both = run("stat_run_command %d" % ONE_SAMPLE_Z, keys=Z_KEYS, shot=True)
    _, _, left = run("stat_run_command %d" % ONE_SAMPLE_Z, keys="F2 DOWN F2 DOWN DOWN DOWN DOWN 1 EXE DOWN DOWN F6", shot=True)
    a, b = shaded(both), shaded(left)
    check(b > 0 and 1.7 <= a / b <= 2.3, "both tails shade about twice one tail: %d, %d" % (a, b))

    # z = 1, not equal; F1 stores the lower bound, RIGHT the upper.
    for extra, want in (("F1 EXIT EXIT", -1), ("F1 RIGHT EXIT EXIT", 1), ("F1 RIGHT RIGHT EXIT EXIT", -1)):
        lines, _, _ = run("stat_run_command %d" % ONE_SAMPLE_Z, "var_get_letter 0x5a",
                          keys=Z1_KEYS + " " + extra)
        got = sb.values(lines, "var_get_letter")
        check(got == [want], "Z after %s: %s" % (extra, got))
    # F2 stores P; EXIT while a value shows answers -2, the form then EXIT.
    lines, texts, _ = run("stat_run_command %d" % ONE_SAMPLE_Z, "var_get_letter 0x50",
                          keys=Z1_KEYS + " F2 EXIT EXIT")
    near(sb.values(lines, "var_get_letter")[0], 1 - math.erf(1 / math.sqrt(2)), "1e-13", "P")
    # QUIT on the graph ends the body with -1.
    lines, _, _ = run("stat_run_command %d" % ONE_SAMPLE_Z, keys=Z_KEYS + " SHIFT EXIT")
    check("stat_run_command -> -1" in lines, "QUIT from the graph: %s" % lines)


def x_input():
    # P-CAL: x = 1 shows and stores the density there; EXIT closes the
    # P-CAL menu, EXIT in the wait leaves the graph (-2), EXIT the form.
    pd = "F2 DOWN DOWN DOWN DOWN DOWN DOWN F6 F5 F1 1 EXE"
    lines, texts, _ = run("stat_run_command %d" % NORMAL_PD, "var_get_letter 0x58", "var_get_letter 0x50",
                          keys=pd + " EXIT EXIT EXIT")
    got = sb.values(lines, "var_get_letter")
    check(got[:1] == [1], "X stored: %s" % got)
    near(got[1] if len(got) > 1 else None, math.exp(-0.5) / math.sqrt(2 * math.pi), "1e-14", "P stored")
    check("stat_run_command -> -2" in lines, "EXIT in the wait, EXIT in the form: %s" % lines)
    lines, texts, _ = run("stat_run_command %d" % NORMAL_PD,
                          keys="F2 DOWN DOWN DOWN DOWN DOWN DOWN F6 F5 F1 EXIT EXIT")
    check("stat_run_command -> -2" in lines, "an X input left empty: %s" % lines)
    # 9 lies outside the window: Out of Domain, then the input again.
    lines, texts, _ = run("stat_run_command %d" % NORMAL_PD,
                          keys="F2 DOWN DOWN DOWN DOWN DOWN DOWN F6 F5 F1 9 EXE EXIT EXIT EXIT")
    check(any("Out of Domain" in t for t in texts), "x outside the window refused: %s" % texts[-12:])


# The P.D forms with x, the parameters and DRAW: Normal, Student-t, chi^2, F.
PD_FORMS = ((67, "F2 DOWN 0 EXE 1 EXE 0 EXE DOWN DOWN F6"), (70, "F2 DOWN 0 EXE 4 EXE DOWN DOWN F6"),
            (72, "F2 DOWN 2 EXE 4 EXE DOWN DOWN F6"), (74, "F2 DOWN 1 EXE 5 EXE 1 0 EXE DOWN DOWN F6"))


def shown_xp(texts):
    """The X and P of the last value lines drawn."""
    shown = {}
    for k, t in enumerate(texts[:-1]):
        if t in ("X=", "P="):
            shown[t[0]] = texts[k + 1].strip() if texts[k + 1] != t else texts[k + 2].strip()
    return shown


def pcal_outside():
    """P-CAL with 99 (outside the window): Out of Domain, and after EXIT on
    the box the X input again on the graph, where AC 1 EXE gives what P-CAL
    1 gives at once; the parameter form is not drawn again."""
    for command, form in PD_FORMS:
        _, alone, _ = run("stat_run_command %d" % command, keys=form + " F5 F1 1 EXE")
        _, again, _ = run("stat_run_command %d" % command, keys=form + " F5 F1 9 9 EXE EXIT AC 1 EXE")
        want = shown_xp(alone)
        check(want.get("X") == "1" and "P" in want, "%d: P-CAL 1 shows X and P: %s" % (command, want))
        check(shown_xp(again) == want, "%d: after 99, P-CAL 1: %s, alone %s" % (command, shown_xp(again), want))
        box = max((k for k, t in enumerate(again) if "Out of Domain" in t), default=None)
        check(box is not None, "%d: 99 refused: %s" % (command, again[-12:]))
        check(box is not None and "Execute" not in again[box:], "%d: the form drawn after the box" % command)


def main():
    normal_pd()
    chi2_pd()
    z_test()
    x_input()
    pcal_outside()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
