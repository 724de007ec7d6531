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


def table_faults(found, rows, table, missing, stale):
    """What a caller table misses, what it holds stale, a row without a
    reason; MISSING and STALE end the caller's line (MISSING may name the
    table with %s)."""
    out = []
    for caller in sorted(set(found) - set(rows)):
        out.append("%s (line %s) %s" % (caller, ", ".join(map(str, found[caller])), missing.replace("%s", table)))
    for caller in sorted(set(rows) - set(found)):
        out.append("%s: stale row in %s, %s" % (caller, table, stale))
    for caller, why in sorted(rows.items()):
        if caller in found and not why:
            out.append("%s: its row in %s gives no reason" % (caller, table))
    return out


def faults(found, rows):
    """What the table misses, what it holds stale, a row without a reason."""
    return table_faults(found, rows, TABLE, "resets the function-key levels under its own: give it a row in %s "
                        "saying why it owns the first level, or drop only the menus above its level's base",
                        "it calls no reset")


def run_table(argv, table, found, problems_of, what, listed=()):
    """Reads the caller table under the root argv[1] names, prints LISTED
    lines and every caller with its row when asked (--list), then the
    faults and a count: the exit status."""
    with open(os.path.join(argv[1], table), encoding="utf-8") as f:
        rows = read_table(f.read())
    if "--list" in argv[2:]:
        for line in listed:
            print(line)
        for caller in sorted(found):
            print("%s\t%s" % (caller, rows.get(caller, "-")))
    problems = problems_of(found, rows)
    for p in problems:
        print("FAIL:", p)
    print("%d callers of %s, %d fault(s)" % (len(found), what, len(problems)))
    return 1 if problems else 0


def main(argv):
    sources = {p: strip_code(t) for p, t in firmware_sources(argv[1], (".cpp", ".h")).items()}
    return run_table(argv, TABLE, callers(sources), faults, "the resets")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
