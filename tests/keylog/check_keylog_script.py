#!/usr/bin/env python3
"""orvantis-probe keylog keytable / script against fixtures written here:
a key table (ASCII plus one CP932 line) and CP932 scripts. Key commands are
checked against the link's record layout in eval_oracle."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from orvcheck import check, failures, run  # noqa: E402
import eval_oracle as O  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="keylog_script_")


def write(name, lines, end="\r\n"):
    path = os.path.join(TMP, name)
    with open(path, "wb") as f:
        f.write("".join(line + end for line in lines).encode("cp932"))
    return path


def K(*args):
    r = run([PROBE, "keylog"] + list(args))
    check(r.returncode == 0, "keylog %r exits 0 (%d: %s)" % (args, r.returncode, r.stderr[:200]))
    return r.stdout.decode("utf-8").splitlines()


def command(code):
    """The 6-byte key command: 02, the two digits, their checksum, 00."""
    digits = ("%02X" % code).encode()
    return (b"\x02" + digits + O.checksum(digits) + b"\x00").hex().upper()


def send(code, extra=""):
    return "SEND %02X %s%s" % (code, command(code), extra)


TABLE = write("keys.txt", ["32\t[EXE]", "11\t[AC]", "7A\t[F1]", "0x49\t[MENU]", "4G\t[BAD]", "29\t[UP]",
                           "7C\t[Cap.Ans]", "6C\t[Cap.Screen]", "5C\t[Cap.Other]", "FF\t[NEVER]", "33\t[実行]",
                           "no tab here", "28\t[AFTER]"])

# 1. The key table.
names = {0x32: "[EXE]", 0x11: "[AC]", 0x7A: "[F1]", 0x49: "[MENU]", 0x29: "[UP]", 0x7C: "[Cap.Ans]",
         0x6C: "[Cap.Screen]", 0x5C: "[Cap.Other]", 0xFF: "[NEVER]", 0x33: "[実行]"}
want = ['%02X "%s"' % (c, n) for c, n in sorted(names.items())] + ["special ans=7C screen=6C other=5C ac=11"]
got = K("keytable", TABLE)
check(got == want, "key table listing: %r" % got)
check(command(0x32) == "023332394200", "oracle: SEND 32 is 023332394200")

# 2. A script with comments, a loop, captures, a call and #stop.
write("sub.log", ["[実行] // 日本語"])
main = write("main.log", ["[EXE] [exe] // [AC]", "/* a", "b */ [F1]", "#loop 2", "[MENU]", "#loopend", "#pass x",
                          "[Cap.Screen.0003](1,AREA) [cap.ans.0012]* [Cap.Other.0001]**", "#call sub.log", "[UP]",
                          "#stop", "[AC]"])
want = [send(0x32), send(0x32), send(0x7A), send(0x49), send(0x49),
        send(0x6C, ' cap=screen n=3 flag=- area="(1,AREA)"'), send(0x7C, " cap=ans n=12 flag=*"),
        send(0x5C, " cap=other n=1 flag=**"), "CALL " + os.path.join(TMP, "sub.log"), send(0x33),
        "RETURN " + os.path.join(TMP, "sub.log"), send(0x29), "END"]
got = K("script", TABLE, main)
check(got == want, "script 2:\n  got  %r\n  want %r" % (got, want))

# 3. Scripts that stop.
stops = [
    (["[Cap.Ans.12]"], [], 'bad-capture "[Cap.Ans.12]"'),
    (["[Cap.Ans.0000]"], [], 'bad-capture "[Cap.Ans.0000]"'),
    (["[Cap.Ans.-001]"], [], 'bad-capture "[Cap.Ans.-001]"'),
    (["[EXE]\t[AC]"], [0x32], 'unknown-key "\t[AC]"'),
    (["[NEVER]"], [], 'unknown-key "[NEVER]"'),
    (["[AFTER]"], [], 'unknown-key "[AFTER]"'),
    (["[BAD]"], [], 'unknown-key "[BAD]"'),
    (["#break"], [], 'unknown-key "#break"'),
    (["*/"], [], 'stray-comment-end "*/"'),
    (["#loop 0"], [], 'loop-count "#loop 0"'),
    (["#loop"], [], 'loop-count "#loop"'),
    (["#loopend"], [], 'loopend-without-loop "#loopend"'),
    (["#loop 2", "#loop 2"], [], 'loop-in-loop "#loop 2"'),
    (["#loop 2", "#call s.log"], [], 'call-in-loop "#call s.log"'),
    (["/* x"], [], 'open-comment ""'),
    (["#loop 2", "[EXE]"], [0x32], 'open-loop ""'),
    (["#call nope.log"], [], 'call-open "#call nope.log"'),
    (["#call ../x/y.log"], [], 'call-outside "#call ../x/y.log"'),
    (["#call /etc/passwd"], [], 'call-outside "#call /etc/passwd"'),
]
for i, (lines, keys, stop) in enumerate(stops):
    path = write("stop%d.log" % i, lines)
    got = K("script", TABLE, path)
    want = [send(k) for k in keys] + ["STOP " + stop]
    check(got == want, "script %r: %r (want %r)" % (lines, got, want))

self_call = write("self.log", ["#call self.log"])
got = K("script", TABLE, self_call)
check(got == ["CALL " + self_call] * 16 + ['STOP call-depth "#call self.log"'], "self call: %r" % got[-3:])

# 4. Three levels of calls, each script sending one key before and after.
write("c.log", ["[AC]", "[AC]"])
write("b.log", ["[F1]", "#call c.log", "[F1]"])
a = write("a.log", ["[EXE]", "#call b.log", "[EXE]"], end="\n")
b, c = os.path.join(TMP, "b.log"), os.path.join(TMP, "c.log")
want = [send(0x32), "CALL " + b, send(0x7A), "CALL " + c, send(0x11), send(0x11), "RETURN " + c, send(0x7A),
        "RETURN " + b, send(0x32), "END"]
got = K("script", TABLE, a)
check(got == want, "three levels: %r" % got)

# A call by a backslash path from a subfolder, and a table that cannot be read.
os.makedirs(os.path.join(TMP, "sub"), exist_ok=True)
write(os.path.join("sub", "d.log"), ["[UP]"])
e = write("e.log", ["#call  sub\\d.log  ", "[EXE]"])
got = K("script", TABLE, e)
check(got == ["CALL " + os.path.join(TMP, "sub", "d.log"), send(0x29), "RETURN " + os.path.join(TMP, "sub", "d.log"),
              send(0x32), "END"], "backslash call: %r" % got)
# Calls stay in the tree of the script they began from: a called script in
# a subfolder may call back up to it, but not above it, and a link to a
# folder outside counts as outside.
write(os.path.join("sub", "up.log"), ["#call ../c.log"])
n = write("n.log", ["#call sub/up.log"])
up = os.path.join(TMP, "sub", "up.log")
got = K("script", TABLE, n)
check(got == ["CALL " + up, "CALL " + os.path.join(TMP, "sub", "..", "c.log"), send(0x11), send(0x11),
              "RETURN " + os.path.join(TMP, "sub", "..", "c.log"), "RETURN " + up, "END"], "call back up: %r" % got)
got = K("script", TABLE, up)
check(got == ['STOP call-outside "#call ../c.log"'], "above the first script: %r" % got)
os.symlink(tempfile.gettempdir(), os.path.join(TMP, "away"))
got = K("script", TABLE, write("away.log", ["#call away/x.log"]))
check(got == ['STOP call-outside "#call away/x.log"'], "through a link: %r" % got)
got = K("script", os.path.join(TMP, "missing.txt"), e)
check(got[-1] == 'STOP unknown-key "[UP]"', "no key table: %r" % got)

# A loop without keys ends at once however large its count; a comment opened
# on the "#loop" line is read on the first pass only.
quiet = write("quiet.log", ["#loop 2000000000", "#pass", "#loopend", "[EXE]"])
check(K("script", TABLE, quiet) == [send(0x32), "END"], "empty loop")
first = write("first.log", ["#loop 3 /* x", "*/ [AC]", "#loopend"])
check(K("script", TABLE, first) == [send(0x11), 'STOP stray-comment-end "*/"'], "loop line comment")

if failures:
    sys.exit(1)
print("keylog script: all checks passed")
