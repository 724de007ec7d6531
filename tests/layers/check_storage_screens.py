#!/usr/bin/env python3
"""Storage keeps files, items and their formats: no file of firmware/storage
includes a header of the dialogs, of the kernel's key reading, function-key
bar or status bar, or of the drawing module's drawing (text printing, video
memory, rectangles and shapes, message drawing, popups, scroll bars), and,
with the libraries given, the storage library needs none of the functions
those files define. The character-string and text-width helpers stay allowed,
and so do the AC/ON break's arming and the busy indicator.

usage: check_storage_screens.py SOURCE_DIR [fw_<module>=LIB.a ...]
"""
import os
import re
import subprocess
import sys

# Paths under firmware/ that storage must not reach: a folder ends in "/",
# a file stem names its header and source.
BANNED = [
    "dialogs/",
    "kernel/keys/",
    "kernel/fkey_bar/",
    "kernel/statusbar/",
    "screen/print/",
    "screen/popup/",
    "screen/scrollbar/",
    "screen/video_memory",
    "screen/draw_rect",
    "screen/draw_shape",
    "screen/bitmap_blit",
    "screen/messages/msg_draw",
]
ALLOWED = ["screen/print/text_width", "kernel/keys/break_arm", "kernel/statusbar/statusbar"]
# Long storage work arms the AC/ON break and shows the busy indicator: the
# only calls into the key reading and the status bar that storage makes.
ALLOWED_CALLS = {"break_arm", "sbar_busy_show", "sbar_busy_show_once"}
# Their link names: C++ functions without arguments.
ALLOWED_CALLS |= {"_Z%d%sv" % (len(name), name) for name in set(ALLOWED_CALLS)}

INCLUDE = re.compile(r'^\s*#\s*include\s+"firmware/([^"]+)"')


def banned(rel):
    """rel: a path under firmware/."""
    stem = os.path.splitext(rel)[0]
    if stem in ALLOWED:
        return False
    return any(rel.startswith(b) if b.endswith("/") else stem == b for b in BANNED)


def include_failures(src):
    failures = []
    top = os.path.join(src, "firmware", "storage")
    for root, _, files in os.walk(top):
        for name in sorted(files):
            if not name.endswith((".c", ".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            for n, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                hit = INCLUDE.match(line)
                if hit and banned(hit.group(1)):
                    failures.append("%s:%d includes firmware/%s" % (os.path.relpath(path, src), n, hit.group(1)))
    return failures


def members(lib):
    """Per archive member: its strong global definitions and needed symbols."""
    out = subprocess.run(["readelf", "-sW", lib], capture_output=True, text=True, check=True).stdout
    table, member = {}, None
    for line in out.splitlines():
        m = re.match(r"File: .*\((.+)\)$", line.strip())
        if m:
            member = m.group(1)
            table.setdefault(member, (set(), set()))
            continue
        w = line.split()
        if member and len(w) >= 8 and w[0].endswith(":") and w[4] != "LOCAL":
            if w[6] == "UND":
                table[member][1].add(w[7])
            elif w[4] == "GLOBAL":
                table[member][0].add(w[7])
    return table


def symbol_failures(src, libs):
    if "storage" not in libs:
        return []
    forbidden = {}
    for module, lib in libs.items():
        if module == "storage":
            continue
        # Archive members are named by source file name alone; a name that a
        # banned and an allowed source share is left out rather than guessed.
        sources = {}
        for root, _, files in os.walk(os.path.join(src, "firmware", module)):
            for name in files:
                if name.endswith((".c", ".cpp")):
                    rel = os.path.relpath(os.path.join(root, name), os.path.join(src, "firmware"))
                    sources.setdefault(name + ".o", set()).add(banned(rel))
        for member, (defined, _) in members(lib).items():
            if sources.get(member) == {True}:
                for sym in defined:
                    forbidden[sym] = "%s (%s)" % (member[:-2], module)
    failures = []
    for member, (_, needed) in sorted(members(libs["storage"]).items()):
        for sym in sorted((needed & forbidden.keys()) - ALLOWED_CALLS):
            failures.append("storage %s calls %s from %s" % (member[:-2], sym, forbidden[sym]))
    return failures


def main(argv):
    src = argv[1]
    libs = {}
    for arg in argv[2:]:
        name, _, lib = arg.partition("=")
        libs[name[3:] if name.startswith("fw_") else name] = lib
    failures = include_failures(src) + symbol_failures(src, libs)
    for f in failures:
        print("FAIL:", f)
    print("storage: %d banned includes or calls" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
