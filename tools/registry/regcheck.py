#!/usr/bin/env python3
"""The ctest of the registries (tools/registry/*.tsv) against the sources.
Refuses: a malformed row, a number or a name given twice, a name without
its space's prefix or an owner that is no firmware module; a number of a
reserved range that a table or the code uses without a row of its own; a
bare number where the registry has a name for it (in the calls, cases and
comparisons that take one, function-key entries, tables of messages and
the menu tables' cells),
a local constant for it, a name used outside its owner modules and, in
the message spaces, an owner whose sources do not use the name. In a
space marked `# complete` every number passed to its calls goes by name,
bare or through a local constant; so does every Geometry line of a
GeoMsgLine table in Geometry's sources. Of the messages also: every number
in a table of message records (a struct's message, title or line field),
in an array whose elements reach a message call, in a call that takes
several messages and in a GeoMsgLine's firmware line, and every local a
message call takes that is set to a number. A message call is any of the
list below or a function or lambda of the sources that hands a parameter
on to one (wrappers.py follows them); a table of records whose field
a message call reads, a function's result it takes and a field store it
reads are followed too (message_flow.py). label_sites.py finds where the
sources take a function-key label. A C-string call (strlen, strcpy and
their kin, memchr for 0, a %s format, a std::string made of a C string)
says on its line what its text is, a token text taking the string library
instead (cstring_marks.py, cstring_forms.py).

usage: regcheck.py ROOT [--share 1/2|2/2]
       (ROOT/tools/registry, ROOT/tools/messages, ROOT/tools/labels and
       ROOT/firmware are read; a share runs half of the checks: the
       messages' flow, the error and SETUP calls and the value follower,
       or the rest)"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cscan import calls, split_args, strip_code  # noqa: E402
import cstring_marks  # noqa: E402
import errors_check  # noqa: E402
import label_data  # noqa: E402
import label_sites  # noqa: E402
import setup_check  # noqa: E402
import values_check  # noqa: E402
from registry import RegistryError, read_all  # noqa: E402
from wrappers import Follower, call_sites  # noqa: E402
from message_flow import INTEGER_TYPES, Flow, includes, top_level  # noqa: E402

# The functions that take a number of each space, and which argument.
CALLS = {
    "messages": {
        "msg_get": 0, "msg_get_from": 0, "msg_get_ptr": 0, "msg_text_width": 0, "msg_print_popup": 3,
        "msg_print_popup_clear": 3, "msg_print_xy": 2, "msg_print_cell": 2, "msg_print_cell_mode": 2,
        "msg_print_right": 2, "msg_print_cell_clipped": 0, "msg_print_cell_width": 0, "msg_print_cell_band": 0,
        "msg_print_medium": 1, "msg_print_medium_mode": 1, "msg_print_medium_limited": 1,
        "catalog_message_row": 1, "sbar_set_title_message": 0, "fina_draw_title": 0, "fina_draw_row": 3,
        "msgtest_popup1": 0, "msgtest_label_field": 1, "msgtest_status_title": 0,
    },
    "geometry": {"geo_msg_text": 0, "geo_cmd_box": 0},
    "tabulon": {"tabulon_msg_get": 0, "tabulon_msg_lookup": 0, "tabulon_msg_lookup_english": 0},
    "errors": {name: index for name, (index,) in errors_check.ERROR_CALLS.items()},
    "labels": {},
    "codes": {},
    "setup": {},  # setup_check.py follows the record's indexes
}
# Local constants of a space, by the shape of their names.
CONSTANTS = {
    "messages": r"kMsg\w*|k\w*Msg[A-Z]\w*|\w*MSG_\w+",
    "geometry": r"kMsg\w*|kGeoMsg[A-Z]\w*|GEO_MSG_\w+",
    "tabulon": r"kTabulonMsg\w*|TAB_MSG_\w+",
    "errors": r"(?!)",  # error-named constants are checked by errors_check
    "labels": r"(?!)",  # label sites are checked by label_sites.check
    "codes": r"k\w*Key\w*|\w*KEY_\w+",
    "setup": r"(?!)",  # a byte's value may equal a byte's number: setup_check.py
}
# Which module's sources take which message space: Geometry's own, the
# spreadsheet's own (through the tabulon_ calls alone), the main one.
GEOMETRY_MODULES = {"geometry"}
# The text tables whose rows take numbers of a space.
TABLES = {
    "messages": [p for p in ["tools/messages/*.tsv"]],
    "geometry": ["tools/messages/geometry_*.tsv"],
    "tabulon": ["tools/messages/tabulon/*.tsv"],
    "errors": [],
    "labels": ["tools/labels/*.tsv"],
    "codes": [],
    "setup": [],
}
# Arrays that hold numbers of a space, by their names.
ARRAYS = {
    "messages": r"\w*([Mm]sg|[Mm]essage)\w*",
    "geometry": r"\w*([Mm]sg|[Mm]essage)\w*",
    "tabulon": r"kTabulon\w*Msg\w*",
    "errors": r"(?!)",
    "labels": r"(?!)",
    "codes": r"\w*Key\w*",
    "setup": r"(?!)",
}
DEFINE = re.compile(r"(?:#define\s+|\b)([A-Za-z_]\w*)(?:\s*=\s*|\s+)(\d+)\b(?!\s*[.\w])")
ARRAY = re.compile(r"\b([\w:]+)\s+([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)+=\s*\{")
# A table of Geometry's message-box lines: {source, number}, source 0 (or a
# name saying firmware) the firmware's table, any other Geometry's own.
GEO_LINE_TABLE = re.compile(r"\bGeoMsgLine\s+([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)+=\s*\{")
GEO_LINE = re.compile(r"\{\s*([^,{}]+?)\s*,\s*([^,{}]+?)\s*\}")
# Command codes from here on are codes whatever a constant's name.
CONTROL_CODES = 30000
# The menu tables, whose cells deliver codes as [KEY_...].
MENU_TABLES = ["tools/menu-tables/*.txt"]
# The spaces whose owners are exactly the modules that use a name (a label's
# or a code's owner may deliver it through a menu table instead).
OWNERS_FROM_USE = {"messages", "geometry", "tabulon", "errors"}
# Constants with a space's name shape that count or measure, not number.
MEASURES = re.compile(r"\w*(Count|Bytes|Units|Max|Last|Lines)")


# Message numbers that reach the message calls through tables, arrays and
# locals. Functions beyond CALLS that take message numbers, and which
# arguments (0 there means no line and stays a number).
MESSAGE_ARGS = {
    "popup_message_lines": (0, 1, 2, 3), "popup_message_lines5": (0, 1, 2, 3), "popup_message_numbers": (0, 1, 2, 3),
    "popup_question_numbers": (0, 1, 2, 3), "popup_choose_1_2": (0, 1, 2, 3), "popup_yes_no": (0, 1),
    "kglue_message_box": (0, 1, 2), "pyapp_fatal_box": (0, 1, 2), "msg_line_print": (0,), "stat_list_popup": (0,),
    "sgraph_draw_result_row": (0,), "msgtest_result_rows": (0,), "message_alone": (0,), "sgraph_draw_msg_row": (0, 2),
    "msgtest_progress": (0, 1), "msgtest_popup2": (0, 1), "msgtest_popup3": (0, 1, 2), "msgtest_popup5": (0, 1, 2, 3, 4),
}
# Functions that take an array of message numbers, and which argument.
MESSAGE_ARRAY_ARGS = {"popup_generic": 0, "popup_progress": 4, "msgtest_value_input": 0}
# Every argument that takes a message number or an array of them: the calls
# above, then every function or lambda of the sources that hands one of its
# parameters on to such an argument (wrappers.py follows them).
MESSAGE_POSITIONS = dict({name: (index,) for name, index in CALLS["messages"].items()}, **MESSAGE_ARGS)
MESSAGE_ARRAY_POSITIONS = {name: (index,) for name, index in MESSAGE_ARRAY_ARGS.items()}
# Fields of a record that hold a message number (an array field one in each
# element), in a struct whose other fields they are counted among.
MESSAGE_FIELDS = {"message", "title", "name_message", "msg", "line"}
# The test menu's message test: its tables keyed by the number it walks
# (its case tables, its maps from a number to a row or a command) hold keys.
WALKED_NUMBER_TABLES = {"MsgCase", "MsgKind", "Title", "MsgRangeEntry"}
WALKED_NUMBER_MODULE = "testmenu"


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def is_constant(src, start):
    """Whether the `NAME = number` at `start` defines a constant (a const or
    constexpr declaration, an enumerator or a #define), not a variable."""
    head = src[max(0, start - 2000):start]
    if re.search(r"#define\s+$", head) or re.match(r"#\s*define\b", src[start:start + 20]):
        return True
    cut = max(head.rfind(";"), head.rfind("{"), head.rfind("}"))
    statement = head[cut + 1:]
    if re.search(r"\b(constexpr|const)\b", statement) and not re.search(r"\bfor\s*\(", statement):
        return True
    return head[cut:cut + 1] == "{" and re.search(r"\benum\b[^;{}()]*$", head[:cut]) is not None


def geo_line_sites(src):
    """(offset, number text, what) of the Geometry lines in the GeoMsgLine
    tables of `src`; an empty line (a negative number) takes no number."""
    for m in GEO_LINE_TABLE.finditer(src):
        got = split_args(src, m.end() - 1)
        for line in GEO_LINE.finditer(src, m.end() - 1, got[1] if got else m.end()):
            source, number = line.group(1), line.group(2)
            if source != "0" and "irmware" not in source and not number.startswith("-"):
                yield line.start(2), number, "%s's GeoMsgLine argument" % m.group(1)


def _after_operator(src, start, at):
    """Whether the text from `start` to `at` ends in an operator or a `[`
    and blanks (a number in an expression, not an element of its own)."""
    while at > start and src[at - 1].isspace():
        at -= 1
    return at > start and src[at - 1] in "-+*/["


def space_of_module(key, module):
    """Whether sources of `module` take numbers of space `key` by the
    space's shapes (Geometry's own constants live in Geometry alone)."""
    if key == "geometry":
        return module in GEOMETRY_MODULES
    if key == "messages":
        return module not in GEOMETRY_MODULES
    return True


def geo_firmware_line_sites(src):
    """(offset, number, what) of the firmware's lines given bare in the
    GeoMsgLine tables of `src` (source 0: numbers of the main messages)."""
    for m in GEO_LINE_TABLE.finditer(src):
        got = split_args(src, m.end() - 1)
        for line in GEO_LINE.finditer(src, m.end() - 1, got[1] if got else m.end()):
            source, number = line.group(1), line.group(2)
            if (source == "0" or "irmware" in source) and re.fullmatch(r"[1-9]\d*", number):
                yield line.start(2), number, "%s's firmware line" % m.group(1)


def argument_sites(name, offset, text):
    """(offset, text, what) of a call's argument and of the numbers it
    chooses between."""
    yield offset, text, "%s argument" % name
    for n in re.finditer(r"[?:]\s*(\d+)\b(?!\s*[?])", text):
        yield offset + n.start(1), n.group(1), "%s argument" % name


def message_arguments(message_calls):
    """(offset, text, what) of every argument of the message calls of a
    source (wrappers.Follower.calls: name, args, line, indexes)."""
    for name, args, _, indexes in message_calls:
        for index in indexes:
            if index < len(args):
                yield args[index][0], args[index][1], "%s argument" % name


def message_array_names(message_calls, array_calls):
    """Names of the arrays whose elements a source passes to message
    calls, or which it passes whole to a call that takes an array of them."""
    names = set()
    for _, text, _ in message_arguments(message_calls):
        names.update(re.findall(r"\b([A-Za-z_]\w*)\s*\[", text))
    for _, text, _ in message_arguments(array_calls):
        if re.fullmatch(r"\s*[A-Za-z_]\w*\s*", text):
            names.add(text.strip())
    return names


def message_array_sites(src, message_calls, array_calls):
    """(offset, number, what) of the bare numbers in the integer arrays whose
    elements reach a message call."""
    names = message_array_names(message_calls, array_calls)
    for m in ARRAY.finditer(src):
        if m.group(2) in names and m.group(1) in INTEGER_TYPES:
            for offset, digits in Checker.array_numbers(src, m.end() - 1, True):
                if digits != "0":
                    yield offset, digits, "%s entry" % m.group(2)


def message_local_sites(src, message_calls, array_calls):
    """(offset, identifier, number, what) of the locals a message call takes
    (each branch of a choice, before any offset added, or an element of an
    array it takes) that `src` sets to a number other than 0 or to a choice
    of numbers."""
    numbers = {}
    for m in re.finditer(r"\b([A-Za-z_]\w*)\s*(?:=|\{)\s*(\d+)\s*[;,}]", src):
        statement = re.split(r"[;{}]", src[max(0, m.start() - 200):m.start()])[-1]
        if m.group(2) != "0" and not re.search(r"(\.|->)\s*$", statement) and not re.search(r"\bfor\s*\(", statement):
            numbers.setdefault(m.group(1), (m.start(2), int(m.group(2))))  # not a field, not a loop's counter
    for m in re.finditer(r"\b([A-Za-z_]\w*)\s*=(?!=)([^;{}?]*\?[^;{}]*);", src):
        choice = re.compile(r"[?:]\s*([1-9]\d*)\b(?!\s*[?])").search(src, m.start(2), m.end(2))
        if choice and not re.search(r"(\.|->)\s*$", src[max(0, m.start() - 2):m.start()]):
            numbers.setdefault(m.group(1), (choice.start(1), int(choice.group(1))))  # a choice of numbers
    for offset, text, what in message_arguments(message_calls):
        pieces = list(top_level(text, "?:"))
        for _, branch in pieces[1:] if len(pieces) > 1 else pieces:  # a choice's condition takes none
            base = re.match(r"\s*(?:static_cast<\w+>\()?\s*([A-Za-z_]\w*)\b(?!\s*[\[(.])", branch)
            if base and base.group(1) in numbers:
                at, n = numbers[base.group(1)]
                yield at, base.group(1), n, what
    arrays = message_array_names(message_calls, array_calls)
    for m in re.finditer(r"(?:\b[\w:]+\s+|,\s*)([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)+=\s*\{", src):  # declared
        got = split_args(src, m.end() - 1) if m.group(1) in arrays else None
        for _, element in got[0] if got else []:
            if element.strip() in numbers:
                at, n = numbers[element.strip()]
                yield at, element.strip(), n, "%s entry" % m.group(1)


class Checker:
    def __init__(self, root, modules=None):
        """Reads the sources of `modules` (all when None) under ROOT/firmware."""
        self.root, self.faults = root, []
        self.sources, self.defines, self.words, self.sites = {}, {}, {}, {}
        self.included = {}
        self.message_sources = {}
        self.texts = {}  # as written, for the C-string calls' marks
        self._arrays = {}  # {source text: its array initializers}
        firmware = os.path.join(root, "firmware")
        self.modules = {d for d in os.listdir(firmware) if os.path.isdir(os.path.join(firmware, d))}
        for path in sorted(glob.glob(os.path.join(firmware, "**", "*.*"), recursive=True)):
            if modules is not None and os.path.relpath(path, firmware).split(os.sep)[0] not in modules:
                continue
            if path.endswith((".cpp", ".h", ".def")):
                with open(path, encoding="utf-8", errors="replace") as f:
                    self.add_source(os.path.relpath(path, root), f.read())
            elif path.endswith(cstring_marks.EXTENSIONS):
                with open(path, encoding="utf-8", errors="replace") as f:
                    self.texts[os.path.relpath(path, root)] = f.read()
        self.platform = {}  # the headers of the platform beneath the firmware: what their functions return
        for path in sorted(glob.glob(os.path.join(root, "platform", "*.h")) +
                           glob.glob(os.path.join(root, "host", "**", "*.h"), recursive=True)):
            with open(path, encoding="utf-8", errors="replace") as f:
                self.platform[os.path.relpath(path, root)] = f.read()

    def add_source(self, path, text):
        """Takes a source (a path under firmware/) in, or in place of, the tree's."""
        src = self.sources[path] = strip_code(text)
        self.texts[path] = text
        self.included[path] = includes(text)
        self.defines[path] = [(m.start(), m.group(1), int(m.group(2))) for m in DEFINE.finditer(src)
                              if is_constant(src, m.start())]
        self.words[path] = set(re.findall(r"\b[A-Z][A-Z0-9]*_\w+", src))
        self.message_sources[path] = src
        self.sites[path] = {}  # filled by space on first use: a share of the run reads only its own

    def sites_of(self, path, key):
        """(line, argument text, what) of the places in source `path` that
        take a number of space `key`."""
        if key not in self.sites[path]:
            src = self.sources[path]
            self.sites[path][key] = [(line_of(src, o), t.strip(), w)
                                     for o, t, w in self.number_sites(key, src, path.split(os.sep)[1])]
        return self.sites[path][key]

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

    def check_menu_tables(self, rows):
        """A menu table's cell names a code the registry holds ([KEY_...])."""
        numbered = {r.first: r for r in rows if not r.reserved}
        for pattern in MENU_TABLES:
            for path in sorted(glob.glob(os.path.join(self.root, pattern))):
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        for m in re.finditer(r"\[(\d+)\]", text.split("#")[0]):
                            if int(m.group(1)) in numbered:
                                self.fault("%s:%d" % (os.path.relpath(path, self.root), number),
                                           "menu code [%s] is [%s]" % (m.group(1), numbered[int(m.group(1))].name))

    def number_sites(self, key, src, module):
        """(offset, argument text, what) of the places in `src` (a source of
        `module`) that take a number of space `key`."""
        if CALLS[key] and key != "messages":  # the messages' calls are followed through wrappers in run()
            for name, args, _ in calls(src, CALLS[key]):
                index = CALLS[key][name]
                if index < len(args):
                    yield from argument_sites(name, *args[index])
        for m in self.arrays_of(src) if space_of_module(key, module) else []:
            if re.fullmatch(ARRAYS[key], m.group(2)):
                for offset, text in self.array_numbers(src, m.end() - 1, m.group(1) in INTEGER_TYPES):
                    yield offset, text, "%s entry" % m.group(2)
        if key == "geometry" and module in GEOMETRY_MODULES:
            yield from geo_line_sites(src)
        if key == "codes":
            for m in re.finditer(r"\bcase\s+(\d+)\s*:", src):
                yield m.start(1), m.group(1), "case label"
            for m in re.finditer(r"[=!<>]=\s*(\d{5})\b|\b(\d{5})\s*[=!]=", src):
                yield m.start(1) if m.group(1) else m.start(2), m.group(1) or m.group(2), "comparison"
            for m in re.finditer(r"\bFKEY_CTRL\s*,\s*(\d{5})\b", src):
                yield m.start(1), m.group(1), "function-key code"

    def arrays_of(self, src):
        """The array initializers of `src` (ARRAY's matches), found once for
        every space."""
        if src not in self._arrays:
            self._arrays[src] = list(ARRAY.finditer(src))
        return self._arrays[src]

    @staticmethod
    def array_numbers(src, start, flat):
        """(offset, digits) of the numbers an array's initializer at `start`
        holds: all of an integer array; of a table of records, those in
        braces nested inside a record (the lines {56, 57, 58} of
        {1, {56, 57, 58}}), the record's own fields being other numbers."""
        got = split_args(src, start)
        if not got:
            return
        depth = 0
        for m in re.finditer(r"[{}]|\b\d+\b", src[start:got[1]]):
            if m.group(0) == "{":
                depth += 1
            elif m.group(0) == "}":
                depth -= 1
            elif (flat or depth >= 3) and not _after_operator(src, start, start + m.start()):
                yield start + m.start(), m.group(0)

    def check_sources(self, key, space, rows, complete, names, reserved):
        numbered = {n: r for r in rows if not r.reserved for n in range(r.first, r.last + 1)}
        own = {r.name: r for r in rows if not r.reserved}
        constants = re.compile(CONSTANTS[key])
        for path, src in self.sources.items():
            module = path.split(os.sep)[1]
            local = {ident: n for _, ident, n in self.defines[path] if not ident.startswith(space.prefix)}
            for line, text, what in self.sites_of(path, key) + self.message_sites.get(path, []) * (key == "messages"):
                where = "%s:%d" % (path, line)
                if re.fullmatch(r"-?\d+", text):
                    n = abs(int(text))
                    if n in numbered and numbered[n].first == n:
                        self.fault(where, "%s %s is %s" % (what, text, numbered[n].name))
                    elif n in numbered:
                        self.fault(where, "%s %s lies in %s" % (what, text, numbered[n].name))
                    elif n in reserved:
                        self.fault(where, "%s %s is reserved (%s)" % (what, text, reserved[n].where()))
                    elif complete and ("argument" in what or what.endswith((" return", " store"))):
                        self.fault(where, "%s %s has no name in %s" % (what, text, space.tsv))
                elif complete and ("argument" in what or what.endswith((" return", " store"))) and text in local:
                    self.fault(where, "%s %s is a local constant (= %d); the registry names numbers" %
                               (what, text, local[text]))
            for start, ident, n in self.defines[path] if space_of_module(key, module) else []:
                if ident in own or MEASURES.fullmatch(ident):
                    continue
                if not constants.fullmatch(ident) and not (key == "codes" and n >= CONTROL_CODES):
                    continue
                if n in numbered and numbered[n].first == n:
                    self.fault("%s:%d" % (path, line_of(src, start)),
                               "local constant %s = %d where %s names it" % (ident, n, numbered[n].name))
            for name in self.words[path]:
                r = own.get(name) or own.get(name[:-5] if name.endswith("_LAST") else None)
                if r and module not in r.owners:
                    self.fault(path, "%s used outside its owners (%s)" % (name, ",".join(r.owners)))
        if key in OWNERS_FROM_USE:
            self.check_owners_use(rows)

    def check_owners_use(self, rows):
        """A row's owner is a module whose sources use its name, where the
        name is used at all in the modules read (a name no source uses goes
        by number through a table the check cannot read)."""
        used = {}
        for path, words in self.words.items():
            for word in words:
                used.setdefault(word[:-5] if word.endswith("_LAST") else word, set()).add(path.split(os.sep)[1])
        read = {path.split(os.sep)[1] for path in self.words}
        for r in rows:
            for owner in sorted(set(r.owners) & read - used.get(r.name, set())) if r.name in used else []:
                self.fault(r.where(), "owner %s uses no %s; the owners are the modules that use it" % (owner, r.name))

    def check_message_sites(self, spaces):
        """Refuses a bare message number in a message table, an array, a
        multi-message call or a Geometry box's firmware line, and a local
        set to a number that a message call takes; each in the space of the
        messages its module's tables take."""
        numbered = {key: {n: r for r in spaces[key][1] if not r.reserved for n in range(r.first, r.last + 1)}
                    for key in ("messages", "geometry")}
        for path, src in self.message_sources.items():
            module = path.split(os.sep)[1]
            own = "geometry" if module in GEOMETRY_MODULES else "messages"
            main = list(message_array_sites(src, self.message_calls[path], self.message_array_calls[path]))
            main += list(geo_firmware_line_sites(src))
            skip = WALKED_NUMBER_TABLES if module == WALKED_NUMBER_MODULE else ()
            tables = [(o, digits, "%s's message field" % table)
                      for o, digits, table in self.flow.records.table_sites(path, src, skip)]
            for key, sites in [("messages", main + (tables if own == "messages" else [])),
                               ("geometry", tables if own == "geometry" else [])]:
                space, rows, complete = spaces[key]
                if not complete:
                    continue
                for offset, digits, what in sites:
                    r = numbered[key].get(int(digits))
                    named = r and (r.name if r.first == int(digits) else "%s + %d" % (r.name, int(digits) - r.first))
                    self.fault("%s:%d" % (path, line_of(src, offset)), "%s %s %s" % (
                        what, digits, "is %s" % named if named else "has no name in %s" % space.tsv))
            locals_set = message_local_sites(src, self.message_calls[path], self.message_array_calls[path])
            for offset, ident, n, what in locals_set:
                self.fault("%s:%d" % (path, line_of(src, offset)),
                           "%s %s is a local set to %d; the registry names message numbers" % (what, ident, n))

    def run(self, registry=None, share=None):
        """Every check; share 1 or 2 only its half: 1 the messages' flow, the
        error and SETUP calls and the value follower, 2 the rest (each well
        inside a test's time)."""
        self.faults = []
        try:
            spaces = read_all(registry or os.path.join(self.root, "tools", "registry"))
        except (RegistryError, OSError) as e:
            self.faults.append(str(e))
            return
        first, second = share in (None, 1), share in (None, 2)
        names = self.check_rows(spaces) if second else {r.name: r for _, rows, _ in spaces.values() for r in rows
                                                          if not r.reserved}
        if first:
            self.follow_messages()
        else:
            self.message_sites = {}
        for key, (space, rows, complete) in spaces.items():
            reserved = self.reserved_numbers(rows)
            if second:
                self.check_tables(key, reserved)
                if key == "codes":
                    self.check_menu_tables(rows)
            if (key == "messages") == first or share is None:
                self.check_sources(key, space, rows, complete, names, reserved)
            if key == "labels" and second:
                self.check_labels(space, rows, complete, spaces["messages"][1])

        if first:
            self.check_message_sites(spaces)
            # The calls that take an error code or a SETUP byte, wrappers' too:
            # read once for their own checks and the value follower's.
            self.error_calls = call_sites(self.sources, errors_check.ERROR_CALLS)
            self.setup_calls = setup_check.wrapper_calls(self.sources)
            errors_check.check(self, *spaces["errors"][:2], line_of, is_constant, self.error_calls)
            space, rows, _ = spaces["setup"]
            for where, text in setup_check.check(self.sources, rows, space.tsv, is_constant, self.setup_calls):
                self.fault(where, text)
            values_check.check(self, spaces, line_of)
        if second:
            for where, text in cstring_marks.check(self.texts, self.sources, self.platform):
                self.fault(where, text)

    def follow_messages(self):
        """The message calls of each source, its wrappers' and lambdas'
        included, and the places they take a number; then what flows into
        them (message_flow.py): the fields read, the results taken and
        the parameters stored into such a field, the last being message
        positions too (to a fixed point). A 0 stays a number where a call
        beyond the message library takes it (no line), as a result or a
        store does."""
        follower = Follower(self.sources, MESSAGE_POSITIONS, MESSAGE_ARRAY_POSITIONS).close()
        self.flow = Flow(self.sources, self.included, MESSAGE_FIELDS)
        while True:
            numbers, arrays = follower.names("number"), follower.names("array")
            self.message_calls = {p: list(follower.calls(p, numbers)) for p in self.sources}
            arguments = {path: [args[i] for _, args, _, indexes in found for i in indexes if i < len(args)]
                         for path, found in self.message_calls.items()}
            more = {name: indexes for name, indexes in self.flow.run(arguments).items()
                    if not indexes <= follower.positions["number"].get(name, set())}
            if not more:
                break
            for name, indexes in more.items():
                follower.positions["number"].setdefault(name, set()).update(indexes)
            follower.close()
        self.message_array_calls = {p: list(follower.calls(p, arrays, "array")) for p in self.sources}
        self.message_sites = {}
        for path, found in self.message_calls.items():
            src = self.sources[path]
            self.message_sites[path] = [
                (line_of(src, o), t.strip(), what) for name, args, _, indexes in found for i in indexes if i < len(args)
                for o, t, what in argument_sites(name, *args[i])
                if not (t.strip() == "0" and name not in CALLS["messages"])]
            self.message_sites[path] += [(line_of(src, o), text, what) for o, text, what in self.flow.sites(path)
                                         if text != "0" and not MEASURES.fullmatch(text)]

    def check_labels(self, space, rows, complete, message_rows):
        """Function-key entries and label calls take label names alone, and
        an entry's label names the action it delivers, in the code and in
        the menu data (label_data.py)."""
        for where, text in label_sites.check(self.sources, space.prefix, rows, complete, space.tsv,
                                              is_constant):
            self.fault(where, text)
        texts = label_sites.label_texts(os.path.join(self.root, "tools", "labels", "labels.tsv"))
        for where, text in label_sites.action_faults(self.sources, rows, texts):
            self.fault(where, text)
        data = label_data.records(self.root, self.sources, rows, message_rows, texts)
        for where, text in label_sites.judge(data):
            self.fault(where, text)


def main():
    share = None
    if len(sys.argv) == 4 and sys.argv[2] == "--share" and sys.argv[3] in ("1/2", "2/2"):
        share = int(sys.argv[3][0])
    elif len(sys.argv) != 2:
        sys.stderr.write(__doc__ + "\n")
        return 2
    checker = Checker(sys.argv[1])
    checker.run(share=share)
    for f in sorted(set(checker.faults)):
        print(f)
    print("regcheck: %d fault(s)" % len(set(checker.faults)))
    return 1 if checker.faults else 0


if __name__ == "__main__":
    sys.exit(main())
