"""The move sweep's caller check on small source trees: what it must refuse
(a caller without a row, a row without a road or a reason, a stale row),
what it must find (a store's kin declared by name anywhere, a lambda's use
as its function's, a name two files share written with its path, any file
naming the clipboard's item or a constant of it, the name spelled in
pieces) and what it must leave alone (a store's own body, declarations, the probe, a name in a
comment)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import move_callers  # noqa: E402
from cscan import strip_code  # noqa: E402

CLIPBOARD_H = """
int var_clip_store(const char* text, uint32_t n, uint8_t kind);
extern char g_paste_buffer[kPasteBufferSize];
"""
STORES = {
    "firmware/storage/stored_items/clipboard.h": CLIPBOARD_H,
    "firmware/storage/stored_items/clipboard.cpp": """
char g_paste_buffer[256];
int var_clip_store(const char* text, uint32_t n, uint8_t kind) { g_paste_buffer[0] = 0; return 0; }
""",
    "firmware/expr/clipboard/clip_load.h": "const char* var_clip_load();\n",
}
failures = []


def faults_of(sources, rows):
    tree = dict(STORES)
    tree.update(sources)
    return move_callers.check({path: strip_code(text) for path, text in tree.items()}, rows, tree)


def expect(what, sources, rows, wanted):
    """`wanted`: the words each fault must hold, in order; none for a pass."""
    faults, keys = faults_of(sources, rows)
    if len(faults) != len(wanted) or any(not all(w in f for w in words) for f, words in zip(faults, wanted)):
        failures.append("%s: %s (callers %s)" % (what, faults, sorted(keys)))


COPY = {"firmware/app/copy.cpp": "void copy_line(const char* t) {\n  var_clip_store(t, 3, 1);\n}\n"}
expect("a walked caller", COPY, [("copy_line", "line COPY", "")], [])
expect("a caller with a reason", COPY, [("copy_line", "", "moves nothing")], [])
expect("a new caller without a row", COPY, [], [["firmware/app/copy.cpp:2", "copy_line", "var_clip_store"]])
expect("a row with neither", COPY, [("copy_line", "", "")], [["copy_line", "neither"]])
expect("a stale row", {}, [("copy_line", "line COPY", "")], [["copy_line", "stale"]])
expect("a row given twice", COPY, [("copy_line", "a", ""), ("copy_line", "b", "")], [["copy_line", "two rows"]])
# A store of the kin's names declared in any header joins; its own body
# and its declaration are no callers.
expect("a new store by name", {
    "firmware/graph/gmem.h": "int var_gmem_recall(uint32_t n);\n",
    "firmware/graph/gmem.cpp": "int var_gmem_recall(uint32_t n) { return var_clip_store(0, 0, 1); }\n",
    "firmware/graph/menu.cpp": "namespace {\nint pick() {\n  auto go = [] { return var_gmem_recall(1); };\n"
                               "  return go();\n}\n}  // namespace\n",
}, [], [["menu.cpp:3", "pick", "var_gmem_recall"]])
# The paste buffer is a loader's: a reader of it is a caller.
expect("the paste buffer read", {
    "firmware/prog/search.cpp": "void put_name(char* line) {\n  line[0] = g_paste_buffer[0];\n}\n",
}, [], [["put_name", "g_paste_buffer"]])
# Two files' callers of one name are told apart by their paths.
expect("one name in two files", {
    "firmware/a/keys.cpp": "static int paste() { return var_clip_load() != 0; }\n",
    "firmware/b/keys.cpp": "static int paste() { return var_clip_load() != 0; }\n",
}, [("a/keys.cpp:paste", "a PASTE", "")], [["b/keys.cpp:paste"]])
# The probe's calls are no user's road.
expect("the probe", {"tools/probe/calls.cpp": "void f() { var_clip_store(0, 0, 1); }\n"}, [], [])
# Any file writing the clipboard's item by its name is a caller, and so is
# one reading a constant defined as that name; the name in a comment or in
# the clipboard's own file is not, and a table holding it among other names
# is one by its path.
expect("the item written by its name or a constant", {
    "firmware/storage/memimport/put.cpp": '// "CLIP" is skipped elsewhere\n'
                                          'int put_rev2(const char* t) {\n'
                                          '  return mm_write_item("@REV2", "CLIP", 10, 4, t);\n}\n',
    "firmware/app/backup.cpp": 'int keep_clip(const char* t) {\n  return mm_write_item("@REV2", "CLIP", 10, 4, t);\n}\n',
    "firmware/app/names.h": 'constexpr char kClipItem[] = "CLIP";\n#define CLIP_NAME "CLIP"\n',
    "firmware/app/drop.cpp": '#include "firmware/app/names.h"\nint drop() {\n'
                             '  return mm_delete_item("@REV2", kClipItem);\n}\n'
                             'int seek() {\n  return mm_find_item("@REV2", CLIP_NAME);\n}\n',
    "firmware/app/table.cpp": 'constexpr Rule kRules[] = {{1, "CLIP"}, {2, "CAPT"}};\n',
}, [], [["app/table.cpp:1", "app/table.cpp", "the clipboard's item"],
        ["app/drop.cpp:3", "drop", "the clipboard's item as kClipItem"],
        ["app/backup.cpp:2", "keep_clip", "the clipboard's item"],
        ["memimport/put.cpp:3", "put_rev2", "the clipboard's item"],
        ["app/drop.cpp:6", "seek", "the clipboard's item as CLIP_NAME"]])
# The item's name spelled in pieces: literals joined, a constant of them,
# a name built by strcpy and strcat, by string addition, as characters;
# each is a caller named by file and function. Pieces in two functions, or
# side by side in a table, make no name.
BUILT = [
    ("literals joined in a call", {"firmware/app/put.cpp": 'int put(const char* t) {\n  return mm_write_item('
                                                            '"@REV2", "CL" "IP", 10, 4, t);\n}\n'},
     [["app/put.cpp:2", "put", "the clipboard's item"]]),
    ("a constant of literals joined", {"firmware/app/names.h": '#define CLIP_PIECES "C" "LI"\\\n  "P"\n',
                                       "firmware/app/drop.cpp": 'int drop() {\n  return mm_delete_item("@REV2", '
                                                                'CLIP_PIECES);\n}\n'},
     [["app/drop.cpp:2", "drop", "the clipboard's item as CLIP_PIECES"]]),
    ("strcpy and strcat", {"firmware/storage/memimport/name.cpp": 'void item_name(char* n) {\n'
                                                                   '  strcpy(n, "CL");  // ascii\n'
                                                                   '  strcat(n, "IP");  // ascii\n}\n'},
     [["memimport/name.cpp:2", "item_name", "the clipboard's item"]]),
    ("string addition and characters", {"firmware/app/seek.cpp": 'int seek() {\n'
                                                                 '  return mm_find_item("@REV2", std::string("CL") + '
                                                                 '"IP");\n}\n'
                                                                 "int keep() {\n  const char n[] = {'C', 'L', 'I', "
                                                                 "'P', 0};\n  return mm_find_item(\"@REV2\", n);\n}\n"},
     [["app/seek.cpp:5", "keep", "the clipboard's item"], ["app/seek.cpp:2", "seek", "the clipboard's item"]]),
    ("pieces apart make no name", {"firmware/app/apart.cpp": 'const char* a() { return "CL"; }\n'
                                                             'const char* b() { return "IP"; }\n'
                                                             'constexpr const char* kParts[] = {"CL", "IP"};\n'
                                                             'const char* c() { return "CLIPS"; }\n'},
     []),
]
for what, sources, wanted in BUILT:
    expect(what, sources, [], wanted)

# The table's rows as the sweep writes them, literals joined.
rows = move_callers.read_rows(move_callers.strip_comments(
    '{"a", "", "one "\n "reason"},  // {"b", "x", ""}\n{"c", "road", ""},'))
if rows != [("a", "", "one reason"), ("c", "road", "")]:
    failures.append("rows read: %s" % rows)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("move sweep caller check: fixtures refused and passed as they should")
