"""The move sweep's list of roads, taken from the code: every function of
firmware/ that calls a store or a loader of the clipboard, of the function
memories or of the graph memories, or the function list's copy, must have a
row in the sweep's caller table (tests/sweep/move_callers.cpp) naming the
road that walks it or why none does. A row whose function calls none any
more is stale. The sweep program itself fails a row whose road never ran.

The stores and loaders: everything the clipboard's two headers declare, any
function a firmware header declares by the stores' names (var_clip_*,
var_fmem_*, var_gmem_*, *paste_clip*), and COPY_STORES. A use inside one of
them is theirs, not a caller's; the probe's calls (tools/) are the tests'
own hands and no user's road. Code reaches the clipboard's item by its
name too (the storage layer importing, converting, grouping and deleting
items; any other file writing it): every function of firmware/ outside the
clipboard's own file that names the item ("CLIP", or literals joined into
it: "CL" "IP"), builds it piece by piece from literals one after the other
(strcpy(n, "CL"); strcat(n, "IP"), string addition, characters), or reads
a constant defined as that name (`constexpr char kClipItem[] = "CLIP"`, a
macro, joined literals too), is a caller as well; a table that holds the
name among others is one by its path.

A caller is the outermost function whose body uses the name (a lambda's
use is its function's); a name two files' callers share is written
"path:function" (path under firmware/), a use outside any function by its
path.

usage: move_callers.py ROOT [--list]   (--list prints every caller and its row)
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "registry"))
from cscan import firmware_sources, strip_code  # noqa: E402
from wrappers import definitions  # noqa: E402

# Headers every declaration of which is a store or a loader.
STORE_HEADERS = ["firmware/storage/stored_items/clipboard.h", "firmware/expr/clipboard/clip_load.h"]
# Their kin anywhere in firmware/, by name.
KIN_NAMES = re.compile(r"var_(?:clip|fmem|gmem)_\w+|\w*paste_clip\w*")
# Stores that copy a calculator text by another name.
COPY_STORES = {"sgraph_regression_to_function"}
TABLE = "tests/sweep/move_callers.cpp"
# The clipboard's item by its name (its own file aside: the stores above),
# and a constant whose definition is that name alone.
CLIP_NAME = "CLIP"
# A string or character literal as written (comments read apart), its
# contents group 1 or 2.
_LITERAL = re.compile(r"""//[^\n]*|/\*.*?\*/|(?:\b(?:u8|[uUL]))?"((?:\\.|[^"\\\n])*)"|"""
                      r"""(?<![\w])'((?:\\.|[^'\\\n])*)'""", re.S)
CLIP_CONSTANT = re.compile(r'(?:#[ \t]*define[ \t]+([A-Za-z_]\w*)[ \t]+|\b([A-Za-z_]\w*)\s*(?:\[\s*\d*\s*\]\s*)?'
                           r'(?:=\s*\{?|\{)\s*)$')
CLIP_FILE = "firmware/storage/stored_items/clipboard.cpp"
SOURCE_ENDINGS = (".cpp", ".h", ".c", ".hpp", ".inc")

_DECLARED_FUNCTION = re.compile(r"\b([A-Za-z_]\w*)\s*\([^;{}]*\)\s*(?:const\s*)?;")
_DECLARED_VARIABLE = re.compile(r"\bextern\b[^;(]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*;")
# A row: {"caller", "road", "why"}, each part one or more string literals.
_LITERALS = r'((?:"(?:\\.|[^"\\])*"\s*)+)'
_ROW = re.compile(r"\{\s*" + _LITERALS + r",\s*" + _LITERALS + r",\s*" + _LITERALS + r"\}")


def declared(text):
    """The functions and extern variables a header (comments blanked) declares."""
    return set(_DECLARED_FUNCTION.findall(text)) | set(_DECLARED_VARIABLE.findall(text))


def read_sources(root):
    """{path under root: text with comments and literals blanked} of firmware/."""
    return {path: strip_code(text) for path, text in firmware_sources(root, SOURCE_ENDINGS).items()}


def stores(sources):
    """The names of the stores and loaders."""
    names = set(COPY_STORES)
    for header in STORE_HEADERS:
        names |= declared(sources.get(header, ""))
    for path, text in sources.items():
        if path.endswith((".h", ".hpp")):
            names |= {n for n in declared(text) if KIN_NAMES.fullmatch(n)}
    return names


def _is_declaration(text, start, end):
    """Whether the name at text[start:end], outside every body, is declared
    or defined there (a type before it) rather than used."""
    after = text[end:end + 40].lstrip()
    before = text[max(0, start - 80):start]
    return bool(re.search(r"(?:\b[\w:>]+|[*&])\s*$", before)) and after[:1] in "([;=" and \
        not re.search(r"\b(?:return|case|else|do|throw)\s*$", before)


def uses(sources, names):
    """{(path, caller or None): sorted [(line, name)]} of every use of the
    names outside their own bodies."""
    pattern = re.compile(r"\b(%s)\b" % "|".join(sorted(names, key=len, reverse=True)))
    found = {}
    for path, text in sources.items():
        if not path.startswith("firmware/"):
            continue  # the probe's and the tests' own hands
        hits = list(pattern.finditer(text))
        if not hits:
            continue
        defs = definitions(text, every=True)
        for m in hits:
            holding = [d for d in defs if d.start < m.start() < d.end]
            if any(d.name in names for d in holding):
                continue  # a store's own body
            if not holding and _is_declaration(text, m.start(), m.end()):
                continue
            outer = min(holding, key=lambda d: d.start).name if holding else None
            found.setdefault((path, outer), []).append((text.count("\n", 0, m.start()) + 1, m.group(1)))
    return found


def item_names(text, code):
    """Offsets of the places TEXT writes the clipboard's item name (CODE:
    the same blanked): a literal of the name, literals joined into it ("CL"
    "IP") and, inside a function, literals one after the other that build
    it piece by piece (strcpy(n, "CL"); strcat(n, "IP"), "CL" + std::string
    ("IP"), {'C', 'L', 'I', 'P'})."""
    literals = [(m.start(), m.end(), m.group(1) if m.group(1) is not None else m.group(2))
                for m in _LITERAL.finditer(text) if m.group(1) is not None or m.group(2) is not None]
    if not literals or not any(c in "".join(t for _, _, t in literals) for c in CLIP_NAME[:1]):
        return []
    defs = definitions(code, every=True)

    def holder(at):
        holding = [d for d in defs if d.start < at < d.end]
        return min(holding, key=lambda d: d.start).start if holding else None

    found = []
    for i, (start, _, _) in enumerate(literals):
        scope, joined, j = holder(start), "", i
        while j < len(literals) and len(joined) < len(CLIP_NAME):
            if j > i and (holder(literals[j][0]) != scope or
                          (scope is None and code[literals[j - 1][1]:literals[j][0]].replace("\\", "").strip())):
                break  # outside a function only literals written side by side join
            joined += literals[j][2]
            j += 1
        if joined == CLIP_NAME and CLIP_NAME.startswith(literals[i][2]):
            found.append(start)
    return found


def item_writers(sources, raw):
    """{(path, caller or None): [(line, what)]} of the functions of
    firmware/ that name the clipboard's item or read a constant defined as
    it: RAW is the text as written, SOURCES the same blanked (a name in a
    comment is no use)."""
    found, constants = {}, {}
    for path, text in raw.items():
        if not path.startswith("firmware/") or path == CLIP_FILE:
            continue
        code = sources.get(path, "")
        hits = item_names(text, code)
        if not hits:
            continue
        defs = definitions(code, every=True)
        for at in hits:
            holding = [d for d in defs if d.start < at < d.end]
            line = text.count("\n", 0, at) + 1
            named = None if holding else CLIP_CONSTANT.search(code, code.rfind("\n", 0, at) + 1, at)
            if named:
                constants[named.group(1) or named.group(2)] = path
                continue
            outer = min(holding, key=lambda d: d.start).name if holding else None
            found.setdefault((path, outer), []).append((line, "the clipboard's item"))
    if constants:
        pattern = re.compile(r"\b(%s)\b" % "|".join(sorted(constants)))
        for path, code in sources.items():
            if not path.startswith("firmware/") or path == CLIP_FILE or not pattern.search(code):
                continue
            defs = definitions(code, every=True)
            for m in pattern.finditer(code):
                holding = [d for d in defs if d.start < m.start() < d.end]
                if holding:
                    outer = min(holding, key=lambda d: d.start).name
                    found.setdefault((path, outer), []).append((code.count("\n", 0, m.start()) + 1,
                                                                "the clipboard's item as %s" % m.group(1)))
    return found


def caller_keys(found):
    """{row key: (path, caller, uses)}: a caller by its name, by
    "path:function" where two files' callers share it, by its path where
    the use stands outside any function."""
    files = {}
    for path, caller in found:
        files.setdefault(caller, set()).add(path)
    keys = {}
    for (path, caller), hits in found.items():
        under = os.path.relpath(path, "firmware")
        key = under if caller is None else caller if len(files[caller]) == 1 else "%s:%s" % (under, caller)
        keys[key] = (path, caller, sorted(set(hits)))
    return keys


def _literal(text):
    return "".join(re.findall(r'"((?:\\.|[^"\\])*)"', text))


def strip_comments(text):
    """The text without its // and /* */ comments, literals kept."""
    return re.sub(r'//[^\n]*|/\*.*?\*/|("(?:\\.|[^"\\\n])*")', lambda m: m.group(1) or "", text, flags=re.S)


def read_rows(text):
    """[(caller, road, why)] of the table's rows."""
    return [(_literal(a), _literal(b), _literal(c)) for a, b, c in _ROW.findall(text)]


def check(sources, rows, raw=None):
    """The faults: a caller without a row, a row without a road or a
    reason, a row given twice, a row whose caller calls nothing any more
    (RAW: the sources as written, for the storage layer's callers)."""
    found = uses(sources, stores(sources))
    for key, hits in item_writers(sources, raw or {}).items():
        found.setdefault(key, []).extend(hits)
    keys = caller_keys(found)
    faults, seen = [], set()
    for caller, road, why in rows:
        if caller in seen:
            faults.append("move sweep: caller %s has two rows" % caller)
        seen.add(caller)
        if not road and not why:
            faults.append("move sweep: caller %s has a row with neither a road nor a reason" % caller)
        if caller not in keys:
            faults.append("move sweep: row %s names no caller of a store or loader (stale)" % caller)
    for key, (path, _, hits) in sorted(keys.items()):
        if key not in seen:
            line, name = hits[0]
            faults.append("move sweep: %s:%d: %s calls %s with neither a road nor a reason in %s"
                          % (path, line, key, name, TABLE))
    return faults, keys


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        rows = read_rows(strip_comments(f.read()))
    raw = firmware_sources(root, SOURCE_ENDINGS)
    faults, keys = check({path: strip_code(text) for path, text in raw.items()}, rows, raw)
    if "--list" in argv:
        table = {caller: road or "not walked: " + why for caller, road, why in rows}
        for key, (path, _, hits) in sorted(keys.items()):
            print("%s (%s: %s): %s" % (key, path, ", ".join(sorted({n for _, n in hits})), table.get(key, "-")))
    for fault in faults:
        print(fault)
    print("move sweep callers: %d callers, %d rows, %d faults" % (len(keys), len(rows), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
