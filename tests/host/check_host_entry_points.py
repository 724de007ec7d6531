#!/usr/bin/env python3
"""The window (host/qt) and the headless host (host/headless) include no
firmware header that host/core/firmware_entry_points.txt does not name: the
host reaches the firmware only through its entry points and the host
services. Each include is found as the compiler finds it (a quoted one in
the including file's folder first, then along the host targets' include
paths), so a relative path or another spelling that lands in firmware/ is
judged by where it lands. The check also refuses a copy of
host/qt/qel_view.cpp that reaches a firmware header by a relative path.

usage: check_host_entry_points.py SOURCE_DIR [INCLUDE_DIRS ...]
INCLUDE_DIRS: the host targets' include paths, ':'-separated, in order.
"""
import os
import re
import sys

FOLDERS = ["host/qt", "host/headless"]
SUFFIXES = (".cpp", ".h", ".c")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">]+)[">]', re.M)
# The copy's line: a firmware header that is no entry point, by a relative path.
COPY_FILE = "host/qt/qel_view.cpp"
COPY_LINE = '#include "../../firmware/kernel/keys/key_read.h"'


def entry_points(source_dir):
    with open(os.path.join(source_dir, "host/core/firmware_entry_points.txt"), encoding="utf-8") as f:
        return {line.split()[0] for line in f if line.strip() and not line.startswith("#")}


def resolve(source_dir, path, quoted, name, include_dirs):
    """The file the compiler opens for the include, or None (a system header)."""
    places = ([os.path.dirname(os.path.join(source_dir, path))] if quoted else []) + include_dirs
    for folder in places:
        candidate = os.path.join(folder, name)
        if os.path.isfile(candidate):
            return os.path.realpath(candidate)
    return None


def refused(source_dir, texts, include_dirs, allowed):
    """'path:line: include' for every include of `texts` ({path: text}) that
    lands on a firmware file outside the entry points."""
    firmware = os.path.realpath(os.path.join(source_dir, "firmware")) + os.sep
    root = os.path.realpath(source_dir)
    found = []
    for path, text in sorted(texts.items()):
        for m in INCLUDE.finditer(text):
            target = resolve(source_dir, path, m.group(1) == '"', m.group(2), include_dirs)
            if target and target.startswith(firmware) and os.path.relpath(target, root) not in allowed:
                found.append("%s:%d: %s" % (path, text.count("\n", 0, m.start()) + 1, m.group(0).strip()))
    return found


def host_sources(source_dir):
    texts = {}
    for folder in FOLDERS:
        for here, _, files in os.walk(os.path.join(source_dir, folder)):
            for name in files:
                if name.endswith(SUFFIXES):
                    full = os.path.join(here, name)
                    with open(full, encoding="utf-8") as f:
                        texts[os.path.relpath(full, source_dir)] = f.read()
    return texts


def main():
    source_dir = sys.argv[1]
    include_dirs = [source_dir]
    for arg in sys.argv[2:]:
        include_dirs += [d for d in arg.split(":") if d and d not in include_dirs]
    allowed = entry_points(source_dir)
    texts = host_sources(source_dir)
    bad = refused(source_dir, texts, include_dirs, allowed)
    if bad:
        print("host/qt and host/headless include firmware headers outside host/core/firmware_entry_points.txt:")
        print("\n".join(bad))
        sys.exit(1)
    copy = dict(texts)
    copy[COPY_FILE] = COPY_LINE + "\n" + texts[COPY_FILE]
    if not refused(source_dir, copy, include_dirs, allowed):
        print("a copy of %s with %s passes" % (COPY_FILE, COPY_LINE))
        sys.exit(1)
    print("host -> firmware: only the %d entry point headers" % len(allowed))


if __name__ == "__main__":
    main()
