#!/usr/bin/env python3
"""A headless evaluation run whose result files cannot be made or written:
the run stops with status 2 and names the file and the system's reason,
wherever the script stands (alone, first or last of a list, called); it
never passes. Nor does a list whose entry was too long to play.

    check_eval_blocked.py ORVANTIS-HEADLESS GROUP    GROUP: kinds, places or writes
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "support"))
from orvcheck import check, failures, run  # noqa: E402

HEADLESS, GROUP = sys.argv[1], sys.argv[2]
KEYS = HERE.parent / "e2e" / "keys.txt"
SCRIPTS = {
    "x.log": "[MENU] [FD] [Cap.Screen.0001]\n[EXIT] [Cap.Screen.0002]\n",
    "z.log": "[MENU]\n[EXIT]\n",
    "first.lst": "x.log\nz.log\n",
    "last.lst": "z.log\nx.log\n",
    "caller.log": "[MENU]\n#call x.log\n[EXIT]\n",
}


def folder(tmp, name, blocked=(), files=None):
    """A script folder S (with the scripts, the key table and `files`) and
    a documents folder D; each name in `blocked` is a folder."""
    s, d = pathlib.Path(tmp) / name / "S", pathlib.Path(tmp) / name / "D"
    s.mkdir(parents=True)
    shutil.copy(KEYS, s / "keys.txt")
    for n, text in dict(SCRIPTS, **(files or {})).items():
        (s / n).write_text(text)
    for n in blocked:
        (s / n).mkdir()
    return s, d


def play(s, d, script, wrap=()):
    cmd = list(wrap) + [HEADLESS, "--documents", str(d), "--clock", "virtual", "--timeout", "60",
                        "--", "/s", str(s / script), str(s / "keys.txt"), "/HtmlNotOpen"]
    return run(cmd, timeout=120)


def reports(d):
    errors = d / "評価ツールErrors"
    return sorted(errors.glob("*.htm")) if errors.is_dir() else []


def expect_stop(r, s, name, reason, what, doing="create"):
    err = r.stderr.decode("utf-8", "replace")
    want = "evaluation run stopped: cannot %s %s: %s\n" % (doing, s / name, reason)
    check(r.returncode == 2 and want in err, "%s: exits 2 naming %s (%s): %d %r" % (what, name, reason, r.returncode, err))


def kinds(tmp):
    # Each kind of result file in the way, for a script played alone.
    for name in ("x.txt", "x_replay.cpi", "x_replay.ans", "x_replay.other"):
        s, d = folder(tmp, name, blocked=[name])
        r = play(s, d, "x.log")
        expect_stop(r, s, name, "Is a directory", "x.log with %s a folder" % name)
        check(reports(d) == [] or all(p.stat().st_size == 0 for p in reports(d)),
              "%s a folder: the report names no script" % name)
    # A mismatch that nothing could record is no pass: a golden of another
    # screen gives 1 where the result text can be made, 2 where it cannot.
    s, d = folder(tmp, "golden", files={"g.log": "[MENU] [Cap.Screen.0001]\n"})
    play(s, d, "g.log")
    for blocked, status in (((), 1), (("m.txt",), 2)):
        s2, d2 = folder(tmp, "mismatch-%d" % status, blocked=blocked,
                        files={"m.log": "[MENU] [RIGHT] [Cap.Screen.0001]\n"})
        shutil.copy(s / "g_replay.cpi", s2 / "m.cpi")
        r = play(s2, d2, "m.log")
        check(r.returncode == status, "a mismatch with %r blocked exits %d, not %d" % (blocked, status, r.returncode))


def places(tmp):
    for script, what in (("first.lst", "first of a list"), ("last.lst", "last of a list"),
                         ("caller.log", "called")):
        s, d = folder(tmp, script, blocked=["x.txt"])
        r = play(s, d, script)
        expect_stop(r, s, "x.txt", "Is a directory", "x.log %s" % what)
        if script == "last.lst":
            check((s / "z.txt").is_file(), "the script before it keeps its result text")
        if script == "first.lst":
            check(not (s / "z.txt").exists(), "the script after it is not played")
    # A list naming a missing script names it.
    s, d = folder(tmp, "missing", files={"nope.lst": "z.log\nnope.log\n"})
    r = play(s, d, "nope.lst")
    want = "evaluation run could not start: cannot open %s: No such file or directory\n" % (s / "nope.log")
    check(r.returncode == 2 and want.encode() in r.stderr, "a missing script is named: %r" % r.stderr[-300:])
    # The script folder on a read-only file system, where one can be mounted
    # in a mount namespace of our own.
    s, d = folder(tmp, "readonly")
    probe = subprocess.run(["unshare", "-m", "sh", "-c", "mount -o bind,ro %s %s" % (s, s)], capture_output=True) \
        if shutil.which("unshare") else None
    if probe is None or probe.returncode != 0:
        print("skipped: no read-only mount can be made here")
        return
    r = play(s, d, "x.log", wrap=["unshare", "-m", "sh", "-c", 'mount -o bind,ro "$0" "$0" && exec "$@"', str(s)])
    expect_stop(r, s, "x_replay.ans", "Read-only file system", "a read-only script folder")


def lost_report_line(tmp, scripts):
    """A mismatch whose report line is lost is no pass: the errors folder
    on a full file system, where one can be mounted in a mount namespace of
    our own."""
    s, d = folder(tmp, "lost-report", files={"m.log": "[MENU] [RIGHT] [Cap.Screen.0001]\n"})
    shutil.copy(scripts / "m.cpi", s / "m.cpi")
    errors = d / "評価ツールErrors"
    errors.mkdir(parents=True)
    probe = subprocess.run(["unshare", "-m", "sh", "-c", "mount -t tmpfs -o size=4k tmpfs /mnt"],
                           capture_output=True) if shutil.which("unshare") else None
    if probe is None or probe.returncode != 0:
        print("skipped: no file system can be mounted here")
        return
    fill = 'mount -t tmpfs -o size=64k tmpfs "$0" && { cat /dev/zero > "$0/fill"; } 2>/dev/null; exec "$@"'
    r = play(s, d, "m.log", wrap=["unshare", "-m", "sh", "-c", fill, str(errors)])
    expect_stop(r, errors, "汎用総合評価ツール_errors_20260101_090000000.htm", "No space left on device",
                "a lost report line", "write")


def writes(tmp):
    # A result file that opens but takes no byte: the run stops at once.
    for name in ("x.txt", "x_replay.cpi"):
        s, d = folder(tmp, "full-" + name)
        os.symlink("/dev/full", s / name)
        r = play(s, d, "x.log")
        expect_stop(r, s, name, "No space left on device", "x.log with %s on a full disk" % name, "write")
    # The name of a lone log's report comes from the virtual clock: a link
    # to a full disk in its place stays, and the report takes the next name.
    s, d = folder(tmp, "golden", files={"g.log": "[MENU] [Cap.Screen.0001]\n"})
    play(s, d, "g.log")
    s2, d2 = folder(tmp, "report", files={"m.log": "[MENU] [RIGHT] [Cap.Screen.0001]\n"})
    shutil.copy(s / "g_replay.cpi", s2 / "m.cpi")
    errors = d2 / "評価ツールErrors"
    errors.mkdir(parents=True)
    report = "汎用総合評価ツール_errors_20260101_090000000.htm"
    os.symlink("/dev/full", errors / report)
    r = play(s2, d2, "m.log")
    taken = errors / report.replace(".htm", "_2.htm")
    check(r.returncode == 1 and ("see %s\n" % taken).encode() in r.stderr and taken.is_file()
          and os.readlink(errors / report) == "/dev/full",
          "a link at the report's name stays, the report takes _2: %d %r" % (r.returncode, r.stderr[-300:]))
    lost_report_line(tmp, s2)
    # A listed script too long to play: the others play, and the run ends 2.
    s, d = folder(tmp, "long", files={"r.lst": "z.log\n%s.log\nx.log\n" % ("a" * 300)})
    r = play(s, d, "r.lst")
    err = r.stderr.decode("utf-8", "replace")
    want = "evaluation run: 1 listed script not played (path too long), see %s\n" % (
        d / "評価ツールErrors" / "汎用総合評価ツール_PathErrors_20260101_000000.txt")
    check(r.returncode == 2 and want in err, "a too-long entry exits 2 naming the path-error file: %d %r"
          % (r.returncode, err))
    check((s / "z.txt").is_file() and (s / "x.txt").is_file(), "the other scripts of the list are played")
    # The script folder on a file system that is full, where one can be
    # mounted in a mount namespace of our own.
    s, d = folder(tmp, "fullfs")
    probe = subprocess.run(["unshare", "-m", "sh", "-c", "mount -t tmpfs -o size=4k tmpfs /mnt"],
                           capture_output=True) if shutil.which("unshare") else None
    if probe is None or probe.returncode != 0:
        print("skipped: no file system can be mounted here")
        return
    full = s.parent / "F"
    full.mkdir()
    fill = 'mount -t tmpfs -o size=64k tmpfs "$0" && cp "$1"/* "$0"/ && { cat /dev/zero > "$0/fill"; } 2>/dev/null; ' \
        'shift; exec "$@"'
    r = play(full, d, "x.log", wrap=["unshare", "-m", "sh", "-c", fill, str(full), str(s)])
    err = r.stderr.decode("utf-8", "replace")
    check(r.returncode == 2 and "evaluation run stopped: cannot write %s/x" % full in err
          and "No space left on device" in err, "a full script folder exits 2 naming the file: %d %r"
          % (r.returncode, err))


with tempfile.TemporaryDirectory() as tmp:
    {"kinds": kinds, "places": places, "writes": writes}[GROUP](tmp)
print("FAILED %d" % len(failures) if failures else "OK")
sys.exit(1 if failures else 0)
