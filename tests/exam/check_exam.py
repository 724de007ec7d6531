#!/usr/bin/env python3
"""Runs orvantis-headless and orvantis-probe as a user would and checks the
examination mode: the entry from /before_exam, declining it, the notice of a
barred record and the elapsed time."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

HEADLESS, PROBE = sys.argv[1], sys.argv[2]


def run(tmp, name, keys, switches=(), prefix=None):
    """A run on a fresh Documents folder; returns (status, shot bytes, trace lines)."""
    docs = os.path.join(tmp, "docs_" + name)
    shot, trace = os.path.join(tmp, name + ".png"), os.path.join(tmp, name + ".txt")
    args = (prefix or [HEADLESS]) + ["--documents", docs, "--clock", "virtual", "--timeout", "60",
                                     "--shot", shot, "--trace", trace, "--keys", keys]
    if switches:
        args += ["--"] + list(switches)
    r = subprocess.run(args, capture_output=True, timeout=180)
    data = open(shot, "rb").read() if os.path.exists(shot) else b""
    lines = open(trace).read().splitlines() if os.path.exists(trace) else []
    return r.returncode, data, lines


def has(lines, text):
    return any(text in line for line in lines)


with tempfile.TemporaryDirectory() as tmp:
    # Confirming restarts into the examination mode, with or without EXIT.
    for name, keys in [("enter", "MENU F1 F2"), ("enter_exit", "MENU F1 F2 EXIT")]:
        status, _, lines = run(tmp, name, keys, ["/before_exam"])
        check(status == 0, name + ": status %d" % status)
        check(lines and lines[-1] == "RESTART /exam", name + ": last line %r" % (lines[-1:],))
        check(has(lines, "Examination Mode?") or has(lines, "Mode Examen ?"), name + ": first prompt")

    # Declining either prompt leaves the normal state: the menu answers as
    # without the switch.
    _, plain, _ = run(tmp, "plain", "MENU 3")
    for name, keys in [("decline1", "MENU F6 3"), ("decline2", "MENU F1 F6 3")]:
        status, shot, lines = run(tmp, name, keys, ["/before_exam"])
        check(status == 0 and shot == plain and shot, name + ": same screen as without the switch")
        check(not has(lines, "RESTART"), name + ": no restart")

    # A barred record answers with the notice; EXIT closes it.
    _, notice, lines = run(tmp, "notice", "MENU 3", ["/exam"])
    check(notice and notice != plain, "notice: differs from the box without the switch")
    _, again, _ = run(tmp, "notice_again", "MENU 3 EXIT 3", ["/exam"])
    check(again == notice, "notice: EXIT then 3 shows the same screen")

    # The elapsed time: not in region 2 (the host's default), shown in region 0.
    _, _, lines = run(tmp, "elapsed_r2", "MENU WAIT:3909000 ALPHA NEG", ["/exam"])
    check(not has(lines, "1:05:09"), "elapsed: region 2 shows no elapsed time")
    scene = [PROBE, "scene", "exam-region", "0"]
    for name, wait, text in [("elapsed", 3909000, "1:05:09"), ("elapsed_12h", 43200000, "11:59:59")]:
        status, _, lines = run(tmp, name, "MENU WAIT:%d ALPHA NEG" % wait, ["/exam"], scene)
        check(status == 0 and has(lines, '"%s"' % text), name + ": traces " + text)
    check(has(lines, "or more"), "elapsed_12h: 'or more'")

    # The probe's own lines.
    out = subprocess.run([PROBE, "exam", "barred", "0"], capture_output=True, text=True).stdout.split("\n")
    check("16 @PYTHON barred=1" in out and "10 @PROG barred=1" in out and "0 @ROVUV barred=0" in out,
          "probe exam barred 0")
    out = subprocess.run([PROBE, "exam", "barred", "2"], capture_output=True, text=True).stdout.split("\n")
    check("16 @PYTHON barred=0" in out and "2 @NOTR barred=1" in out, "probe exam barred 2")
    r = subprocess.run([PROBE, "exam", "choice", "x", "1", "0"], capture_output=True)
    check(r.returncode == 2, "probe exam choice: bad argument gives 2")

print("FAILED %d" % len(failures) if failures else "ok")
sys.exit(1 if failures else 0)
