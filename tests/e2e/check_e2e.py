"""Plays tests/e2e in temporary copies through orvantis-headless's
evaluation run ("/s LIST KEYS") and checks the run's outputs: the main list
against the goldens, a second run giving the same files, changed or missing
goldens, runs that cannot start or stop, and the keys a run delivers.

    check_e2e.py ORVANTIS-HEADLESS ORVANTIS-PROBE
    check_e2e.py --window ORVANTIS    the main list through the window
"""
import os
import pathlib
import shutil
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "support"))
from orvcheck import check, failures, png_decode, run  # noqa: E402
sys.path.insert(0, str(HERE.parent / "keylog"))
from eval_oracle import write_png  # noqa: E402

WINDOW = sys.argv[1] == "--window"
HEADLESS, PROBE = (None, None) if WINDOW else (sys.argv[1], sys.argv[2])
REPLAYED = ("_replay.ans", "_replay.other", "_replay.cpi")


def fresh(tmp, name):
    """A fresh copy of tests/e2e (runs write beside their scripts) and a
    documents folder for it."""
    base = pathlib.Path(tmp) / name
    shutil.copytree(HERE, base / "T", ignore=shutil.ignore_patterns("*.py", "CMakeLists.txt", "__pycache__"))
    return base / "T", base / "D"


def play(t, d, lst="main.lst", extra=(), tool=None, timeout=60):
    cmd = (tool or [HEADLESS]) + ["--documents", str(d), "--clock", "virtual", "--timeout", str(timeout)]
    cmd += list(extra) + ["--", "/s", str(t / lst), str(t / "keys.txt"), "/HtmlNotOpen"]
    return run(cmd, timeout=120)


def result_lines(t):
    """Capture lines of every result text, by file name."""
    out = {}
    for txt in sorted(t.rglob("*.txt")):
        if txt.name == "keys.txt":
            continue
        text = txt.read_bytes().decode("cp932", "replace")
        out[str(txt.relative_to(t))] = [l for l in text.splitlines() if l.startswith(("Capture", "Ans0", "Other"))]
    return out


def reports(d):
    folder = d / "評価ツールErrors"
    return sorted(folder.glob("*.htm")) if folder.is_dir() else []


def show(t, r):
    print(r.stderr.decode(errors="replace"))
    for name, lines in result_lines(t).items():
        print("--", name)
        for line in lines:
            print("  ", line)


def play_window(t, d):
    """The same run in the window (offscreen), on the real clock."""
    env = dict(os.environ, ORVANTIS_DOCUMENTS=str(d), QT_QPA_PLATFORM="offscreen")
    cmd = [sys.argv[2], "/s", str(t / "main.lst"), str(t / "keys.txt"), "/HtmlNotOpen"]
    return run(cmd, timeout=120, env=env)


def main_list(tmp):
    t, d = fresh(tmp, "main")
    r = play_window(t, d) if WINDOW else play(t, d)
    check(r.returncode == 0, "the main list exits 0, not %d" % r.returncode)
    lines = result_lines(t)
    expected = {"boot.txt": 3, "menu.txt": 4, "reader.txt": 5, "sub/back.txt": 2}
    for name, count in expected.items():
        got = lines.get(name, [])
        check(len(got) == count, "%s holds %d capture lines, not %d" % (name, count, len(got)))
        check(all(l.endswith(("\tOK", "\tDisabled")) for l in got), "%s: only OK and Disabled" % name)
    check(lines.get("reader.txt", [""])[2:4] == ["Capture0003\tDisabled", "Capture0004\tDisabled"],
          "a \"**\" capture and the ones after it are Disabled")
    check(reports(d) == [], "a clean run leaves no report")
    if failures:
        show(t, r)
    return t


def second_run(tmp, first):
    t, d = fresh(tmp, "again")
    play(t, d)
    for path in sorted(first.rglob("*")):
        if not path.name.endswith(REPLAYED) and not (path.suffix == ".txt" and path.name != "keys.txt"):
            continue
        a, b = path.read_bytes(), (t / path.relative_to(first)).read_bytes()
        if path.suffix == ".txt":  # the script paths differ
            a, b = a.replace(str(first).encode(), b"T"), b.replace(str(t).encode(), b"T")
        check(a == b, "a second run gives the same %s" % path.relative_to(first))


def status_bytes(line):
    """The status record of a replayed other line: length digits, then data."""
    values = bytes(int(v, 16) for v in line.split("\t")[1].split())
    n = int(values[:4].decode(), 16)
    data = values[4:]
    check(len(data) == n, "%s: the length field counts the data" % line[:9])
    check(data[:4] == b"\x11\xff\x00\x30", "%s: the status block comes first" % line[:9])
    pos = 48
    while pos + 4 <= len(data) and data[pos] in (0x22, 0x33) and data[pos + 1] == 0xFF:
        pos += int.from_bytes(data[pos + 2:pos + 4], "big")
    check(pos == len(data), "%s: the blocks add up to the total" % line[:9])
    return data


def screens_and_status(tmp, t):
    _, _, _, rows = png_decode(t / "menu_replay.cpi")
    for i, keys in enumerate(("MENU", "MENU RIGHT")):
        d = pathlib.Path(tmp) / ("shot%d" % i)
        shot = d / "shot.png"
        d.mkdir()
        run([HEADLESS, "--documents", str(d), "--clock", "virtual", "--keys", keys, "--shot", str(shot)])
        _, _, _, want = png_decode(shot)
        check(rows[216 * i:216 * (i + 1)] == want, "menu capture %d equals the --shot of %s" % (i + 1, keys))
    other = (t / "menu_replay.other").read_text().splitlines()
    check([l[:9] for l in other] == ["Other0001", "Other0002"], "menu.log replays two status lines")
    if len(other) == 2:
        check([status_bytes(l)[11] for l in other] == [1, 0], "SHIFT shows in the status, then not")
    ans = (t / "boot_replay.ans").read_text().splitlines()
    parts = ans[0].split("\t") if ans else []
    check(parts[:2] == ["Ans0001", "C"] and [len(p) for p in parts[2:]] == [22, 22],
          "boot's answer is complex with two 22-character texts: %r" % ans)


def changed_goldens(tmp):
    t, d = fresh(tmp, "pixel")
    _, _, _, rows = png_decode(t / "menu.cpi")
    rows = [bytearray(r) for r in rows]
    rows[5][30] ^= 0x80
    write_png(t / "menu.cpi", rows)
    r = play(t, d)
    check(r.returncode == 1, "a changed pixel exits 1, not %d" % r.returncode)
    check("Capture0001\tERROR" in result_lines(t)["menu.txt"], "the changed screen is an ERROR")
    found = reports(d)
    check(len(found) == 1, "one report")
    if found:
        links = [l for l in found[0].read_bytes().decode("cp932").splitlines() if "<a href" in l]
        check(len(links) == 1 and "menu.log" in links[0], "the report links menu.log only: %r" % links)

    t, d = fresh(tmp, "other")
    other = (t / "menu.other").read_bytes()
    (t / "menu.other").write_bytes(other.replace(b"30 30 33 35", b"30 30 33 36", 1))
    (t / "boot.ans").unlink()
    play(t, d)
    lines = result_lines(t)
    check("Other0001\tERROR" in lines["menu.txt"], "a changed golden status line is an ERROR")
    check("Ans0001\tNot Found(ERROR)" in lines["boot.txt"], "a missing golden answer file is Not Found")


def failed_runs(tmp):
    t, d = fresh(tmp, "missing")
    (t / "bad.lst").write_text("boot.log\nnothere.log\n")
    r = play(t, d, "bad.lst")
    check(r.returncode == 2 and reports(d) == [], "a list naming a missing script exits 2, no report")
    (t / "bad.log").write_text("[MENU] [NOKEY]\n")
    check(play(t, d, "bad.log").returncode == 2, "an unknown token exits 2")
    check(play(t, d, extra=["--keys", "MENU"]).returncode == 2, "--keys with /s exits 2")
    # A "#call" that leaves the script's folder tree is refused, and nothing
    # is written beside the script it names.
    victim = t.parent / "victim"
    victim.mkdir()
    (victim / "v.log").write_text("[MENU]\n")
    (t / "out.log").write_text("[MENU]\n#call ../victim/v.log\n")
    r = play(t, d, "out.log")
    check(r.returncode == 2 and b'call-outside "#call ../victim/v.log"' in r.stderr,
          "a call out of the folder exits 2 naming it, not %d: %r" % (r.returncode, r.stderr[-200:]))
    check(sorted(p.name for p in victim.iterdir()) == ["v.log"], "nothing is written beside the outside script")
    t, d = fresh(tmp, "stall")
    r = play(t, d, tool=[PROBE, "scene", "stall"], timeout=2)
    check(r.returncode == 3, "a firmware that never waits trips the watchdog, not %d" % r.returncode)


def delivered_keys(tmp):
    t, d = fresh(tmp, "echo")
    (t / "e.log").write_text("[F1] [Cap.Other.0001] [EXE] [EXE] [AC]\n")
    trace = pathlib.Path(tmp) / "trace.txt"
    r = play(t, d, "e.log", extra=["--trace", str(trace)], tool=[PROBE, "scene", "echo"])
    keys = []
    for line in trace.read_text().splitlines():
        text = line.split('"')[1] if '"' in line else ""
        if text[:1].isdigit():
            keys.append(tuple(int(v) for v in text.split()[1].split(",")[:2]))
    check(keys == [(7, 10), (3, 2), (3, 2), (1, 1)], "the run delivers F1 EXE EXE AC only: %r" % keys)
    check(r.returncode == 1, "no golden: exit 1, not %d" % r.returncode)


with tempfile.TemporaryDirectory() as tmp:
    first = main_list(tmp)
    if WINDOW:
        sys.exit(1 if failures else 0)
    second_run(tmp, first)
    screens_and_status(tmp, first)
    changed_goldens(tmp)
    failed_runs(tmp)
    delivered_keys(tmp)
sys.exit(1 if failures else 0)
