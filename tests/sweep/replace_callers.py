"""A replace keeps the user's item when its write fails. A routine that
deletes a stored item and then writes its replacement loses the old one
when the write fails (no room, a refused record), so every function of
firmware/ that calls a delete routine has a row in replace_callers.tsv
saying why a failure after its delete keeps the user's data ("room checked
before the delete", "group undo", "write first, then delete", "the item is
the caller's own scratch", "a delete the user asked for") or that it is
left for its own repair; a new caller fails until it has one, and a row
whose function deletes no more is stale.

The delete routines, from the code: mm_delete_item, and every function of
firmware/ whose only job is deleting an item: its name says so (delete,
remove, forget), its body calls a delete routine and it writes nothing (it
calls none of main memory's writers, the functions mainmem.h declares
that write, create, copy, move, rename, insert or overwrite), to a fixed
point. The memory manager's own folder and the routines' own bodies are
no callers. A caller is the outermost function whose body calls a routine,
written "path:function" (path under firmware/; "path:file scope" outside
any).

usage: replace_callers.py ROOT [--list]   (--list prints every caller)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "registry"))
from cscan import firmware_sources, strip_code  # noqa: E402
from level_resets import read_table  # noqa: E402
from move_callers import declared, uses  # noqa: E402
from cscan import calls  # noqa: E402
from wrappers import definitions  # noqa: E402

DELETE = "mm_delete_item"
# The memory manager's own code, which defines the delete and its writers.
HOME = "firmware/storage/mainmem/"
MAINMEM_H = HOME + "mainmem.h"
WRITER_NAMES = re.compile(r"mm_\w*(?:write|create|copy|move|rename|insert|overwrite)\w*")
DELETER_NAMES = re.compile(r".*(?:delete|remove|forget|erase|clear|drop|discard|purge).*", re.I)
TABLE = "tests/sweep/replace_callers.tsv"


def writers(sources):
    """Main memory's writers, as its header declares them."""
    return {n for n in declared(sources.get(MAINMEM_H, "")) if WRITER_NAMES.fullmatch(n)}


def _handed_on(text, d, names):
    """Whether the definition `d` of `text` hands one of its parameters to
    a call of `names`, whole or inside an argument (the item's name made
    from a number)."""
    params = {p for p in d.params if p}
    if not params:
        return False
    return any(set(re.findall(r"[A-Za-z_]\w*", arg)) & params for _, args, _ in calls(text[:d.end], names)
               if args and d.start < args[0][0] for _, arg in args)


def _writes(text, d, writes):
    return bool(writes) and re.search(r"\b(?:%s)\s*\(" % "|".join(sorted(writes)), text[d.start:d.end])


def routines(sources):
    """{path: the delete routines its code sees}: the delete and its
    wrappers, a function named for deleting that writes nothing and hands
    a parameter of its own whole to a routine, to a fixed point; a static
    function or one in an anonymous namespace is its own file's."""
    writes, shared, own = writers(sources), {DELETE}, {}
    defs = {path: definitions(text, every=True) for path, text in sources.items()
            if path.startswith("firmware/") and not path.startswith(HOME)}
    changed = True
    while changed:
        changed = False
        for path, found in defs.items():
            text, mine = sources[path], own.setdefault(path, set())
            for d in found:
                if d.name in (mine if d.local else shared) or not DELETER_NAMES.fullmatch(d.name):
                    continue
                if _handed_on(text, d, shared | mine) and not _writes(text, d, writes):
                    (mine if d.local else shared).add(d.name)
                    changed = True
    return {path: shared | own.get(path, set()) for path in defs}


def callers(sources):
    """{"path:function": [line]} of every delete routine called outside
    HOME and the routines' own bodies."""
    found = {}
    for path, names in routines(sources).items():
        for (_, caller), hits in uses({path: sources[path]}, names).items():
            found["%s:%s" % (path, caller or "file scope")] = [line for line, _ in hits]
    return found


def faults(found, rows):
    """What the table misses, what it holds stale, a row without a reason."""
    out = []
    for caller in sorted(set(found) - set(rows)):
        out.append("%s (line %s) deletes a stored item: give it a row in %s saying why a failure after the "
                   "delete keeps the user's data" % (caller, ", ".join(map(str, found[caller])), TABLE))
    for caller in sorted(set(rows) - set(found)):
        out.append("%s: stale row in %s, it calls no delete routine" % (caller, TABLE))
    for caller, why in sorted(rows.items()):
        if caller in found and not why:
            out.append("%s: its row in %s gives no reason" % (caller, TABLE))
    return out


def main(argv):
    root = argv[1]
    sources = {p: strip_code(t) for p, t in firmware_sources(root, (".cpp", ".h", ".c", ".hpp", ".inc")).items()}
    found = callers(sources)
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        rows = read_table(f.read())
    if "--list" in argv[2:]:
        print("routines:", " ".join(sorted(set().union(*routines(sources).values()))))
        for caller in sorted(found):
            print("%s\t%s" % (caller, rows.get(caller, "-")))
    problems = faults(found, rows)
    for p in problems:
        print("FAIL:", p)
    print("%d callers of the delete routines, %d fault(s)" % (len(found), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
