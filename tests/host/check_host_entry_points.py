#!/usr/bin/env python3
"""The window (host/qt) and the headless host (host/headless) reach no
firmware header that host/core/firmware_entry_points.txt does not name: the
host reaches the firmware only through its entry points and the host
services.

Each include is found as the compiler finds it (a quoted one in the
including file's folder first, then along the host targets' include paths)
and followed through every file it lands on, whatever its name (.inc, .hpp,
a header of host/core or tools/): a firmware file reached that way is judged
by where it lands. An entry point is the firmware's own face and is not
followed further. The check also refuses built-in copies of the host that
reach a firmware header by a relative path or through a file in between.

usage: check_host_entry_points.py SOURCE_DIR [INCLUDE_DIRS ...]
INCLUDE_DIRS: the host targets' include paths, ':'-separated, in order.
"""
import functools
import os
import re
import sys

FOLDERS = ["host/qt", "host/headless"]
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">]+)[">]', re.M)
SYSTEM = "/usr/"
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)
KEY_READ = "firmware/kernel/keys/key_read.h"
VIEW = "host/qt/qel_view.cpp"
# Copies of the tree that must be refused: (name, {path: text added in front}).
COPIES = [
    ("a relative path", {VIEW: '#include "../../firmware/kernel/keys/key_read.h"\n'}),
    ("through a .inc beside the view", {VIEW: '#include "x.inc"\n', "host/qt/x.inc": f'#include "{KEY_READ}"\n'}),
    ("through a .hpp beside the view", {VIEW: '#include "x.hpp"\n', "host/qt/x.hpp": f'#include "{KEY_READ}"\n'}),
    ("through a new host/core header",
     {VIEW: '#include "host/core/x_keys.h"\n', "host/core/x_keys.h": f'#pragma once\n#include "{KEY_READ}"\n'}),
    ("through a new tools/ header",
     {VIEW: '#include "tools/x_keys.h"\n', "tools/x_keys.h": f'#pragma once\n#include "{KEY_READ}"\n'}),
    ("two files deep", {VIEW: '#include "host/core/x_a.h"\n', "host/core/x_a.h": '#include "x_b.h"\n',
                        "host/core/x_b.h": '#include "../../firmware/kernel/keys/key_read.h"\n'}),
]


def entry_points(source_dir):
    with open(os.path.join(source_dir, "host/core/firmware_entry_points.txt"), encoding="utf-8") as f:
        return {line.split()[0] for line in f if line.strip() and not line.startswith("#")}


@functools.lru_cache(maxsize=None)
def disk_text(path):
    """A file as it is on disk, read once for the tree and all its copies."""
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


class Tree:
    """The source tree's files, with a copy's files laid over them."""

    def __init__(self, source_dir, include_dirs, overlay=None):
        self.root = os.path.realpath(source_dir)
        self.include_dirs = include_dirs
        self.overlay = {os.path.join(self.root, p): t for p, t in (overlay or {}).items()}

    def exists(self, path):
        return path in self.overlay or os.path.isfile(path)

    def text(self, path):
        added = self.overlay.get(path)
        if added is not None and not os.path.isfile(path):
            return added
        return (added or "") + disk_text(path)

    def resolve(self, including, quoted, name):
        """The file the compiler opens for the include, or None (a system header)."""
        places = ([os.path.dirname(including)] if quoted else []) + self.include_dirs
        for folder in places:
            candidate = os.path.normpath(os.path.join(folder, name))
            if self.exists(candidate):
                return candidate if candidate in self.overlay else os.path.realpath(candidate)
        return None

    def rel(self, path):
        return os.path.relpath(path, self.root)


def includes(text):
    """(line, quoted, name, spelled) of each include; block comments blanked."""
    text = BLOCK_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    for m in INCLUDE.finditer(text):
        yield text.count("\n", 0, m.start()) + 1, m.group(1) == '"', m.group(2), m.group(0).strip()


def refused(tree, starts, allowed):
    """'chain' for every firmware file outside the entry points that an
    include reached from `starts`, following every file in between."""
    firmware = os.path.join(tree.root, "firmware") + os.sep
    found = []
    seen = set()
    todo = [(p, "") for p in sorted(starts)]
    while todo:
        path, chain = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        for line, quoted, name, spelled in includes(tree.text(path)):
            target = tree.resolve(path, quoted, name)
            if target is None:
                continue
            step = "%s%s:%d: %s" % (chain, tree.rel(path), line, spelled)
            if target.startswith(firmware):
                if tree.rel(target) not in allowed:
                    found.append(step)
                continue  # an entry point stands for the firmware behind it
            if target.startswith(SYSTEM):
                continue  # the system's and Qt's headers include nothing of ours
            todo.append((target, step + " -> "))
    return sorted(set(found))


def host_files(tree):
    files = set()
    for folder in FOLDERS:
        for here, _, names in os.walk(os.path.join(tree.root, folder)):
            files.update(os.path.join(here, n) for n in names)
    files.update(p for p in tree.overlay if any(tree.rel(p).startswith(f + "/") for f in FOLDERS))
    return files


def main():
    source_dir = sys.argv[1]
    include_dirs = [os.path.realpath(source_dir)]
    for arg in sys.argv[2:]:
        include_dirs += [os.path.realpath(d) for d in arg.split(":") if d and d not in include_dirs]
    allowed = entry_points(source_dir)
    tree = Tree(source_dir, include_dirs)
    bad = refused(tree, host_files(tree), allowed)
    if bad:
        print("host/qt and host/headless reach firmware headers outside host/core/firmware_entry_points.txt:")
        print("\n".join(bad))
        sys.exit(1)
    for name, overlay in COPIES:
        copy = Tree(source_dir, include_dirs, overlay)
        if not refused(copy, host_files(copy), allowed):
            print("a copy of the host reaching %s %s passes" % (KEY_READ, name))
            sys.exit(1)
    print("host -> firmware: only the %d entry point headers (%d wrong copies refused)" % (len(allowed), len(COPIES)))


if __name__ == "__main__":
    main()
