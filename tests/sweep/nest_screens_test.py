#!/usr/bin/env python3
"""The nesting sweep's list of key takeovers on planted sources: a second
screen taking the keys over in a file that already has one, a function
opening such a screen's function-key level from another file, a takeover
through a function pointer (kept, handed on, behind a macro) in a new file
and a TAKEOVERS line whose function is gone each fail, named by file and
function; the tree as it stands passes.

usage: nest_screens_test.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nest_screens  # noqa: E402

HELPQR = "firmware/kernel/helpqr/helpqr_screen.cpp"
CHARSEL = "firmware/catalog/char_select.cpp"


def faults(tree):
    return [f for f in nest_screens.code_screens(tree)[1] if "TAKEOVERS" in f or "takes the keys" in f]


def main():
    tree = nest_screens.firmware_sources()
    second = dict(tree)
    second[HELPQR] = tree[HELPQR] + "\nvoid help_zoom_keys() {\n  Saved s;\n  key_takeover_save(&s.keys, 0, 0);\n}\n"
    level = dict(tree)
    level["firmware/catalog/catalog_peek.cpp"] = "void catalog_peek() {\n  fkey_open_level(kCatalogMenuId);\n}\n"
    gone = {path: text for path, text in tree.items() if path != CHARSEL}
    # Takeovers through a function pointer in new files: kept at file
    # scope and called, taken inside a function and handed on, named by a
    # macro another file calls.
    pointer = dict(tree)
    pointer["firmware/graph/zoom/zoom_keys.cpp"] = (
        "namespace {\nvoid (*const kSave)(KeyTakeover*, uint16_t, int16_t) = key_takeover_save;\n}  // namespace\n"
        "void zoom_keys_open() {\n  Saved s;\n  kSave(&s.keys, 0, 0);\n}\n")
    pointer["firmware/graph/zoom/zoom_other.cpp"] = "const int kSave = 3;\nint twice() { return kSave * 2; }\n"
    pointer["firmware/stat/box/box_keys.cpp"] = "void box_keys_open() {\n  run_saving(&key_takeover_save);\n}\n"
    pointer["firmware/prog/hold/hold_keys.h"] = "#define HOLD_KEYS(s) \\\n  key_takeover_save(&(s).keys, 0, 0)\n"
    pointer["firmware/prog/hold/hold_keys.cpp"] = '#include "firmware/prog/hold/hold_keys.h"\n' \
        "void hold_keys_open() {\n  Saved s;\n  HOLD_KEYS(s);\n}\n"
    cases = [
        ("the tree as it stands", tree, []),
        ("a second takeover in a file that has one", second, [[HELPQR, "help_zoom_keys", "names no line"]]),
        ("a takeover's function-key level opened from another file", level,
         [["firmware/catalog/catalog_peek.cpp", "catalog_peek", "names no line"]]),
        ("a takeover gone", gone, [["TAKEOVERS line catalog_char_select", "take it out"]]),
        ("takeovers through a function pointer in new files", pointer,
         [["firmware/stat/box/box_keys.cpp", "box_keys_open", "names no line"],
          ["firmware/prog/hold/hold_keys.cpp", "hold_keys_open", "names no line"],
          ["firmware/graph/zoom/zoom_keys.cpp", "zoom_keys_open", "names no line"]]),
    ]
    failed = 0
    for what, sources, wanted in cases:
        got = faults(sources)
        if len(got) != len(wanted) or any(not all(w in g for w in words) for g, words in zip(got, wanted)):
            failed += 1
            print("FAIL %s: %s" % (what, got))
        else:
            print("ok   %s" % what)
    print("nest screen fixtures: %d of %d failed" % (failed, len(cases)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
