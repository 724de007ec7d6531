#!/usr/bin/env python3
"""Animations of a Geometry document from outside (orvantis-probe scene
geodoc): a point running along a segment once and repeated up to a limit,
a step count changed in the middle, the step synchronised with the
point's position, playback on the firmware timer queueing its key, a
stored step count outside the usable range read back clamped, and Add
Animation on selections: ten at most, Replace, and the rollback of an
animation the figure cannot take.

usage: geo_anim_check.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import geodoc_results, geodoc_scene, item_bytes  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_anim_")


def results(lines, *options):
    return geodoc_results(PROBE, TMP, ["open G"] + lines, *options)[1:]


def on_segment(px):
    """Two points, the segment between them, P on it (handle #6) and the
    animation of P along the segment over parameters 0..1 (#7)."""
    return ["addpoint 0 0", "addpoint 10 0", "segment #1 #2", "addpoint %s 0" % px, "anim add #6 #3 0 1"]


SETUP = len(on_segment(0))


def tick(text):
    """`N last=R cur=C` as (N, R, C)."""
    n, last, cur = text.split()
    return int(n), int(last.split("=")[1]), float(cur.split("=")[1])


def state(text):
    return dict(w.split("=") for w in text.split())


def once():
    r = results(on_segment(0) + ["anim mode 0", "anim reset", "anim tick 19", "anim tick 1"])[SETUP:]
    n, last, cur = tick(r[2])
    check((n, last) == (19, 1) and abs(cur - 1) <= 1e-13, "19 ticks once: %s" % r[2])
    n, last, cur = tick(r[3])
    check((n, last) == (1, 0) and abs(cur - 20 / 19) <= 1e-13, "the 20th tick ends: %s" % r[3])


def repeated():
    r = results(on_segment(0) + ["anim mode 1", "anim limit 10", "anim reset", "anim tick 250",
                                 "anim limit 0", "anim reset", "anim tick 500",
                                 "anim reset", "anim tick 1", "anim steps 10", "anim tick 1"])[SETUP:]
    check(tick(r[3])[:2] == (200, 0), "ten passes of 20 steps: %s" % r[3])
    check(tick(r[6])[:2] == (500, 1), "no limit keeps going: %s" % r[6])
    before, after = tick(r[8]), tick(r[10])
    check(after[:2] == (1, 0) and after[2] == before[2], "new step count stops once: %s then %s" % (r[8], r[10]))


def synchronised():
    r = results(on_segment(2.5) + ["anim steps 21", "anim sync", "anim state"])[SETUP:]
    s = state(r[2])
    check(s["step"] == "5" and s["mult"] == "1" and s["steps"] == "21", "sync at a quarter: %s" % r[2])
    r = results(["anim sync", "anim state"])
    check(state(r[1])["step"] == "0", "sync without animations: %s" % r[1])


def playback():
    lines = on_segment(0) + ["anim go 0", "waitkey", "anim state", "anim stop", "anim state", "waitkey"]
    r = results(lines, "--keys", "WAIT:600 EXE")[SETUP:]
    check(r[0] == "0", "go: %s" % r[0])
    check(r[1] == "31", "the timer's key: %s" % r[1])
    s = state(r[2])
    check(s["tick"] == "1" and s["kstate"] == "3", "playing: %s" % r[2])
    s = state(r[4])
    check(s["kstate"] == "0" and s["tick"] == "0", "stopped: %s" % r[4])
    check(r[5] == "30004", "after the stop the keys come through: %s" % r[5])


def position(show):
    """The x and y of a point's `show`."""
    p = [w for w in show.split() if w.startswith("p=")][0][2:].split(",")
    return float(p[1]), float(p[2])


def played_through_the_workspace():
    """The timer's keys read as the key loop reads them: each moves P one
    step along the segment and recomputes it; the twentieth ends playback,
    which puts P back where it stood."""
    lines = on_segment(0) + ["anim go 0", "anim play 3", "show #6", "anim state", "anim play 100", "show #6",
                             "anim state"]
    r = results(lines, "--keys", " ".join(["WAIT:500"] * 25))[SETUP:]
    check(r[1].startswith("3 playing=1 "), "three ticks: %s" % r[1])
    x, y = position(r[2])
    check(abs(x - 30 / 19) <= 1e-9 and y == 0, "P after three steps: %s" % r[2])
    check(state(r[3])["step"] == "3" and state(r[3])["kstate"] == "3", "still playing: %s" % r[3])
    check(r[4].startswith("17 playing=0 "), "the twentieth tick ends: %s" % r[4])
    check(position(r[5]) == (0, 0), "P back home: %s" % r[5])
    s = state(r[6])
    check((s["kstate"], s["tick"], s["rec"]) == ("0", "0", "0"), "stopped: %s" % r[6])


def table():
    r = results(["anim table"] + on_segment(0) + ["anim table"])
    check(r[0] == "-4", "table without animations: %s" % r[0])
    check(r[-1] == "-3", "table without a selection: %s" % r[-1])


def stored_steps_clamped():
    """A document whose record holds 1 step (the empty document's last nine
    bytes: steps, limit, an empty list, no traces) opens with 2 steps."""
    r = results(["save", "item G"])
    data = bytearray(item_bytes(r[1]))
    tail = bytes.fromhex("0014000A0300000000")
    at = data.rfind(tail)
    check(at > 0, "animation record in the empty item: %s" % r[1][:40])
    if at <= 0:
        return
    for steps, want in ((1, "2"), (0, "2"), (65535, "100"), (50, "50")):
        data[at:at + 2] = steps.to_bytes(2, "big")
        put = "put G 212 %s" % bytes(data).hex().upper()
        r = geodoc_results(PROBE, TMP, [put, "open G", "anim state"])
        check(r[1].startswith("loaded=1 err=0"), "steps %d opens: %s" % (steps, r[1]))
        check(state(r[2])["steps"] == want, "steps %d read as %s: %s" % (steps, want, r[2]))


def boxes(lines):
    """The lines' results and the texts of the boxes they showed."""
    trace = os.path.join(TMP, "t")
    code, out = geodoc_scene(PROBE, TMP, ["open G"] + lines, "--keys", "EXIT EXIT", "--trace", trace)
    check(code == 0, "geodoc exited %d for %s" % (code, lines[-2:]))
    with open(trace, encoding="latin-1") as f:
        shown = f.read()
    return [l.split(" -> ", 1)[1] for l in out[1:] if " -> " in l], shown


def refusals():
    # Eleven selected points are one too many to trace: none stays traced.
    points = ["addpoint %d 0" % i for i in range(1, 12)]
    for n, traces, box in ((11, "0", True), (10, "10", False)):
        handles = " ".join("#%d" % i for i in range(1, n + 1))
        r, shown = boxes(points[:n] + ["select " + handles, "cmd trace", "anim state"])
        check(state(r[-1])["traces"] == traces, "%d points traced: %s" % (n, r[-1]))
        check(('"Too Many"' in shown and '"     Trace Points"' in shown) == box, "%d points, box: %s" % (n, shown))
    r, shown = boxes(["cmd trace"])
    check('"        point(s)."' in shown, "trace without points: %s" % shown)
    # Two points make no animation; a point and a segment do.
    r, shown = boxes(on_segment(0) + ["select #1 #2", "cmd addanim", "anim state"])
    check('"the applicable"' in shown and state(r[-1])["anims"] == "1", "add without animation: %s" % r[-1])
    r, shown = boxes(on_segment(0) + ["addpoint 5 0", "select #8 #3", "cmd addanim", "anim state"])
    check('"the applicable"' not in shown and state(r[-1])["anims"] == "2", "add along a segment: %s" % r[-1])
    # Clearing the constraints takes the animations and traces with them.
    r, shown = boxes(on_segment(0) + ["anim trace #6", "cmd clearcons", "anim state"])
    s = state(r[-1])
    check((s["anims"], s["traces"], s["stepsch"]) == ("0", "0", "1"), "cleared: %s" % r[-1])
    # Playback without animations, and with a range of zero length.
    r, shown = boxes(["anim go 1", "anim state"])
    check(r[0] == "1" and '"First configure"' in shown and '"settings."' in shown, "go without animation: %s" % shown)
    check(state(r[1])["kstate"] != "3", "nothing plays: %s" % r[1])
    r, shown = boxes(on_segment(0)[:-1] + ["anim add #6 #3 0.5 0.5", "anim go 0", "anim state"])
    check(r[-2] == "2" and "Range ERROR" in shown, "zero range: %s %s" % (r[-2], shown))
    check(state(r[-1])["kstate"] != "3", "zero range does not play: %s" % r[-1])


def animation_caps():
    """Add Animation with the selections of a point and a segment: ten at
    most, Replace leaves one, and an animation the figure cannot take (a
    pinned point) is taken back."""
    base = ["addpoint 0 0", "addpoint 10 0", "segment #1 #2"] + ["addpoint %d 1" % i for i in range(1, 12)]
    adds = []
    for p in range(6, 17):
        adds += ["select #%d #3" % p, "cmd addanim", "anim state"]
    r, shown = boxes(base + adds)
    counts = [state(r[i])["anims"] for i in range(len(base) + 2, len(r), 3)]
    check(counts == [str(min(n, 10)) for n in range(1, 12)], "animations added: %s" % counts)
    check('"Too Many"' in shown and '"       Animations"' in shown, "the eleventh refused: %s" % shown)
    # Replace: the earlier animations go, the new one stays.
    r = results(base + adds[:6] + ["select #8 #3", "cmd addanim replace", "anim state", "objects"], "--keys", "EXIT")
    check(state(r[len(base) + 8])["anims"] == "1", "replaced: %s" % r[len(base) + 8])
    anims = [l for l in r if " tag=53 " in l and " state=1 " not in l]  # removed ones stay for undo
    check(len(anims) == 1 and " ends=#8,#3" in anims[0], "the replacing animation: %s" % anims)
    # A pinned point cannot run: "Cannot Add", and no animation is left.
    lines = base[:4] + ["set #6 fw2 0C05", "select #6 #3", "cmd addanim", "anim state"]
    r, shown = boxes(lines)
    check('"Cannot Add"' in shown and '"        Animation"' in shown, "cannot add: %s" % shown)
    r = results(lines + ["objects"], "--keys", "EXIT")
    check(state(r[7])["anims"] == "0" and not [l for l in r if " tag=53 " in l], "rolled back: %s" % r[7:])


once()
repeated()
refusals()
animation_caps()
table()
synchronised()
playback()
played_through_the_workspace()
stored_steps_clamped()
if failures:
    print("%d failure(s)" % len(failures))
    sys.exit(1)
print("ok")
