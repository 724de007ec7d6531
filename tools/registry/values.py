"""The numbers an expression of the sources stands for, followed as far as
the code spells them out: one follower for the three spaces whose numbers
the code passes around (messages, error codes, SETUP bytes).

From a place that takes a number (a call's argument, an index into the
SETUP record) it follows, to the numbers written somewhere:

- a literal in any spelling (cpp_literal: hex, octal, separators...);
- each branch of a ?: choice, through casts and parentheses;
- `NAME + k` and `NAME - k`: the name's number and the offset, judged as
  the number they make;
- a constant (`#define`, `const`/`constexpr`, an enumerator) to what it
  is defined as, a local variable to what its function assigns it;
- a parameter to its default value, and, inside a function followed from
  a call, to that call's argument;
- a call of a function or a named lambda to what it returns;
- a field of an aggregate (`l.text` after `l = {3, 2407}`) and of a
  record a call builds (`make_line(3, 2407).text`) to the element that
  sets it.

Out of its reach, as of the checks': record aliases, template arguments,
function pointers, addresses handed to helpers, the preprocessor's
obscure spellings. The checks judge what it finds (`Leaf`)."""
import re
from collections import namedtuple

import cpp_literal
from cscan import calls, split_args
from message_flow import DECLARATION, NOT_TYPES, expression_at, struct_fields, top_level
from wrappers import branches, definitions_by_name, returned

# What the follower reached: `text` as the source spells it, `value` the
# number it makes (None for a name alone), `name` the registry-like name of
# `NAME ± k` (else None), `steps` how it got there, `constant` the local
# constant it went through (else None).
Leaf = namedtuple("Leaf", "text value name steps constant where")

IDENT = re.compile(r"[A-Za-z_]\w*")
OFFSET = re.compile(r"([A-Za-z_]\w*)\s*([-+])\s*(\(*\s*\d[\w']*\s*\)*)|(\(*\s*\d[\w']*\s*\)*)\s*\+\s*([A-Za-z_]\w*)")
CALL = re.compile(r"([A-Za-z_]\w*)\s*\(")
FIELD = re.compile(r"(.*\S)\s*(?:\.|->)\s*([A-Za-z_]\w*)", re.S)
# A constant's definition: `#define NAME value`, `const(expr) T NAME = value`.
MACRO = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)[ \t]+([^\n]+)", re.M)
CONSTANT = re.compile(r"\b(?:constexpr|const)\b[^;{}()=]*?\b([A-Za-z_]\w*)\s*(?:=\s*|\{)")
ENUM = re.compile(r"\benum\b[^;{}()]*\{([^{}]*)\}")
# Constants that count or measure, not number.
MEASURES = re.compile(r"\w*(Count|Bytes|Units|Max|Last|Lines|Size)")
# How deep the follower goes: far enough for a wrapper of a builder of a
# constant, never round a cycle.
DEPTH = 8


class Values:
    """The sources ({path: text through cscan.strip_code}) read once for
    every expression followed."""

    def __init__(self, sources):
        self.sources = sources
        self.defs, self.shared = definitions_by_name(sources)
        self.constants = {}  # name: [(path, offset, value text)]
        self.enumerators = set()  # (path, offset) of the enumerators' values
        self.structs = {}  # name: [field names in order]
        for path, src in sources.items():
            bodies = [(d.start, d.end) for d in self.defs[path]]
            for name, at, value in _constants(src):
                if not any(a < at < b for a, b in bodies):  # a function's own are its locals
                    self.constants.setdefault(name, []).append((path, at, value))
            self.enumerators.update((path, at) for _, at, _ in _enumerators(src))
            for name, fields in struct_fields(src).items():
                self.structs.setdefault(name, [f for _, _, f, _ in fields])

    def leaves(self, path, offset, text):
        """The Leafs of the expression `text` at `offset` of `path`."""
        seen = set()
        return list(self._follow(path, offset, text, {}, (), None, seen))

    def _follow(self, path, offset, text, context, steps, constant, seen):
        if len(steps) > DEPTH or (path, offset, text) in seen:
            return
        seen.add((path, offset, text))
        for branch in branches(text):
            at = offset + max(text.find(branch), 0)
            yield from self._branch(path, at, branch, context, steps, constant, seen)

    def _branch(self, path, offset, text, context, steps, constant, seen):
        offset += len(text) - len(text.lstrip())
        text = text.strip()
        if cpp_literal.SPELLED.match(text):
            yield Leaf(text, cpp_literal.read(text), None, steps, constant, (path, offset))
            return
        shifted = OFFSET.fullmatch(text)
        if shifted:
            name = shifted.group(1) or shifted.group(5)
            k = cpp_literal.read(shifted.group(3) or shifted.group(4))
            sign = -1 if shifted.group(2) == "-" else 1
            if k is not None:
                for leaf in self._follow(path, offset, name, context, steps, constant, seen.copy()):
                    if leaf.value is not None:
                        yield leaf._replace(text=text, value=leaf.value + sign * k)
                    elif leaf.name is None and IDENT.fullmatch(leaf.text):
                        yield leaf._replace(text=text, name=(leaf.text, sign * k))
            return
        if IDENT.fullmatch(text):
            yield from self._name(path, offset, text, context, steps, constant, seen)
            return
        field = FIELD.fullmatch(text)
        if field and IDENT.fullmatch(field.group(2)):
            yield from self._field(path, offset, field.group(1).strip(), field.group(2), context, steps, constant, seen)
            return
        call = _whole_call(text, offset)
        if call and not _through_result(steps):
            for p, d, args in self._called(path, *call):
                for at, value in returned(self.sources[p], d):
                    yield from self._follow(p, at, value, args, steps + ("%s's result" % d.name,), constant, seen)

    def _name(self, path, offset, ident, context, steps, constant, seen):
        """A parameter, a local, a constant; else the name itself (a
        registry name or one the follower cannot read on)."""
        d = self._around(path, offset, ident)
        if d is not None:
            index = d.params.index(ident)
            if ident in context:
                p, at, value = context[ident]
                yield from self._follow(p, at, value, {}, steps + ("%s's argument %s" % (d.name, ident),), constant,
                                        seen)
            elif d.defaults[index]:
                at, value = d.defaults[index]
                yield from self._follow(path, at, value, {}, steps + ("%s's default" % ident,), constant, seen)
            return
        local = self._locals(path, offset, ident) if not _through_result(steps) else []
        if local:
            for at, value in local:
                yield from self._follow(path, at, value, context, steps + (ident,), constant, seen)
            return
        defined = self._constant(path, ident)
        if defined and defined[:2] in self.enumerators or MEASURES.fullmatch(ident):
            defined = None  # an enumerator names a value of its own type; a count or size measures
        if defined:
            p, at, value = defined
            yield from self._follow(p, at, value, {}, steps, constant or ident, seen)
            return
        yield Leaf(ident, None, None, steps, constant, (path, offset))

    def _field(self, path, offset, holder, field, context, steps, constant, seen):
        """`holder.field`: the element that sets the field where the holder
        is made of braces (a local aggregate, a builder's result)."""
        made = []  # (path, offset, braced text, context, struct or None)
        d = self._around(path, offset, holder) if IDENT.fullmatch(holder) else None
        if d is not None:  # a parameter: what the call passes, or what every caller does
            index = d.params.index(holder)
            passed = [context[holder]] if holder in context else list(self._callers(path, d, index))
            for p, at, value in passed:
                yield from self._field(p, at, value.strip(), field, {}, steps + ("%s's caller" % d.name,), constant,
                                       seen)
            return
        call = _whole_call(holder, offset)
        if IDENT.fullmatch(holder):
            d = self._around(path, offset)
            for at, value in self._locals(path, offset, holder, braces=True):
                made.append((path, at, value, context, self._declared(path, d, offset, holder)))
        elif call and not _through_result(steps):
            for p, d, args in self._called(path, *call):
                made += [(p, at, value, args, d.returns) for at, value in returned(self.sources[p], d)]
            steps = steps + ("%s's result" % call[0],)
        for p, at, value, args, struct in made:
            braced = re.match(r"\s*(?:([A-Za-z_]\w*)\s*)?[{(]", value)
            if not braced:
                continue
            kind = braced.group(1) or struct
            fields = self.structs.get(kind, [])
            if field not in fields:
                continue
            inner = split_args(value, braced.end() - 1)
            elements = list(top_level(value[braced.end():inner[1] - 1], ",")) if inner else []
            index = fields.index(field)
            if index < len(elements):
                o, element = elements[index]
                yield from self._follow(p, at + braced.end() + o, element, args, steps + ("field %s" % field,),
                                        constant, seen)

    def _called(self, path, name, args):
        """(path, definition, {parameter: (path, offset, argument)}) of
        what a call of `name` with `args` in `path` runs."""
        own = [(path, d) for d in self.defs[path] if d.local and d.name == name]
        # A name many sources define (a member name like `get`) tells nothing
        # of which one runs: only the first few are read.
        for p, d in own or self.shared.get(name, [])[:4]:
            bound = {param: (path, at, text) for param, (at, text) in zip(d.params, args) if param}
            yield p, d, bound

    def _callers(self, path, d, index):
        """(path, offset, argument) of the argument `index` of every call of
        the definition `d` (in its own source for a local one)."""
        for p in [path] if d.local else [q for q, src in self.sources.items() if d.name in src]:
            for _, args, _ in calls(self.sources[p], {d.name}):
                if index < len(args):
                    yield (p,) + args[index]

    def _around(self, path, offset, param=None):
        """The innermost definition whose body holds `offset` (that has the
        parameter `param`, when given), or None."""
        around = [d for d in self.defs[path] if d.start < offset < d.end and (param is None or param in d.params)]
        return max(around, key=lambda d: d.start, default=None)

    def _locals(self, path, offset, ident, braces=False):
        """(offset, value) of what the function around `offset` gives its
        local `ident` before `offset`: `x = v`, `T x = v`, `T x{v}` (the
        braces whole when `braces`, else what they hold)."""
        d = self._around(path, offset)
        if d is None:
            return []
        src, got = self.sources[path], []
        pattern = re.compile(r"(?<![\w.>])%s\s*(=(?!=)|\{)" % re.escape(ident))
        for m in pattern.finditer(src, d.start, offset):
            if re.search(r"\bfor\s*\([^;]*$", src[max(d.start, m.start() - 120):m.start()]):
                continue  # a loop's counter walks numbers
            if m.group(1) == "{":
                end = split_args(src, m.end() - 1)
                if not end:
                    continue
                at, value = (m.end() - 1, src[m.end() - 1:end[1]]) if braces else (m.end(), src[m.end():end[1] - 1])
            else:
                at, value = expression_at(src, m.end())
            got.append((at, value))
        return got

    def _declared(self, path, d, offset, ident):
        """The type `ident` is declared with in the function `d`, or None."""
        if d is None:
            return None
        types = [m.group(1) for m in re.finditer(DECLARATION % re.escape(ident), self.sources[path][d.start:offset])
                 if m.group(1) not in NOT_TYPES]
        return types[-1].split("::")[-1] if types else None

    def _constant(self, path, ident):
        """(path, offset, value text) of the constant `ident`: the source's
        own, else the one definition of it anywhere."""
        defined = self.constants.get(ident, [])
        own = [c for c in defined if c[0] == path]
        if own:
            return own[0]
        return defined[0] if len(defined) == 1 else None


def _whole_call(text, offset):
    """(name, [(offset in the source, argument)]) when `text` (at `offset`)
    is one call and nothing else, else None."""
    call = CALL.match(text)
    got = split_args(text, call.end() - 1) if call else None
    if not got or got[1] != len(text):
        return None
    return call.group(1), [(offset + at, argument) for at, argument in got[0]]


def _through_result(steps):
    """Whether the follower is inside a function it entered for its result:
    there it reads only what the function spells out (a function that
    returns another's result or a local passes on codes it does not
    choose, often of another space)."""
    return any(step.endswith("'s result") for step in steps)


def _constants(src):
    """(name, offset, value text) of the constants `src` defines."""
    for m in MACRO.finditer(src):
        yield m.group(1), m.start(2), m.group(2).strip()
    for m in CONSTANT.finditer(src):
        statement = src[max(0, m.start() - 80):m.start()]
        if re.search(r"\bfor\s*\([^;]*$", statement):
            continue
        if m.group(0).endswith("{"):
            got = split_args(src, m.end() - 1)
            if got:
                yield m.group(1), m.end(), src[m.end():got[1] - 1]
        else:
            yield (m.group(1),) + expression_at(src, m.end())
    yield from _enumerators(src)


def _enumerators(src):
    """(name, offset, value text) of the enumerators `src` gives a value."""
    for m in ENUM.finditer(src):
        for at, member in top_level(m.group(1), ","):
            named = re.match(r"\s*([A-Za-z_]\w*)\s*=", member)
            if named:
                yield named.group(1), m.start(1) + at + named.end(), member[named.end():]
