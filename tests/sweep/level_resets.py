"""Function-key levels belong to the screens that opened them. A call that
drops the levels under the caller's own (back to the first level's base, or
every level and menu: RESETS) is a road only where the caller owns the first
level: an application's start, the kernel, a screen that runs as its
application's top. Every function of firmware/ that calls one has a row in
level_resets.tsv saying why it may; a new caller fails until it has one, and
a row whose function calls none any more is stale. A shared command (the
graph engine's zoom, picture memory, sketch, trace, integral) runs under
other screens' levels (a statistical graph over the list editor) and takes
no row: it drops only the menus above its own level's base.

A caller is the outermost function whose body calls a reset, written
"path:function" (path under firmware/; "path:file scope" outside any).

usage: level_resets.py ROOT [--list]   (--list prints every caller)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "registry"))
from cscan import firmware_sources, strip_code  # noqa: E402
from move_callers import uses  # noqa: E402

RESETS = ("fkey_reset_to_base", "fkey_reset_all", "fkey_clear_all", "fkey_levels_clear")
# The menus' own code, which defines the resets.
HOME = "firmware/kernel/fkey_bar/"
TABLE = "tests/sweep/level_resets.tsv"


def callers(sources):
    """{"path:function": [line]} of every reset called outside HOME."""
    return {"%s:%s" % (path, caller or "file scope"): [line for line, _ in hits]
            for (path, caller), hits in uses(sources, RESETS).items() if not path.startswith(HOME)}


def read_table(text):
    """{caller: why} of the table's rows (tab-separated; # comments)."""
    rows = {}
    for line in text.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        caller, _, why = line.partition("\t")
        rows[caller.strip()] = why.strip()
    return rows


def faults(found, rows):
    """What the table misses, what it holds stale, a row without a reason."""
    out = []
    for caller in sorted(set(found) - set(rows)):
        out.append("%s (line %s) resets the function-key levels under its own: give it a row in %s saying why "
                   "it owns the first level, or drop only the menus above its level's base"
                   % (caller, ", ".join(map(str, found[caller])), TABLE))
    for caller in sorted(set(rows) - set(found)):
        out.append("%s: stale row in %s, it calls no reset" % (caller, TABLE))
    for caller, why in sorted(rows.items()):
        if caller in found and not why:
            out.append("%s: its row in %s gives no reason" % (caller, TABLE))
    return out


def main(argv):
    root = argv[1]
    sources = {p: strip_code(t) for p, t in firmware_sources(root, (".cpp", ".h")).items()}
    found = callers(sources)
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        rows = read_table(f.read())
    if "--list" in argv[2:]:
        for caller in sorted(found):
            print("%s\t%s" % (caller, rows.get(caller, "-")))
    problems = faults(found, rows)
    for p in problems:
        print("FAIL:", p)
    print("%d callers of the resets, %d fault(s)" % (len(found), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
