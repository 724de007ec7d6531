#!/usr/bin/env python3
"""The ctest of the registries (tools/registry/*.tsv) against the sources.
Refuses: a malformed row, a number or a name given twice, a name without
its space's prefix or an owner that is no firmware module; a number of a
reserved range that a table or the code uses without a row of its own; a
bare number where the registry has a name for it (in the calls, cases and
comparisons that take one, function-key entries and tables of messages),
a local constant for it, and a name used outside its owner modules. In a
space marked `# complete` every number those places take goes by name.

usage: regcheck.py ROOT   (ROOT/tools/registry, ROOT/tools/messages,
                           ROOT/tools/labels and ROOT/firmware are read)"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cscan import calls, split_args, strip_code  # noqa: E402
from registry import RegistryError, read_all  # noqa: E402

# The functions that take a number of each space, and which argument.
CALLS = {
    "messages": {
        "msg_get": 0, "msg_get_from": 0, "msg_get_ptr": 0, "msg_text_width": 0, "msg_print_popup": 3,
        "msg_print_popup_clear": 3, "msg_print_xy": 2, "msg_print_cell": 2, "msg_print_cell_mode": 2,
        "msg_print_right": 2, "msg_print_cell_clipped": 0, "msg_print_cell_width": 0, "msg_print_cell_band": 0,
        "msg_print_medium": 1, "msg_print_medium_mode": 1, "msg_print_medium_limited": 1, "catalog_text": 0,
        "catalog_message_row": 1, "sbar_set_title_message": 0, "fina_draw_title": 0, "fina_draw_row": 3,
        "msgtest_popup1": 0, "msgtest_label_field": 1, "msgtest_status_title": 0,
    },
    "geometry": {"geo_msg_text": 0, "geo_cmd_box": 0},
    "tabulon": {"tabulon_msg_get": 0, "tabulon_msg_lookup": 0, "tabulon_msg_lookup_english": 0},
    "labels": {},
    "codes": {},
}
# Local constants of a space, by the shape of their names.
CONSTANTS = {
    "messages": r"kMsg\w*|k\w*Msg[A-Z]\w*|MSG_\w+|\w+_MSG_\w+",
    "geometry": r"kMsg\w*|kGeoMsg[A-Z]\w*|GEO_MSG_\w+",
    "tabulon": r"kTabulonMsg\w*|TAB_MSG_\w+",
    "labels": r"k\w*Label\w*|\w*LABEL_\w+",
    "codes": r"k\w*Key\w*|\w*KEY_\w+",
}
# Which module's sources take which message space: Geometry's own, the
# spreadsheet's own (through the tabulon_ calls alone), the main one.
GEOMETRY_MODULES = {"geometry"}
# The text tables whose rows take numbers of a space.
TABLES = {
    "messages": [p for p in ["tools/messages/*.tsv"]],
    "geometry": ["tools/messages/geometry_*.tsv"],
    "tabulon": ["tools/messages/tabulon/*.tsv"],
    "labels": ["tools/labels/*.tsv"],
    "codes": [],
}
# Arrays that hold numbers of a space, by their names.
ARRAYS = {
    "messages": r"\w*(Msg|Message)\w*",
    "geometry": r"\w*(Msg|Message)\w*",
    "tabulon": r"kTabulon\w*Msg\w*",
    "labels": r"\w*Label\w*",
    "codes": r"\w*Key\w*",
}
DEFINE = re.compile(r"(?:#define\s+|\b)([A-Za-z_]\w*)(?:\s*=\s*|\s+)(\d+)\b(?!\s*[.\w])")
ARRAY = re.compile(r"\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)+=\s*\{")


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def space_of_module(key, module):
    """Whether sources of `module` take numbers of space `key` by the
    space's shapes (Geometry's own constants live in Geometry alone)."""
    if key == "geometry":
        return module in GEOMETRY_MODULES
    if key == "messages":
        return module not in GEOMETRY_MODULES
    return True


class Checker:
    def __init__(self, root):
        self.root, self.faults = root, []
        self.sources, self.defines, self.words, self.sites, self.modules = {}, {}, {}, {}, set()
        for path in sorted(glob.glob(os.path.join(root, "firmware", "**", "*.[ch]*"), recursive=True)):
            if path.endswith((".cpp", ".h", ".def")):
                with open(path, encoding="utf-8", errors="replace") as f:
                    self.add_source(os.path.relpath(path, root), f.read())

    def add_source(self, path, text):
        """Takes a source (a path under firmware/) in, or in place of, the tree's."""
        src = self.sources[path] = strip_code(text)
        self.modules.add(path.split(os.sep)[1])
        self.defines[path] = [(m.start(), m.group(1), int(m.group(2))) for m in DEFINE.finditer(src)]
        self.words[path] = set(re.findall(r"\b[A-Z][A-Z0-9]*_\w+", src))
        self.sites[path] = {key: [(line_of(src, o), t.strip(), w) for o, t, w in self.number_sites(key, src)]
                            for key in CALLS if space_of_module(key, path.split(os.sep)[1])}

    def fault(self, where, text):
        self.faults.append("%s: %s" % (where, text))

    def check_rows(self, spaces):
        names = {}
        for key, (space, rows, _) in spaces.items():
            taken = {}
            for r in rows:
                if r.reserved:
                    continue
                if not r.name.startswith(space.prefix) or not re.fullmatch(r"[A-Z][A-Z0-9_]*", r.name):
                    self.fault(r.where(), "%s: a name of this space is upper case and starts %s" % (r.name, space.prefix))
                if r.name in names:
                    self.fault(r.where(), "%s named twice (also %s)" % (r.name, names[r.name].where()))
                names[r.name] = r
                for n in range(r.first, r.last + 1):
                    if n in taken:
                        self.fault(r.where(), "%d given twice (also %s)" % (n, taken[n].where()))
                    taken[n] = r
                for owner in r.owners:
                    if owner not in self.modules:
                        self.fault(r.where(), "owner %s is no module under firmware/" % owner)
        return names

    def reserved_numbers(self, rows):
        named = {n for r in rows if not r.reserved for n in range(r.first, r.last + 1)}
        return {n: r for r in rows if r.reserved for n in range(r.first, r.last + 1) if n not in named}

    def check_tables(self, key, reserved):
        for pattern in TABLES[key]:
            for path in sorted(glob.glob(os.path.join(self.root, pattern))):
                if key == "messages" and os.path.basename(path).startswith("geometry_"):
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        m = re.match(r"(\d+)\t", text)
                        if m and int(m.group(1)) in reserved:
                            self.fault("%s:%d" % (os.path.relpath(path, self.root), number),
                                       "%s is reserved (%s) and has no row of its own" %
                                       (m.group(1), reserved[int(m.group(1))].where()))

    def number_sites(self, key, src):
        """(offset, argument text, what) of the places in `src` that take a
        number of space `key`."""
        if CALLS[key]:
            for name, args, _ in calls(src, CALLS[key]):
                index = CALLS[key][name]
                if index < len(args):
                    yield args[index][0], args[index][1], "%s argument" % name
        for m in ARRAY.finditer(src):
            if re.fullmatch(ARRAYS[key], m.group(1)):
                got = split_args(src, m.end() - 1)
                if got:
                    for offset, text in got[0]:
                        for n in re.finditer(r"\b\d+\b", text):
                            yield offset + n.start(), n.group(0), "%s entry" % m.group(1)
        if key == "codes":
            for m in re.finditer(r"\bcase\s+(\d+)\s*:", src):
                yield m.start(1), m.group(1), "case label"
            for m in re.finditer(r"[=!<>]=\s*(\d{5})\b|\b(\d{5})\s*[=!]=", src):
                yield m.start(1) if m.group(1) else m.start(2), m.group(1) or m.group(2), "comparison"
        if key == "labels":
            for m in re.finditer(r"\b(?:FkeyEntry|FkeyMenu)\b[^;=]*=\s*\{", src):
                got = split_args(src, m.end() - 1)
                if got:
                    for e in re.finditer(r"\{\s*(-?\d+)\s*,\s*-?\w+\s*,", src[m.end() - 1:got[1]]):
                        yield m.end() - 1 + e.start(1), e.group(1), "function-key label"

    def check_sources(self, key, space, rows, complete, names, reserved):
        numbered = {n: r for r in rows if not r.reserved for n in range(r.first, r.last + 1)}
        own = {r.name: r for r in rows if not r.reserved}
        constants = re.compile(CONSTANTS[key])
        for path, src in self.sources.items():
            module = path.split(os.sep)[1]
            if not space_of_module(key, module):
                continue
            for line, text, what in self.sites[path][key]:
                where = "%s:%d" % (path, line)
                if re.fullmatch(r"-?\d+", text):
                    n = abs(int(text))
                    if n in numbered and numbered[n].first == n:
                        self.fault(where, "%s %s is %s" % (what, text, numbered[n].name))
                    elif n in numbered:
                        self.fault(where, "%s %s lies in %s" % (what, text, numbered[n].name))
                    elif n in reserved:
                        self.fault(where, "%s %s is reserved (%s)" % (what, text, reserved[n].where()))
                    elif complete and "argument" in what:
                        self.fault(where, "%s %s has no name in %s" % (what, text, space.tsv))
            for start, ident, n in self.defines[path]:
                if ident in own or not constants.fullmatch(ident):
                    continue
                if n in numbered and numbered[n].first == n:
                    self.fault("%s:%d" % (path, line_of(src, start)),
                               "local constant %s = %d where %s names it" % (ident, n, numbered[n].name))
            for name in self.words[path]:
                r = own.get(name) or own.get(name[:-5] if name.endswith("_LAST") else None)
                if r and module not in r.owners:
                    self.fault(path, "%s used outside its owners (%s)" % (name, ",".join(r.owners)))

    def run(self, registry=None):
        self.faults = []
        try:
            spaces = read_all(registry or os.path.join(self.root, "tools", "registry"))
        except (RegistryError, OSError) as e:
            self.faults.append(str(e))
            return
        names = self.check_rows(spaces)
        for key, (space, rows, complete) in spaces.items():
            reserved = self.reserved_numbers(rows)
            self.check_tables(key, reserved)
            self.check_sources(key, space, rows, complete, names, reserved)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__ + "\n")
        return 2
    checker = Checker(sys.argv[1])
    checker.run()
    for f in sorted(set(checker.faults)):
        print(f)
    print("regcheck: %d fault(s)" % len(set(checker.faults)))
    return 1 if checker.faults else 0


if __name__ == "__main__":
    sys.exit(main())
