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
firmware/ whose only job is deleting an item its caller names: its name
says so (delete, remove, forget, erase, clear, drop, discard, purge), it
hands a parameter of its own on to a delete routine (whole, or inside an
argument: the item's name made from a number) and it writes nothing (it
calls none of main memory's writers, the functions mainmem.h declares
that write, create, copy, move, rename, insert or overwrite), to a fixed
point. A function that deletes an item of its own choosing is a caller
with its own row, not a wrapper. The memory manager's own folder and the
routines' own bodies are no callers. A caller is the outermost function whose body calls a routine,
written "path:function" (path under firmware/; "path:file scope" outside
any).

usage: replace_callers.py ROOT [--list]   (--list prints every caller)
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "registry"))
from cscan import calls, firmware_sources, strip_code  # noqa: E402
from level_resets import read_table, run_table, table_faults  # noqa: E402
from move_callers import declared, uses  # noqa: E402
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
    """Whether the body of the definition `d` calls a writer."""
    return bool(writes) and re.search(r"\b(?:%s)\s*\(" % "|".join(sorted(writes)), text[d.start:d.end])


def routines(sources):
    """{path: the delete routines its code sees}: the delete and its
    wrappers, a function named for deleting that writes nothing and hands
    a parameter of its own on to a routine, to a fixed point; a static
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
    return table_faults(found, rows, TABLE, "deletes a stored item: give it a row in %s saying why a failure "
                        "after the delete keeps the user's data", "it calls no delete routine")


def main(argv):
    sources = {p: strip_code(t) for p, t in firmware_sources(argv[1], (".cpp", ".h", ".c", ".hpp", ".inc")).items()}
    found, names = callers(sources), set().union(*routines(sources).values())
    return run_table(argv, TABLE, found, faults, "the delete routines", ["routines: " + " ".join(sorted(names))])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
