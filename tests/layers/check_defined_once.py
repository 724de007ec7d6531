#!/usr/bin/env python3
"""Every function and variable of the firmware is defined in one place.

A static library may hold two objects that define the same symbol without
any link error: the linker takes whichever object it meets first. That is
how a stand-in left beside its real owner silently wins. This check lists
the strong definitions (nm types T, D, B, R) of every firmware library and
fails on a name defined in more than one object.

Arguments: NAME=PATH for each library.
"""
import subprocess
import sys


def definitions(path):
    out = subprocess.run(["nm", "-g", "--defined-only", "-A", path], capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[-2] in ("T", "D", "B", "R"):
            yield fields[-1], fields[0].rsplit(":", 1)[0]


def main():
    where = {}
    for arg in sys.argv[1:]:
        name, _, path = arg.partition("=")
        for symbol, obj in definitions(path):
            where.setdefault(symbol, []).append("%s(%s)" % (name, obj.split(":")[-1]))
    twice = {s: objs for s, objs in where.items() if len(objs) > 1}
    for symbol, objs in sorted(twice.items()):
        print("defined %d times: %s in %s" % (len(objs), symbol, ", ".join(objs)))
    print("%d symbols in %d libraries, %d defined more than once" % (len(where), len(sys.argv) - 1, len(twice)))
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main())
