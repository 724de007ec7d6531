"""The SETUP record's bytes go by name (tools/registry/setup_bytes.tsv).
Refuses a bare number or a local constant that indexes g_setup_record:
inside its brackets, added to its address, in the brackets of a pointer
set to it, or passed to a function (or a class's constructor) whose
parameter reaches such an index, through any wrapper; and a `kSetup`
constant that numbers a byte (one that counts or sizes is no byte).
Loops over every byte index by a variable, which passes."""
import re

import cpp_literal
from cscan import split_args
from wrappers import Follower

RECORD = "g_setup_record"
# A pointer set to the record: its subscripts index the record too.
ALIAS = re.compile(r"\b(?:const\s+)?uint8_t\s*\*\s*(?:const\s+)?([A-Za-z_]\w*)\s*=\s*%s\s*;" % RECORD)
# A constructor's definition: its class, parameters, member initializers.
CONSTRUCTOR = re.compile(r"\b([A-Z]\w*)\s*\(([^()]*)\)\s*(?:noexcept\s*)?(:[^;{]*)?\{")
CAST = re.compile(r"^\s*(?:static_cast\s*<[^<>]*>|\(\s*(?:const\s+)?[A-Za-z_]\w*\s*\))\s*")
# A constant's definition, its number decimal or hexadecimal.
DEFINE = re.compile(r"(?:#define\s+|\b)([A-Za-z_]\w*)(?:\s*=\s*|\s+)(0[xX][0-9A-Fa-f]+|\d+)\b(?!\s*[.\w])")
# The identifier a value starts with, unless the value declares a parameter
# (`uint32_t at`, `const Guard&`: a definition the call finder took for a call).
BASE = re.compile(r"([A-Za-z_]\w*)(?!\w|\s*(?:[A-Za-z_]|[&*]\s*(?:[A-Za-z_]\w*)?\s*$))")
# `kSetup` constants that count or size something, not a byte.
MEASURE = re.compile(r"kSetup\w*(Count|Size)")


def closing(src, start):
    """The offset after the bracket group that opens at `start`."""
    got = split_args(src, start)
    return got[1] if got else len(src)


def record_indexes(src):
    """(offset, expression, what) of every index into the record in `src`."""
    if RECORD not in src:
        return
    for m in re.finditer(r"\b%s\s*\[" % RECORD, src):
        if re.search(r"\buint8_t\s*$", src[max(0, m.start() - 40):m.start()]):
            continue  # the record's own declaration
        got = split_args(src, m.end() - 1)
        if got:
            yield got[0][0][0], got[0][0][1], "%s index" % RECORD
    for m in re.finditer(r"\b%s\s*\+" % RECORD, src):
        end = m.end()
        depth = 0
        while end < len(src) and (depth or src[end] not in ",;)"):
            depth += src[end] in "([{"
            depth -= src[end] in ")]}"
            end += 1
        yield m.end(), src[m.end():end], "%s offset" % RECORD
    for m in ALIAS.finditer(src):
        block, depth = m.end(), 0
        while block < len(src) and depth >= 0:  # to the end of the block that declares the pointer
            depth += src[block] == "{"
            depth -= src[block] == "}"
            block += 1
        for s in re.finditer(r"\b%s\s*\[" % m.group(1), src[m.end():block]):
            got = split_args(src, m.end() + s.end() - 1)
            if got:
                yield got[0][0][0], got[0][0][1], "%s index (%s)" % (m.group(1), RECORD)


def branches(expression):
    """The values an index expression may take: each branch of a ?: choice,
    casts taken off, an added offset kept with its base."""
    pieces, depth, begin = [], 0, 0
    for i, c in enumerate(expression):
        depth += c in "([{"
        depth -= c in ")]}"
        if depth == 0 and c in "?:" and "::" not in expression[max(0, i - 1):i + 2]:
            pieces.append(expression[begin:i])
            begin = i + 1
    pieces.append(expression[begin:])
    for piece in pieces[1:] if len(pieces) > 1 else pieces:
        while True:
            bare = CAST.sub("", piece, count=1)
            if bare == piece:
                break
            piece = bare.strip()
            if piece.startswith("(") and closing(piece, 0) == len(piece):
                piece = piece[1:-1]
        yield piece.strip()


def parameters(text):
    """The parameter names of a parameter list, in order."""
    names = []
    for p in text.split(","):
        p = p.split("=")[0].strip()
        m = re.search(r"([A-Za-z_]\w*)\s*(\[[^\]]*\])?$", p)
        names.append(m.group(1) if m and " " in p.replace("*", " ").replace("&", " ").strip() else None)
    return names


def constructor_positions(sources):
    """{class: argument indexes} of the constructors in `sources` one of
    whose parameters indexes the record (in the body or an initializer,
    which the wrappers' definitions do not reach)."""
    found = {}
    for src in sources.values():
        sites = [(o, e) for o, e, _ in record_indexes(src)]
        if not sites:
            continue
        bases = [(o, base.group(0)) for o, e in sites for v in branches(e) for base in [re.match(r"[A-Za-z_]\w*", v)]
                 if base]
        for m in CONSTRUCTOR.finditer(src):
            names = parameters(m.group(2))
            reached = [(o, b) for o, b in bases if b in names and o > m.start()]
            if not reached:
                continue
            end = closing(src, m.end() - 1)
            for offset, base in reached:
                if offset < end:
                    found.setdefault(m.group(1), set()).add(names.index(base))
    return {name: tuple(sorted(i)) for name, i in found.items()}


def wrapper_calls(sources):
    """{path: [(name, args, line, indexes)]} of the calls in each source
    that hand a byte number to an index of the record, through any chain
    of functions or lambdas (each name as its own source resolves it), and
    the constructors whose parameter indexes the record."""
    classes = constructor_positions(sources)
    # Only the sources that index the record or name a function that hands a
    # byte on can add to the chain: grown until no other source names one.
    near = {path for path, src in sources.items() if RECORD in src}
    while True:
        follower = Follower({path: sources[path] for path in near}, classes)
        for path in near:
            for offset, expression, _ in record_indexes(sources[path]):
                for value in branches(expression):
                    base = re.match(r"[A-Za-z_]\w*", value)
                    if base:  # the parameter of the definition around the index, if it is one
                        follower._take(path, offset, base.group(0), "number")
        follower.close()
        names = follower.names()
        named = re.compile(r"\b(?:%s)\s*[({]" % "|".join(sorted(names))) if names else None
        more = {path for path, src in sources.items() if path not in near and named and named.search(src)}
        if not more:
            break
        near |= more
    found = {path: list(follower.calls(path, names)) if path in near else [] for path in sources}
    for path, src in sources.items():
        found[path] += [(n, args, line, classes[n]) for n, args, line in constructions(src, classes)]
    return found


def constructions(src, positions):
    """(class, [(offset, argument)], line) of the objects `src` builds of
    the classes among `positions` (`Guard keep(SETUP_X, 0);`)."""
    if not positions:
        return
    for m in re.finditer(r"\b(%s)\s+[A-Za-z_]\w*\s*([({])" % "|".join(positions), src):
        got = split_args(src, m.end() - 1)
        if got:
            yield m.group(1), got[0], src.count("\n", 0, m.start()) + 1


def check(sources, rows, space_tsv, is_constant, handed=None):
    """(path:line, fault) of the SETUP byte faults of `sources` ({path:
    code-stripped text}) against `rows`; is_constant(src, offset) tells a
    constant's definition from a variable's."""
    numbered = {n: r for r in rows if not r.reserved for n in range(r.first, r.last + 1)}
    handed = handed or wrapper_calls(sources)
    sites = []  # (where, what, value) of every value an index or a byte argument takes
    for path, src in sources.items():
        for offset, expression, what in record_indexes(src):
            sites += [("%s:%d" % (path, src.count("\n", 0, offset) + 1), what, v) for v in branches(expression)]
        for name, args, line, indexes in handed[path]:
            sites += [("%s:%d" % (path, line), "%s argument" % name, v)
                      for i in indexes if i < len(args) for v in branches(args[i][1])]
    # The constants those values name, and every kSetup one.
    wanted = {m.group(1) for _, _, v in sites for m in [BASE.match(v)] if m}
    constants = {}
    for path, src in sources.items():
        for m in DEFINE.finditer(src):
            name = m.group(1)
            if (name in wanted or name.startswith("kSetup")) and is_constant(src, m.start()):
                value = cpp_literal.read(m.group(2))
                if value is None:
                    continue
                constants[name] = value
                if name.startswith("kSetup") and not MEASURE.fullmatch(name):
                    yield "%s:%d" % (path, src.count("\n", 0, m.start()) + 1), "local constant %s = %d; %s" % (
                        name, constants[name], "SETUP bytes take their names from %s" % space_tsv)
    for where, what, value in sites:
        if cpp_literal.SPELLED.match(value):
            n = cpp_literal.read(value)
            if n is None:
                yield where, "%s %s is no number the check can read" % (what, value)
                continue
            r = numbered.get(n)
            named = r and (r.name if r.first == n else "%s + %d" % (r.name, n - r.first))
            yield where, "%s %s %s" % (what, value, "is %s" % named if named else "has no name in %s" % space_tsv)
            continue
        base = BASE.match(value)
        if base and base.group(1) in constants:
            yield where, "%s %s is a local constant (= %d); the registry names SETUP bytes" % (
                what, base.group(1), constants[base.group(1)])
