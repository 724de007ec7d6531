"""The edit fields of the firmware, found in its own code: every function
that calls a field of the edit line (the complete fields input.h declares)
or a key handler an editor builds its own line on, followed through the
layers that hand a field on to their callers. A field is named by its file
under firmware/ and its function: "sheetapp/matedit/medit_dimension.cpp
edit_line". A new field is found by itself; the sweep that walks fields
gives each one a road or a reason.
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FIRMWARE = os.path.join(ROOT, "firmware")
sys.path.insert(0, os.path.join(ROOT, "tools", "registry"))
from cscan import firmware_sources, strip_code  # noqa: E402
from wrappers import definitions  # noqa: E402

# The key handlers editors build their own lines on, beside the complete
# fields: a typed character, the cursor keys, a paste, a 2-D editor's key.
KEY_HANDLERS = ["input_put_char", "input_cursor_keys", "input_move_cursor", "input_paste_clip", "mathio_edit_key"]

# The editors themselves: their calls among their own parts are no fields.
EDITORS = ("input/", "expr/mathio/")

# Functions that hand a field on: their callers are the fields. name of
# the layer -> (the names its callers call it by, what it is).
LAYERS = {
    "sheetapp/valueline/edit_line.cpp table_line_put": (["table_line_put"], "the table screens' value line"),
    "sheetapp/valueline/edit_line.cpp table_line_edit_key": (["table_line_edit_key"], "the table screens' value line"),
    "sheetapp/valueline/edit_line.cpp table_line_key": (["table_line_key"], "the table screens' value line"),
    "system_screens/setupscreen/setup_prompt.cpp setup_number_prompt": (["setup_number_prompt"],
                                                                         "the SETUP screen's number prompt"),
    "statapp/pplot_setup/pplot_setup_popups.cpp pplot_select_digits": (["pplot_select_digits"],
                                                                       "the number prompt of Picture Plot's setup"),
    "graph/glue/statgraph_plot_services.cpp edit_value": (["sgraph_edit_value"],
                                                          "the statistics graphs' value edit, installed as their "
                                                          "plot service"),
}


def entry_points():
    """The complete fields input.h declares (its read and edit functions)."""
    header = open(os.path.join(FIRMWARE, "input", "input.h"), encoding="utf-8").read()
    fields = header.split("// --- Complete fields", 1)[1]
    return sorted(set(re.findall(r"\b(input_(?:read|edit)_\w+)\s*\(", fields)))


def calls_by_function(names):
    """{field name: set of the names it calls} for every function of a
    firmware source outside the editors, from its calls of any name (a
    lambda's calls are its function's); only sources calling one of
    `names` are read."""
    called = re.compile(r"\b(?:%s)\s*\(" % "|".join(sorted(names)))
    out = {}
    for path, text in firmware_sources(ROOT, (".cpp",)).items():
        rel = os.path.relpath(path, "firmware")
        if rel.startswith(EDITORS) or not called.search(text):
            continue
        code, end = strip_code(text), -1
        for d in definitions(code, every=True):
            if d.start > end:  # not inside the function before
                out.setdefault("%s %s" % (rel, d.name), set()).update(re.findall(r"\b(\w+)\s*\(", code[d.start:d.end]))
                end = d.end
    return out


def find_fields():
    """({field: the entry points or layers it calls} for every function that
    calls a field, the layers' own callers taking their place; the layers
    that call none any more)."""
    wanted = set(entry_points()) | set(KEY_HANDLERS)
    calls = calls_by_function(wanted | {name for names, _ in LAYERS.values() for name in names})
    found = {}
    while True:
        more = {f: sorted(names & wanted) for f, names in calls.items() if names & wanted and f not in found}
        if not more:
            break
        found.update(more)
        for layer in set(more) & set(LAYERS):
            wanted |= set(LAYERS[layer][0])
    return {f: names for f, names in found.items() if f not in LAYERS}, sorted(set(LAYERS) - set(found))
