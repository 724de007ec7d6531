"""The scale sweep's list of routines, taken from the code: every function of
firmware/ (the number library's own aside) that
- calls num_near_zero, num_close or num_tolerance, or a wrapper of them (a
  function whose body is one return through the rule or another wrapper:
  geo_num_near_zero, reg::is_zero, fina_is_zero and kin, found by what
  they call; a macro whose body names one; a variable a pointer to one is
  kept in), or takes one by pointer (a name without its call);
- calls Geometry's fixed zero (FIXED_ZERO: |x| < 1E-10 whatever the
  figure's size) or a wrapper of it;
- reads a named constant whose definition is a literal tolerance
  (kGeoZeroTolerance and kin);
- holds a `// fixed:` line;
- compares a number's exponent with a constant, or takes a library power
  with a literal negative exponent (the tolerance check's reading);
must have a row in TABLE naming the sweep's area that walks it at real
scales or why none does. The number library's own functions count by the
first reading only (its constants, exponents and fixed lines are its own
arithmetic), the rule's home (RULE_HOME) by none. A row whose function is none of these any more
is stale; a row naming an area the sweep does not have is refused, and the
sweep itself fails an area a row names that walked no road.

A routine is the outermost function holding the use, named by its
qualified name: the named namespaces and classes around its definition and
the scopes written before its name (reg::same, SolveNScan::step, a free
function by its name alone); a qualified name two files' routines share is
written "path:name" (path under firmware/). A wrapper is followed by its
qualified name too: a member wrapper is called through an object (x.same(),
p->same()) or bare inside its class's own functions, a namespace's through
its scope written or from inside it, so that a function of the same bare
name elsewhere is another function.

usage: scale_routines.py ROOT [--list]   (--list prints every routine, why it is one, and its row)
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "registry"))
from cscan import firmware_sources, strip_code  # noqa: E402
from wrappers import _pairs, definitions  # noqa: E402
import tolerance_check  # noqa: E402

RULE = {"num_near_zero", "num_close", "num_tolerance"}
OWNER = "firmware/number/"
RULE_HOME = "firmware/number/tolerance/"
# Geometry's fixed zero: the plane's own 1E-10, what shows as 0 (geo_number.h).
FIXED_ZERO = {"geo_num_is_zero", "geo_num_div"}
FIXED_HOME = "firmware/geometry/numerics/number/"
TABLE = "tests/sweep/scale_routines.tsv"
SOURCE_ENDINGS = (".cpp", ".h", ".c", ".hpp", ".inc")
# The scale sweep's areas (scale_sweep.AREAS), kept here so that the list
# is read without the probe.
AREAS = {"roots", "integrals", "systems", "matrices", "finance", "regressions", "regressions_y",
         "regression_copy", "geometry", "gsolv", "histograms"}

_ONE_RETURN = re.compile(r"^\s*\{\s*return\b[^;]*;\s*\}?\s*$", re.S)
_CONSTANT = re.compile(r"\b(k[A-Z]\w*)\s*(?:=|\{|\()")
_FIXED = re.compile(r"//\s*fixed:")
_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
_CALLED = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
# A macro with its body, continuation lines joined.
_MACRO = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)((?:\\\n|[^\n])*)", re.M)
# The name a file-scope declaration gives (a pointer or a table of them).
_HOLDER = re.compile(r"\(\s*\*\s*(?:const\s+)?([A-Za-z_]\w*)\s*\)|([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|\{)")


_WRITTEN_SCOPE = re.compile(r"(?:::\s*)?(?:[A-Za-z_]\w*\s*::\s*)*$")


class _Mention:
    """A name of a set mentioned in a source: `name`, `call` (its bracket
    follows), `access` (. or -> before it) and `qual` (the scopes written
    before it, "reg::")."""

    def __init__(self, at, parts):
        self.at, self.parts = at, parts

    def start(self):
        return self.at

    def group(self, part):
        return self.parts[part]


class _Mentions:
    """The mentions of a set of bare names: the names found first (one
    plain pattern), what stands around each read after."""

    def __init__(self, names):
        self.names = re.compile(r"\b(%s)\b" % "|".join(sorted(names, key=len, reverse=True)))

    def finditer(self, text, pos=0, endpos=None):
        for m in self.names.finditer(text, pos, len(text) if endpos is None else endpos):
            qual = _WRITTEN_SCOPE.search(text, max(0, m.start() - 80), m.start())
            at = qual.start()
            before = text[max(0, at - 2):at]
            access = "." if before[-1:] == "." else "->" if before == "->" else ""
            if not access and before[-1:] and (before[-1].isalnum() or before[-1] in "_.>:"):
                continue  # part of another name or expression
            call = re.match(r"\s*\(", text[m.end():m.end() + 40])
            yield _Mention(at, {"name": m.group(1), "qual": qual.group(0), "access": access,
                                "call": call and call.group(0)})

    def search(self, text):
        return next(iter(self.finditer(text)), None)


def _mention_pattern(names):
    """A name of NAMES (bare) called (`call` its bracket) or named without a
    call, with what is written before it: `access` (. or ->) or `qual` (the
    scopes, "reg::")."""
    return _Mentions(names)


def _bare(qualified):
    return qualified.split("::")[-1]


# A named namespace, class, struct or union and its body.
_SCOPE = re.compile(r"\b(namespace|class|struct|union)\s+((?:[A-Za-z_]\w*\s*::\s*)*[A-Za-z_]\w*)\s*(?:final\s*)?"
                    r"(?::[^;{}()]*)?\{")
_USING = re.compile(r"\busing\s+namespace\s+((?:[A-Za-z_]\w*\s*::\s*)*[A-Za-z_]\w*)\s*;")


class Source:
    """A source's definitions, each with its qualified name (the named
    namespaces and classes around it and the scopes written before its
    name: reg::same, SolveNScan::run_pass), and what a name written bare
    inside it may be qualified by."""

    def __init__(self, code):
        self.code = code
        self.defs = definitions(code, every=True)
        closes = {start: end for end, start in _pairs(code, "{", "}").items()}
        self.scopes = []
        for m in _SCOPE.finditer(code):
            opening = m.end() - 1
            self.scopes.append((opening, closes.get(opening, len(code)), m.group(1),
                                re.sub(r"\s+", "", m.group(2)).split("::")))
        self.usings = {p for u in _USING.findall(code) for p in re.sub(r"\s+", "", u).split("::")}

    def classes(self):
        return {names[-1] for _, _, kind, names in self.scopes if kind != "namespace"}

    def qualified(self, d):
        around = [p for start, end, _, names in self.scopes if start < d.start < end for p in names]
        return "::".join(around + [p for p in d.qualifier.split("::") if p] + [d.name])

    def context(self, at):
        """The scope names a bare name at offset AT may be qualified by."""
        out = set(self.usings)
        for start, end, _, names in self.scopes:
            if start < at < end:
                out.update(names)
        for d in self.defs:
            if d.start < at < d.end:
                out.update(p for p in d.qualifier.split("::") if p)
        return out

    def resolved(self, m, names, classes):
        """The qualified names of NAMES a mention match M names: a member
        access names a member, a written scope the functions of that scope,
        a bare name those whose scopes the place of the mention is in."""
        found = []
        written = [p for p in re.sub(r"\s+", "", m.group("qual")).split("::") if p]
        context = None
        for qualified in names:
            scope = qualified.split("::")[:-1]
            if _bare(qualified) != m.group("name"):
                continue
            if m.group("access"):
                ok = bool(scope) and scope[-1] in classes
            elif written:
                ok = scope[-len(written):] == written
            else:
                context = self.context(m.start()) if context is None else context
                ok = all(p in context for p in scope)
            if ok:
                found.append(qualified)
        return found


def _rule_of(path):
    """The names a routine of PATH is a routine by: the rule and Geometry's
    fixed zero, neither in its own home."""
    if path.startswith(RULE_HOME):
        return set()
    return set(RULE) | (set() if path.startswith(FIXED_HOME) else FIXED_ZERO)


def holders(text, names, defs):
    """The macros whose body names one of NAMES and the file-scope
    variables a pointer to one is kept in (`kZero = num_near_zero`, a table
    of them): calling or reading them calls the rule."""
    out = set()
    if not names:
        return out
    bare = {_bare(n) for n in names}
    pattern = _mention_pattern(bare)
    for m in _MACRO.finditer(text):
        if pattern.search(m.group(2)):
            out.add(m.group(1))
    for m in pattern.finditer(text):
        if m.group("call") or m.group("access") or any(d.start < m.start() < d.end for d in defs):
            continue
        start = max(text.rfind(";", 0, m.start()), text.rfind("}", 0, m.start()), text.rfind("\n#", 0, m.start()))
        held = _HOLDER.search(text, start + 1, m.start())
        name = held and (held.group(1) or held.group(2))
        if name and name not in bare:
            out.add(name)
    return out


def reach(raw):
    """{path: the path and every header it includes, directly or through others}."""
    direct = {path: _INCLUDE.findall(text) for path, text in raw.items()}
    out = {}
    for path in raw:
        seen, todo = {path}, [path]
        while todo:
            for head in direct.get(todo.pop(), ()):
                if head not in seen:
                    seen.add(head)
                    todo.append(head)
        out[path] = seen
    return out


def visible(raw, code, reached):
    """{path: {name: {header}}} of the declarations of the headers a source
    reaches (and its own, when a header)."""
    heads = {path: set(_CALLED.findall(text)) for path, text in code.items() if path.endswith((".h", ".hpp"))}
    out = {}
    for path in code:
        mine = out.setdefault(path, {})
        for head in reached[path]:
            for name in heads.get(head, ()):
                mine.setdefault(name, set()).add(head)
    return out


def _header_of(path):
    return os.path.splitext(path)[0] + ".h"


def wrappers(raw, code, reached, sources, classes):
    """{path: the qualified names of the rule and of the wrappers of it that
    path sees}, to a fixed point: a wrapper's body is one return through the
    rule or another wrapper; another source sees it through a header it
    includes. SOURCES: {path: Source}; CLASSES: the tree's class names."""
    seen = visible(raw, code, reached)
    declaring = {}
    for path, text in code.items():
        if path.endswith((".h", ".hpp")):
            for name in set(_CALLED.findall(text)):
                declaring.setdefault(name, set()).add(path)
    defined, names = {}, {path: _rule_of(path) for path in code}
    while True:
        grown = False
        for path, text in code.items():
            if not names[path]:
                continue
            src = sources[path]
            pattern = _mention_pattern({_bare(n) for n in names[path]})
            for d in src.defs:
                qualified = src.qualified(d)
                if qualified in names[path] or not _ONE_RETURN.match(text[d.start:d.end]):
                    continue
                if any(m.group("call") and src.resolved(m, names[path], classes)
                       for m in pattern.finditer(text, d.start, d.end)):
                    names[path].add(qualified)
                    if not d.local:
                        defined[qualified] = path
                    grown = True
            for name in holders(text, names[path], src.defs) - names[path]:
                names[path].add(name)
                if path.endswith((".h", ".hpp")):
                    defined[name] = path
                grown = True
        for name in defined:
            bare = _bare(name)
            for path in code:
                home, through = defined[name], seen[path].get(bare, set())
                # A name two headers declare is seen through the wrapper's own header only.
                if name not in names[path] and names[path] and through and (
                        len(declaring.get(bare, ())) == 1 or through & {home, _header_of(home)}):
                    names[path].add(name)
                    grown = True
        if not grown:
            return names


def tolerance_constants(raw):
    """{name: the sources defining it} of the constants whose definition
    line holds a literal tolerance."""
    names = {}
    for path, text in raw.items():
        lines = text.split("\n")
        for line, _, _ in tolerance_check.literals(text):
            m = _CONSTANT.search(tolerance_check.blank_comments(lines[line - 1]))
            if m:
                names.setdefault(m.group(1), set()).add(path)
    return names


def routines(raw):
    """{(path, qualified function): sorted {why}} of every toleranced routine."""
    code = {path: strip_code(text) for path, text in raw.items()}
    sources = {path: Source(text) for path, text in code.items()}
    classes = set().union(*(src.classes() for src in sources.values()))
    reached = reach(raw)
    calls_of = wrappers(raw, code, reached, sources, classes)
    outside = {p: t for p, t in raw.items() if not p.startswith(OWNER)}
    constants = tolerance_constants(outside)
    others = tolerance_check.exponentials(raw)
    keep = tolerance_check.kept(outside, others)
    found, bodies, called = {}, {}, set()
    for path, text in code.items():
        calls = calls_of[path]
        if not calls:
            continue
        src = sources[path]
        hits = [(m.start(), ("calls " if m.group("call") else "takes ") + name)
                for m in _mention_pattern({_bare(n) for n in calls}).finditer(text)
                for name in src.resolved(m, calls, classes)]
        # The number library's constants, exponents and fixed lines are its
        # own arithmetic.
        mine = [name for name, homes in constants.items() if homes & reached[path]]
        if mine and not path.startswith(OWNER):  # a constant of the same name elsewhere is another constant
            hits += [(m.start(), "reads " + m.group(1)) for m in re.finditer(r"\b(%s)\b" % "|".join(mine), text)]
        if not path.startswith(OWNER):
            hits += [(m.start(), "holds a fixed line") for m in _FIXED.finditer(raw[path])]
            hits += [(at, "compares " + spelling) for at, spelling in
                     tolerance_check.disguised_at(tolerance_check.blank_comments(raw[path]), others, keep=keep,
                                                  path=path)]
        for at, why in hits:
            holding = [d for d in src.defs if d.start < at < d.end]
            if not holding:
                continue  # a declaration, a constant's own definition
            outer = src.qualified(min(holding, key=lambda d: d.start))
            if outer in calls and why.startswith(("calls", "takes")):
                bodies.setdefault((path, outer), set()).add(why)
                continue
            if why.startswith(("calls", "takes")) and why[6:] not in RULE:
                called.add(why[6:])
            found.setdefault((path, outer), set()).add(why)
    # A wrapper's body is its callers' road; a wrapper nobody calls is a routine.
    for (path, name), whys in bodies.items():
        if name not in called:
            found.setdefault((path, name), set()).update(whys)
    return found


def keys_of(found):
    """{row key: (path, function, whys)}: the function by its qualified
    name, "path:function" where two files share it."""
    files = {}
    for path, name in found:
        files.setdefault(name, set()).add(path)
    return {(name if len(files[name]) == 1 else "%s:%s" % (os.path.relpath(path, "firmware"), name)):
            (path, name, sorted(whys)) for (path, name), whys in found.items()}


def read_rows(text):
    """[(line, routine, area, why)] of the table (tab-separated, # comments)."""
    rows = []
    for n, line in enumerate(text.split("\n"), 1):
        if line.strip() and not line.startswith("#"):
            parts = (line.split("\t") + ["", ""])[:3]
            rows.append((n, parts[0].strip(), parts[1].strip(), parts[2].strip()))
    return rows


def check(raw, rows):
    """The faults: a routine without a row, a row without an area or a
    reason, an unknown area, a row given twice, a stale row."""
    keys = keys_of(routines(raw))
    faults, seen = [], set()
    for n, routine, area, why in rows:
        where = "%s:%d" % (TABLE, n)
        if routine in seen:
            faults.append("scale sweep: %s: routine %s has two rows" % (where, routine))
        seen.add(routine)
        if not area and not why:
            faults.append("scale sweep: %s: routine %s has neither an area nor a reason" % (where, routine))
        if area and area not in AREAS:
            faults.append("scale sweep: %s: routine %s names area %s the sweep does not have" % (where, routine, area))
        if routine not in keys:
            faults.append("scale sweep: %s: row %s names no toleranced routine (stale)" % (where, routine))
    for key, (path, _, whys) in sorted(keys.items()):
        if key not in seen:
            faults.append("scale sweep: %s: %s (%s) has neither a road nor a reason in %s"
                          % (path, key, "; ".join(whys), TABLE))
    return faults, keys


def table_rows(root):
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        return read_rows(f.read())


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    rows = table_rows(root)
    faults, keys = check(firmware_sources(root, SOURCE_ENDINGS), rows)
    if "--list" in argv:
        table = {routine: area or "not walked: " + why for _, routine, area, why in rows}
        for key, (path, _, whys) in sorted(keys.items()):
            print("%s\t%s\t%s\t%s" % (key, path, "; ".join(whys), table.get(key, "-")))
    for fault in faults:
        print(fault)
    print("scale sweep routines: %d routines, %d rows, %d faults" % (len(keys), len(rows), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
