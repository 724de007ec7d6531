"""The level-reset sweep (level_resets.py) on small fixtures: a shared
command that resets the levels of its callers fails until it has a row, a
row of a function that calls no reset any more is stale, a row needs its
reason, and the menus' own code and a lambda's call are read as they are.

usage: level_resets_test.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_resets import callers, faults, read_table  # noqa: E402

SOURCES = {
    # A graph command under another screen's level: the fault of its kind.
    "firmware/graph/zoom/zoom_entry.cpp": "int graph_zoom_entry(GraphScreen* s, uint32_t code) {\n"
                                          "  fkey_reset_to_base();\n  return 0;\n}\n",
    # An application's start; its call inside a lambda is its own.
    "firmware/app/start.cpp": "void app_start() {\n  auto f = [] { fkey_reset_all(); };\n  f();\n}\n",
    # Dropping the menus above the level's base is no reset.
    "firmware/graph/picture/pict_memory.cpp": "void gscr_pict_store_recall() {\n  fkey_show_level_base();\n}\n",
    # The resets' own definitions.
    "firmware/kernel/fkey_bar/fkey_stack.cpp": "void fkey_clear_all() {}\nvoid fkey_reset_all() {\n"
                                               "  fkey_clear_all();\n}\n",
}
CASES = [
    # (table, the faults' starts)
    ("firmware/app/start.cpp:app_start\tan application's start\n",
     ["firmware/graph/zoom/zoom_entry.cpp:graph_zoom_entry (line 2) resets"]),
    ("firmware/app/start.cpp:app_start\tstart\nfirmware/graph/zoom/zoom_entry.cpp:graph_zoom_entry\tx\n", []),
    ("firmware/app/start.cpp:app_start\t\nfirmware/graph/zoom/zoom_entry.cpp:graph_zoom_entry\tx\n"
     "firmware/old.cpp:gone\twas a start\n",
     ["firmware/old.cpp:gone: stale row", "firmware/app/start.cpp:app_start: its row in"]),
]

failed = 0
found = callers(SOURCES)
if sorted(found) != ["firmware/app/start.cpp:app_start", "firmware/graph/zoom/zoom_entry.cpp:graph_zoom_entry"]:
    failed += 1
    print("FAIL: callers", sorted(found))
for table, wanted in CASES:
    got = faults(found, read_table("# a comment\n" + table))
    if len(got) != len(wanted) or not all(any(g.startswith(w) for g in got) for w in wanted):
        failed += 1
        print("FAIL: %r gives %s, wanted %s" % (table, got, wanted))
print("%d failure(s)" % failed)
sys.exit(1 if failed else 0)
