#!/usr/bin/env python3
"""The System application from outside, through `orvantis-probe scene popup`:
the screens' lines, the settings they show, the file kinds, and the Add-In
and Initialize All resets on a storage folder.

usage: check_sysapp.py ORVANTIS-PROBE
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows, run  # noqa: E402

PROBE = sys.argv[1]


def scene(docs, calls, keys=None):
    """(stdout, trace texts as (x, y, text))."""
    trace = os.path.join(docs, "trace.txt")
    args = [PROBE, "scene", "popup"] + calls + ["--documents", docs, "--clock", "virtual", "--trace", trace]
    if keys:
        args += ["--keys", keys]
    r = run(args, text=True)
    check(r.returncode == 0, "%s: exit %d %s" % (calls, r.returncode, r.stderr))
    lines = []
    if os.path.exists(trace):
        for line in open(trace, encoding="utf-8"):
            m = re.match(r'TEXT x=(\d+) y=(\d+) \S+ "(.*)"$', line.rstrip("\n"))
            if m:
                lines.append((int(m.group(1)), int(m.group(2)), m.group(3)))
        os.remove(trace)
    return r.stdout, lines


def texts(lines):
    return [t for _, _, t in lines]


def storage(docs):
    return os.path.join(docs, "Brenu", "Sample Tavrox")


def tree(docs):
    root = storage(docs)
    out = set()
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        for name in dirs + files:
            if not name.startswith("."):
                out.add(os.path.normpath(os.path.join(rel, name)))
    return out


with tempfile.TemporaryDirectory() as docs:
    # Screens: every line at its place (trace y is the screen row, work y + 24).
    SCREENS = [
        (["sysapp_manager_screen 0"], [(0, "System Manager"), (24, "F1:Display Settings"), (48, "F2:Power Properties"),
                                        (72, "F3:Language"), (96, "F4:Version"), (120, "F5:Reset"),
                                        (144, "F6:Next Page")]),
        (["sysapp_manager_screen 1"], [(0, "System Manager"), (24, "F1:Battery Settings"), (48, "F2:User Name"),
                                        (120, "F5:OS Update"), (144, "F6:Next Page")]),
        (["sysapp_display_screen"], [(0, "Display Settings"), (72, "Backlight Level")]),
        (["sysapp_reset_screen1"], [(0, "*****   RESET   *****"), (24, "F1:Setup Data"), (48, "F2:Main Memory"),
                                     (72, "F3:Add-In"), (96, "F4:Storage Memory"), (120, "F5:Add-In&Storage"),
                                     (144, "F6:Next Page")]),
        (["sysapp_reset_screen2"], [(0, "*****   RESET   *****"), (24, "F1:Main&Storage"), (48, "F2:Initialize All"),
                                     (72, "F3:Language File"), (96, "F4:Reset1"), (144, "F6:Next Page")]),
        (['sysapp_user_name_screen "ADA" "BRENU"'], [(0, "User Name"), (24, "[ADA]"), (48, "Organization"),
                                                      (72, "[BRENU]"), (96, "Password"), (120, "[        ]")]),
        # Names cut to 19 bytes in whole characters; Xmin (7F 00) is no end.
        (['sysapp_user_name_screen "AAAAAAAAAAAAAAAAAA{E6}{A1}" "B{7F}{00}C"'],
         [(24, "[AAAAAAAAAAAAAAAAAA]"), (72, "[B\\{7F00}C]")]),
        (["sysapp_battery_screen"], [(0, "Battery Settings"), (24, "[Alkaline batteries]"),
                                      (48, "Alkaline batteries"), (72, "Ni-MH")]),
        (["sysapp_set_settings 1200 1 3 2", "sysapp_battery_screen"], [(24, "[Ni-MH]")]),
    ]
    for calls, expected in SCREENS:
        _, lines = scene(docs, calls)
        got = {(y - 24, t.rstrip()) for _, y, t in lines}
        for y, t in expected:
            check((y, t) in got, "%s: %r at y %d; drawn %s" % (calls, t, y, sorted(got)))

    # The power screen: 10 minutes by default, 60 for 7200; each backlight value.
    for settings, power, light in [("1200 1 3 1", ":10 Min.", ":30 Sec."), ("7200 2 3 1", ":60 Min.", ":1 Min."),
                                   ("7199 9 3 1", ":60 Min.", ":3 Min.")]:
        _, lines = scene(docs, ["sysapp_set_settings " + settings, "sysapp_power_screen 1"])
        values = [(x + 18 * len(t), y - 24, t) for x, y, t in lines if t.startswith(":")]
        check((378, 72, power) in values, "%s: %s right-aligned on the line below; %s" % (settings, power, values))
        check((378, 120, light) in values, "%s: %s; %s" % (settings, light, values))

    # A value that ends on the line's last pixel (x 377) keeps its last
    # character in the Chinese table as in English: ink and paper both in
    # its last 24 pixels, whichever way round the selected line draws them.
    shot = os.path.join(docs, "power.png")
    for language in (5, 0):
        for settings in ("1200 1 3 1", "7200 2 3 1", "7199 9 3 1"):
            calls = ["msg_set_language %d" % language, "sysapp_set_settings " + settings, "sysapp_power_screen 1"]
            args = [PROBE, "scene", "popup"] + calls + ["--documents", docs, "--clock", "virtual", "--shot", shot]
            trace = os.path.join(docs, "trace.txt")
            r = run(args + ["--trace", trace], text=True)
            check(r.returncode == 0, "%s: exit %d %s" % (calls, r.returncode, r.stderr))
            rows = png_rgb_rows(shot)
            for line in open(trace, encoding="utf-8"):
                m = re.match(r'TEXT x=(\d+) y=(\d+) (\S+) "(:.*)"$', line.rstrip("\n"))
                if not m:
                    continue
                x, y, font, text = int(m.group(1)), int(m.group(2)), m.group(3), m.group(4)
                end = x + sum(24 if font == "cp24" and ord(c) > 0x7F else 18 for c in text)
                colours = {rows[py][px] for py in range(y, y + 24) for px in range(end - 24, end)}
                check(end == 378 and len(colours) > 1, "%s: %r ends at x %d with its last character drawn (%d colours)"
                      % (calls, text, end, len(colours)))
            os.remove(trace)

    # The help screen's LEFT and RIGHT store the brightness: from 3, RIGHT
    # five times gives 5, LEFT twice then 3.
    help_call = 'help_qr_open "+K-7F40211" "X00" &0'
    for keys, level in [("RIGHT RIGHT RIGHT RIGHT RIGHT EXIT", "5/5"), ("LEFT LEFT LEFT EXIT", "1/5"),
                        ("RIGHT RIGHT RIGHT RIGHT RIGHT LEFT LEFT EXIT", "3/5")]:
        _, lines = scene(docs, [help_call, "sysapp_brightness_bar"], keys)
        check(level in texts(lines), "%s: the bar shows %s; %s" % (keys, level, texts(lines)))

    # File kinds: the three-letter extension, case-blind.
    for path, kind in [("\\\\fls0\\a.g3a", 1), ("\\\\fls0\\B.G3A", 1), ("\\\\fls0\\c.g3l", 3), ("\\\\fls0\\C.G3L", 3),
                       ("\\\\fls0\\d.txt", 2), ("\\\\fls0\\x.g3", 2), ("\\\\fls0\\y.g3aa", 2), ("\\\\fls0\\g3a", 2),
                       ("\\\\fls0\\dir.g3a\\z", 2), ("\\\\fls0\\.g3a", 1)]:
        out, _ = scene(docs, ['sysapp_file_kind "%s"' % path.replace("\\\\", "\\")])
        check("sysapp_file_kind -> %d" % kind in out, "%s: %r" % (path, out))

with tempfile.TemporaryDirectory() as docs:
    scene(docs, [])  # makes the storage folder
    root = storage(docs)
    for name in ["a.g3a", "B.G3A", "c.g3l", "d.txt", "x.g3", "sub/e.g3a", "_tmpFdr/1Pict/p.g3p"]:
        os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
        open(os.path.join(root, name), "w").close()
    os.makedirs(os.path.join(root, "_chkFdr", "1Pict"))
    os.chmod(os.path.join(root, "a.g3a"), 0o444)
    before = tree(docs)

    _, lines = scene(docs, ["sysapp_reset_addin"], "F6")
    check(tree(docs) == before, "Add-In, F6: nothing changes")
    check(" Add-In" in texts(lines) and "    Reset OK?    " in texts(lines), "Add-In asks: %s" % texts(lines))

    _, lines = scene(docs, ["sysapp_reset_addin"], "F1 EXIT")
    after = before - {"a.g3a", "B.G3A"} | {"_chkFdr/1Pict/p.g3p"}
    check(tree(docs) == after, "Add-In: %s" % sorted(tree(docs) ^ after))
    check("     Reset!      " in texts(lines), "Add-In ends with Reset!")

    _, lines = scene(docs, ["sysapp_initialize_all"], "F1 F6")
    check(tree(docs) == after, "Initialize All, No: nothing changes")
    check("Delete Add-ins?" in texts(lines), "Initialize All asks about add-ins")

    _, lines = scene(docs, ["sysapp_initialize_all"], "F1 F1 EXIT")
    final = after - {"c.g3l", "d.txt", "x.g3"}
    check(tree(docs) == final, "Initialize All: %s" % sorted(tree(docs) ^ final))
    check(" Initialize All" in [t.rstrip() for t in texts(lines)], "Initialize All: its subject")

if failures:
    sys.exit(1)
print("System application: checks passed")
