#!/usr/bin/env python3
"""Every program's link line names each firmware library once: the modules
form layers without a cycle, so the linker needs no library twice, and a
program that names a lower module before a higher one is told so.

The link lines are read from the build folder as the generator wrote them:
the LINK_LIBRARIES of build.ninja (Ninja), or each target's link.txt
(Makefiles).

usage: check_link_lines.py BUILD_DIR
"""
import collections
import glob
import os
import re
import sys

FIRMWARE_LIB = re.compile(r"(?:^|[/\s])(lib(?:fw_\w+)\.a)\b")


def ninja_link_lines(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    for block in re.split(r"\n(?=build )", text):
        head = re.match(r"build ([^:]+): \w+_(?:EXECUTABLE|SHARED_LIBRARY|MODULE)_LINKER", block)
        libs = re.search(r"\n\s+LINK_LIBRARIES = (.*)", block)
        if head and libs:
            yield head.group(1).strip(), libs.group(1)


def makefile_link_lines(build):
    for path in glob.glob(os.path.join(build, "**", "CMakeFiles", "*.dir", "link.txt"), recursive=True):
        text = open(path, encoding="utf-8").read()
        # A static library's link.txt runs the archiver: no link line.
        if re.match(r"\S*?(?:^|/)(?:[\w.]+-)?ar\s", text):
            continue
        yield os.path.relpath(os.path.dirname(path), build), text


def main(argv):
    build = argv[1]
    ninja = os.path.join(build, "build.ninja")
    lines = list(ninja_link_lines(ninja) if os.path.exists(ninja) else makefile_link_lines(build))
    if not lines:
        print("FAIL: no link line found under %s" % build)
        return 1
    failures = []
    for program, line in lines:
        twice = {lib: n for lib, n in collections.Counter(FIRMWARE_LIB.findall(line)).items() if n > 1}
        if twice:
            failures.append("%s names %s" % (program, ", ".join("%s %d times" % kv for kv in sorted(twice.items()))))
    for f in failures:
        print("FAIL:", f)
    print("%d link lines, %d name a firmware library more than once" % (len(lines), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
