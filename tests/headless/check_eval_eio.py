#!/usr/bin/env python3
"""A clean two-script evaluation run whose disk fails once, at each of its
file calls in turn (opens, writes, flushes, syncs, closes, renames and
deletions in the script folder and the errors folder, counted by a
preloaded library): a run that ends 0 left the same result texts and
replayed captures as the clean run (a capture left raw only with the line
that says so); any other run ends 1 or 2 and says why on standard error.

    check_eval_eio.py ORVANTIS-HEADLESS PRELOAD SHARD SHARDS

Each shard takes every SHARDS-th call, from call SHARD + 1.
"""
import os
import pathlib
import shutil
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "support"))
from orvcheck import check, failures, run  # noqa: E402

HEADLESS, PRELOAD, SHARD, SHARDS = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
KEYS = HERE.parent / "e2e" / "keys.txt"
SCRIPTS = {
    "x.log": "[MENU] [Cap.Screen.0001]\n[EXIT] [Cap.Screen.0002]\n",
    "y.log": "[MENU] [FD] [Cap.Screen.0001]\n[EXIT]\n",
    "two.lst": "x.log\ny.log\n",
}
ERRORS = "評価ツールErrors"


def play(s, d, fault=None, count=None):
    env = dict(os.environ)
    if fault is not None or count is not None:
        env.update(LD_PRELOAD=PRELOAD, ORV_EIO_UNDER="%s:%s" % (s, d / ERRORS), ORV_EIO_AT=str(fault or 0))
        if count:
            env["ORV_EIO_COUNT"] = str(count)
    cmd = [HEADLESS, "--documents", str(d), "--clock", "virtual", "--timeout", "60",
           "--", "/s", str(s / "two.lst"), str(s / "keys.txt"), "/HtmlNotOpen"]
    return run(cmd, timeout=120, env=env)


def fresh(tmp, name, expected):
    """A script folder with the scripts and `expected` files, and an empty
    documents folder (resolved paths: the library compares them)."""
    s, d = (pathlib.Path(tmp) / name / "S").resolve(), (pathlib.Path(tmp) / name / "D").resolve()
    s.mkdir(parents=True)
    d.mkdir()
    shutil.copy(KEYS, s / "keys.txt")
    for n, text in SCRIPTS.items():
        (s / n).write_text(text)
    for n, data in expected.items():
        (s / n).write_bytes(data)
    return s, d


def outputs(s):
    """The result texts and replayed captures a run left, its folder's name
    in the texts as "S"."""
    return {p.name: p.read_bytes().replace(str(s).encode(), b"S") for p in s.iterdir()
            if (p.suffix == ".txt" and p.name != "keys.txt") or p.name.endswith("_replay.cpi")}


with tempfile.TemporaryDirectory() as tmp:
    # The expected files come from a first run; the clean run plays against them.
    s, d = fresh(tmp, "golden", {})
    play(s, d)
    expected = {n.replace("_replay", ""): (s / n).read_bytes() for n in ("x_replay.cpi", "y_replay.cpi")}
    s, d = fresh(tmp, "clean", expected)
    count_file = pathlib.Path(tmp) / "count"
    r = play(s, d, count=count_file)
    clean = outputs(s)
    calls = int(count_file.read_text()) if count_file.exists() else 0
    check(r.returncode == 0 and calls > 20 and sorted(clean) == ["x.txt", "x_replay.cpi", "y.txt", "y_replay.cpi"],
          "the clean run ends 0 after %d file calls, with its files: %d %s" % (calls, r.returncode, sorted(clean)))
    statuses = {}
    for n in range(SHARD + 1, calls + 1, SHARDS):
        s, d = fresh(tmp, "fault-%d" % n, expected)
        r = play(s, d, fault=n)
        statuses[r.returncode] = statuses.get(r.returncode, 0) + 1
        err = r.stderr.decode("utf-8", "replace")
        what = "call %d of %d: exit %d, %r" % (n, calls, r.returncode, err[-400:])
        if r.returncode != 0:
            said = ("evaluation run stopped: " in err or "evaluation run could not start: " in err) \
                if r.returncode == 2 else "evaluation run: mismatches, see " in err
            check(r.returncode in (1, 2) and said, what + ": a failed run says why")
            continue
        got = outputs(s)
        for name, data in clean.items():
            if got.get(name) == data:
                continue
            raw = name.endswith("_replay.cpi") and name in got and got[name][:4] != b"\x89PNG"
            left = "evaluation run: cannot write the PNG picture of %s: Input/output error" % (s / name)
            check(raw and left in err, what + ": %s differs from the clean run's" % name)
    print("%d file calls; the runs failing one ended: %s" % (calls, ", ".join(
        "%d with %d" % (statuses[k], k) for k in sorted(statuses))))
print("FAILED %d" % len(failures) if failures else "OK")
sys.exit(1 if failures else 0)
