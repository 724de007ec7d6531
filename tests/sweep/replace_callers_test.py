"""The replace sweep (replace_callers.py) on small fixtures: a caller of the
delete or of a wrapper found by the code fails until it has a row, a row of
a function that deletes no more is stale, a row needs its reason; the
memory manager's own code, a wrapper's own body and a same-named function
of another file are no callers, and a function that deletes and writes is
no wrapper.

usage: replace_callers_test.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from replace_callers import callers, faults, read_table, routines  # noqa: E402

SOURCES = {
    "firmware/storage/mainmem/mainmem.h": "int mm_write_item(const char* folder, const char* item, uint8_t type, "
                                          "uint32_t size, const void* source);\n"
                                          "int mm_delete_item(const char* folder, const char* item);\n",
    # The memory manager's own use of its delete.
    "firmware/storage/mainmem/mainmem_items.cpp": "int mm_move_item(const char* f, const char* i) {\n"
                                                  "  return mm_delete_item(f, i);\n}\n",
    # A wrapper: named for deleting, its parameter handed on, nothing written.
    "firmware/storage/vars/drop.cpp": "int var_drop_named(const char* folder, const char* name) {\n"
                                      "  if (!folder[0]) return 1;\n  return mm_delete_item(folder, name);\n}\n",
    # The fault: a replace that deletes through the wrapper, then writes.
    "firmware/stat/params/params.cpp": "int write_params(const char* name, const uint8_t* b) {\n"
                                       "  var_drop_named(\"@STAT\", name);\n"
                                       "  return mm_write_item(\"@STAT\", name, 1, 8, b);\n}\n",
    # Deleting and writing: no wrapper, though its name says delete.
    "firmware/graph/items/item.cpp": "int gitem_delete_and_store(const char* name) {\n"
                                     "  mm_delete_item(\"@GRAPH\", name);\n"
                                     "  return mm_write_item(\"@GRAPH\", name, 1, 4, 0);\n}\n"
                                     "void redraw(const char* n) { gitem_delete_and_store(n); }\n",
    # A file's own wrapper (an item's name made from a number) is its own;
    # another file's function of that name is none.
    "firmware/noterra/colbuf/col.cpp": "namespace {\nvoid delete_item(int which) {\n"
                                       "  mm_delete_item(\"@NOTR\", item_name(which));\n}\n}  // namespace\n"
                                       "void col_make(int which) {\n  delete_item(which);\n}\n",
    "firmware/sheet/rows/rows.cpp": "static void delete_item(int row) { g_rows[row] = 0; }\n"
                                    "void rows_clear() { delete_item(0); }\n",
}
FOUND = ["firmware/graph/items/item.cpp:gitem_delete_and_store", "firmware/noterra/colbuf/col.cpp:col_make",
         "firmware/stat/params/params.cpp:write_params"]
ROWS = "".join("%s\twhy\n" % caller for caller in FOUND)
CASES = [
    # (table, the faults' starts)
    (ROWS, []),
    (ROWS.replace("firmware/stat/params/params.cpp:write_params\twhy\n", ""),
     ["firmware/stat/params/params.cpp:write_params (line 2) deletes"]),
    (ROWS + "firmware/old.cpp:gone\troom checked\n", ["firmware/old.cpp:gone: stale row"]),
    (ROWS.replace("col_make\twhy", "col_make\t"), ["firmware/noterra/colbuf/col.cpp:col_make: its row in"]),
]

failed = 0
found = callers(SOURCES)
if sorted(found) != FOUND:
    failed += 1
    print("FAIL: callers", sorted(found))
if "var_drop_named" not in routines(SOURCES)["firmware/stat/params/params.cpp"]:
    failed += 1
    print("FAIL: the wrapper var_drop_named is not found")
for table, wanted in CASES:
    got = faults(found, read_table("# a comment\n" + table))
    if len(got) != len(wanted) or not all(any(g.startswith(w) for g in got) for w in wanted):
        failed += 1
        print("FAIL: %r gives %s, wanted %s" % (table, got, wanted))
print("%d failure(s)" % failed)
sys.exit(1 if failed else 0)
