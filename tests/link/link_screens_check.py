#!/usr/bin/env python3
"""The link settings rows, the selection screens, the USB tips screen and
the transfer popups from outside (`orvantis-probe scene popup`).

usage: link_screens_check.py ORVANTIS-PROBE"""
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402
from popup_scene import PopupScene  # noqa: E402

ROWS = "link_settings_rows 554 555 556 0 0 0 0 0"


def value(r, y):
    """The value text drawn at x 253 on screen row y."""
    hits = [l.split('"', 1)[1].rstrip('"') for l in r.texts if l.startswith("TEXT x=253 y=%d " % y)]
    return hits[-1] if hits else None


def selection(probe):
    cases = [("link_cable_type_screen", "F2", 24, "3pin"), ("link_cable_type_screen", "F1", 24, "USB"),
             ("link_wakeup_screen", "F2", 48, "Off"), ("link_wakeup_screen", "F1", 48, "On"),
             ("link_capture_mode_screen", "F2", 72, "Bitmap"), ("link_capture_mode_screen", "F1", 72, "Memory")]
    for screen, key, y, want in cases:
        r = PopupScene(probe, screen, ROWS, keys=key)
        check(value(r, y) == want, "%s %s: %s" % (screen, key, value(r, y)))
    # EXIT (after keys that do nothing) leaves each setting as it was.
    r = PopupScene(probe, "link_settings_set 1 0 1", "link_cable_type_screen", "link_wakeup_screen",
                   "link_capture_mode_screen", "link_settings", keys="EXE F3 EXIT 1 EXIT AC SHIFT EXIT")
    check(r.results[-1] == "1 0 1", "EXIT changed a setting: %s" % r.results)
    r = PopupScene(probe, "link_cable_type_screen", keys="EXIT")
    check(r.at(0, 24, "Select Cable Type") and r.at(0, 72, "F1:USB cable"), "cable screen rows: %s" % r.texts)


def rows(probe):
    # Bytes outside their values show the fallbacks.
    r = PopupScene(probe, "link_settings_set 5 2 2", ROWS)
    check([value(r, y) for y in (24, 48, 72)] == ["3pin", "Off", "Memory"], "fallbacks: %s" % r.texts)
    # The list ends at its first 0.
    r = PopupScene(probe, "link_settings_rows 564 565 566 567 0 570 571 0")
    check(not r.drawn("F1:On") and r.at(0, 96, "F2:3Pin cable"), "rows after a 0: %s" % r.texts)


def tips_and_popups(probe):
    r = PopupScene(probe, "usb_tips_screen")
    for x, y, text in ((0, 24, "Tips"), (25, 49, "MainMemory Update: "), (37, 73, "Save file to @MainMem folder."),
                       (25, 97, "Add-in Install:"), (37, 169, "Save file to @MainMem\\\\Program.")):
        check(r.at(x, y, text), "tips: %s at (%d, %d): %s" % (text, x, y, r.texts))
    check(r.drawn("DO NOT DISCONNECT USB."), "tips title: %s" % r.texts)
    for keys, want in (("EXE F1", "1"), ("F6", "0"), ("EXIT", "0"), ("SHIFT EXIT", "0")):
        r = PopupScene(probe, "link_transmit_confirm", keys=keys)
        check(r.results == [want], "Transmit OK? with %s: %s" % (keys, r.results))
    r = PopupScene(probe, "link_terminated_popup", "popup_depth", keys="F1 EXE AC")
    check(r.results == ["0", "-1"] and r.drawn("Terminated!"), "Terminated!: %s %s" % (r.results, r.texts))


def main():
    probe = sys.argv[1]
    with concurrent.futures.ThreadPoolExecutor(3) as pool:
        for f in [pool.submit(t, probe) for t in (selection, rows, tips_and_popups)]:
            f.result()
    if failures:
        sys.exit(1)
    print("link screens: all checks passed")


if __name__ == "__main__":
    main()
