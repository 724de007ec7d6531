"""Following a number of a space through the sources' own wrappers: a
function or a named lambda whose parameter is handed on to a call that
takes such a number is itself a call that takes one. The registry checks
close their call lists with `follow` (or walk `call_sites`) so that
`line(0, 311)` is checked as the `msg_print_xy` it becomes."""
import bisect
import functools
import re

from cscan import calls

# A definition's parameter list ends at this ')' when its body follows:
# qualifiers and a trailing return type may stand between.
_BODY = re.compile(r"\)\s*(?:(?:const|noexcept|override|final|mutable|&&?|->\s*[\w:<>,*&\s]+?)\s*)*\{")
_NAME_BEFORE = re.compile(r"(?<![\w.>])((?:[A-Za-z_]\w*\s*::\s*)*)(~?[A-Za-z_]\w*)\s*$")
_LAMBDA_BEFORE = re.compile(r"\bauto\s+([A-Za-z_]\w*)\s*=\s*$")
# A named lambda without a parameter list: `auto NAME = [..] {`.
_BARE_LAMBDA = re.compile(r"\bauto\s+([A-Za-z_]\w*)\s*=\s*\[[^\[\]]*\]\s*(?:mutable\s*)?(?:->\s*[\w:]+\s*)?\{")
_RETURN = re.compile(r"\breturn\b([^;]*);")
# The type a function's definition gives before its name.
_RETURN_TYPE = re.compile(r"([A-Za-z_][\w:]*)\s*(?:<[^<>]*>\s*)?[&*]*\s*(?:[A-Za-z_]\w*\s*::\s*)*$")
# Words before '(' that open a statement or an operator, never a function's name.
_NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype", "do",
                  "else", "static_assert", "defined", "noexcept", "new", "delete", "throw", "case"}
_INTEGER_TYPES = r"(?:unsigned\s+|signed\s+)?(?:int|short|long|char|u?int(?:8|16|32|64)_t|size_t|uint|unsigned)"
_CASTS = [re.compile(r"(?:static_cast|reinterpret_cast)\s*<[^<>]*>\s*\((.*)\)", re.S),
          re.compile(r"\(\s*(?:const\s+)?%s\s*\)(.*)" % _INTEGER_TYPES, re.S),
          re.compile(r"%s\s*\((.*)\)" % _INTEGER_TYPES, re.S)]


class Definition:
    """A function or named lambda: its name, its parameters' names (None
    for one without a name), the span of its body and whether only its
    own source sees it (a lambda, a static function or one in an
    anonymous namespace); each parameter's default (offset, text) or None,
    and the type named before a function's name (None for a lambda)."""

    def __init__(self, name, params, start, end, local, defaults=None, returns=None, qualifier=""):
        self.name, self.params, self.start, self.end, self.local = name, params, start, end, local
        self.defaults, self.returns = defaults or [None] * len(params), returns
        self.qualifier = qualifier  # the scopes written before the name ("Class::"), "" for none
        self.parent = None  # the definition whose body holds this one


def _pairs(text, opening, closing):
    """{offset of each closing bracket: offset of its opening one}."""
    stack, pairs = [], {}
    for m in re.finditer("[%s]" % re.escape(opening + closing), text):
        if m.group(0) == opening:
            stack.append(m.start())
        elif stack:
            pairs[m.start()] = stack.pop()
    return pairs


def _top_level(text, separator, angles=False):
    """The pieces of `text` between the separators outside brackets (and
    outside a template's <..> when `angles`)."""
    opening, closing = ("([{<", ")]}>") if angles else ("([{", ")]}")
    depth, begin, pieces = 0, 0, []
    for i, c in enumerate(text):
        if c in opening:
            depth += 1
        elif c in closing:
            depth -= 1
        elif c == separator and depth == 0:
            pieces.append(text[begin:i])
            begin = i + 1
    pieces.append(text[begin:])
    return pieces


def _choice(text):
    """The two branches of a ?: choice `text` is, or None."""
    depth, question, nested = 0, None, 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and c == "?":
            if question is None:
                question = i
            else:
                nested += 1
        elif depth == 0 and c == ":" and question is not None:
            if not nested:
                return text[question + 1:i], text[i + 1:]
            nested -= 1
    return None


def _param_name(param):
    """The name a parameter declaration gives, None for none."""
    declaration = _top_level(param, "=")[0].strip()
    m = re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*$", declaration)
    if not m or m.start() == 0 or declaration.strip() in ("void", "..."):
        return None  # a type alone
    return m.group(1)


def _pieces(text, begin, end):
    """(offset, text) of the parameter declarations between `begin` and `end`."""
    pieces, at = [], begin
    for piece in _top_level(text[begin:end], ",", angles=True):
        pieces.append((at, piece))
        at += len(piece) + 1
    return pieces


def _default(offset, param):
    """(offset, text) of a parameter declaration's default value, or None."""
    parts = _top_level(param, "=")
    if len(parts) < 2 or not parts[1].strip():
        return None
    at = offset + len(parts[0]) + 1
    return at, param[len(parts[0]) + 1:]


def _anonymous_spans(text, braces):
    """(start, end) of the anonymous namespaces' bodies."""
    closes = {start: end for end, start in braces.items()}
    return [(m.end() - 1, closes.get(m.end() - 1, len(text))) for m in re.finditer(r"\bnamespace\s*\{", text)]


def definitions(text, every=False):
    """The functions (free or member) and named lambdas `text` defines, by
    the start of their bodies: those with a named parameter, or `every`."""
    return [Definition(d.name, d.params, d.start, d.end, d.local, d.defaults, d.returns, d.qualifier)
            for d in _definitions(text) if every or any(d.params)]


def definitions_by_name(sources):
    """Every definition of each source ({path: [Definition]}) and those the
    other sources see ({name: [(path, Definition)]})."""
    defs, shared = {path: definitions(src, every=True) for path, src in sources.items()}, {}
    for path, found in defs.items():
        for d in found:
            if not d.local:
                shared.setdefault(d.name, []).append((path, d))
    return defs, shared


def returned(text, d):
    """(offset, expression) of the values the definition `d` of `text` returns."""
    return [(m.start(1), m.group(1)) for m in _RETURN.finditer(text, d.start, d.end) if m.group(1).strip()]


@functools.lru_cache(maxsize=None)
def _definitions(text):
    """Every definition of `text` (read once for all the checks)."""
    parens, braces, squares = _pairs(text, "(", ")"), _pairs(text, "{", "}"), _pairs(text, "[", "]")
    closes = {start: end for end, start in braces.items()}
    anonymous = _anonymous_spans(text, braces)
    found = []
    for m in _BODY.finditer(text):
        open_paren, body = parens.get(m.start()), m.end() - 1
        if open_paren is None or body not in closes:
            continue
        before = text[max(0, open_paren - 200):open_paren]
        name, local, returns, qualifier = None, True, None, ""
        if before.rstrip().endswith("]"):
            square = squares.get(open_paren - (len(before) - len(before.rstrip())) - 1)
            lam = square is not None and _LAMBDA_BEFORE.search(text[max(0, square - 200):square])
            name = lam.group(1) if lam else None
        else:
            fn = _NAME_BEFORE.search(before)
            name = fn.group(2) if fn and fn.group(2) not in _NOT_FUNCTIONS else None
            qualifier = re.sub(r"\s+", "", fn.group(1)) if name else ""
            head = re.split(r"[;{}]", before[:fn.start()] if fn else "")[-1]
            local = bool(re.search(r"\bstatic\b", head)) or any(a < body < b for a, b in anonymous)
            kind = _RETURN_TYPE.search(head)
            returns = kind.group(1).split("::")[-1] if kind else None
        if name:
            pieces = _pieces(text, open_paren + 1, m.start())
            params = [_param_name(p) for _, p in pieces]
            found.append(Definition(name, params, body, closes[body], local, [_default(o, p) for o, p in pieces],
                                    returns, qualifier))
    for m in _BARE_LAMBDA.finditer(text):
        if m.end() - 1 in closes:
            found.append(Definition(m.group(1), [], m.end() - 1, closes[m.end() - 1], True))
    found.sort(key=lambda d: d.start)
    return tuple(found)


def _balanced(text):
    """Whether no bracket of `text` closes one opened before it."""
    depth = 0
    for c in text:
        depth += (c in "([{") - (c in ")]}")
        if depth < 0:
            return False
    return depth == 0


def _strip_parens(text):
    text = text.strip()
    while text.startswith("(") and text.endswith(")") and _balanced(text[1:-1]):
        text = text[1:-1].strip()
    return text


def branches(argument):
    """The expressions an argument hands on whole: itself, each branch of a
    ?: choice, what a cast to an integer type converts."""
    text = _strip_parens(argument.replace("::", "\0\0"))
    chosen = _choice(text)
    if chosen:
        return [e for b in chosen for e in branches(b.replace("\0\0", "::"))]
    for cast in _CASTS:
        m = cast.fullmatch(text)
        if m and _balanced(m.group(1)):
            return branches(m.group(1).replace("\0\0", "::"))
    return [text.replace("\0\0", "::")]


def reached(argument):
    """The identifiers an argument hands on whole (see `branches`)."""
    return [text for text in branches(argument) if re.fullmatch(r"[A-Za-z_]\w*", text)]


def _nest(defs):
    """Gives each definition (sorted by start) the one whose body holds it."""
    open_defs = []
    for d in defs:
        while open_defs and open_defs[-1].end < d.start:
            open_defs.pop()
        d.parent = open_defs[-1] if open_defs else None
        open_defs.append(d)


def _enclosing(defs, starts, offset):
    """The definitions whose bodies hold `offset`, innermost first."""
    i = bisect.bisect_left(starts, offset) - 1
    d = defs[i] if i >= 0 else None
    while d is not None:
        if d.start < offset < d.end:
            yield d
        d = d.parent


class Follower:
    """The sources' definitions and, once `close` has run, which arguments
    of each take a number of the space ("number") or an array of such
    numbers ("array"). A call resolves to its source's own definitions of
    the name (lambdas, static functions, anonymous namespaces) when there
    are any, else to every other one of the name."""

    KINDS = ("number", "array")

    def __init__(self, sources, positions, array_positions=None):
        self.positions = {"number": {name: set(indexes) for name, indexes in positions.items()},
                          "array": {name: set(indexes) for name, indexes in (array_positions or {}).items()}}
        self.parsed, self.own, self.shared, self.called = {}, {}, {}, {}
        self._scanned = {}
        self.takes = {kind: {} for kind in self.KINDS}
        for path, text in sources.items():
            defs = definitions(text)
            _nest(defs)
            self.parsed[path] = (text, defs, [d.start for d in defs])
            self.called[path] = set(re.findall(r"\b([A-Za-z_]\w*)\s*\(", text))
            for d in defs:
                table = self.own.setdefault(path, {}) if d.local else self.shared
                table.setdefault(d.name, []).append(d)
                for kind in self.KINDS:
                    self.takes[kind][id(d)] = set()

    def indexes(self, path, name, kind="number"):
        """The arguments of a call of `name` in `path` that take a number
        (or an array of them)."""
        got = set(self.positions[kind].get(name, ()))
        for d in self.own.get(path, {}).get(name) or self.shared.get(name, []):
            got |= self.takes[kind][id(d)]
        return got

    def names(self, kind="number"):
        """The names some call of which takes a number (or an array)."""
        named, takes = set(self.positions[kind]), self.takes[kind]
        for table in [self.shared] + list(self.own.values()):
            named.update(name for name, defs in table.items() if any(takes[id(d)] for d in defs))
        return named

    def calls(self, path, names=None, kind="number"):
        """(name, args, line, indexes) of the calls in `path` that take a
        number or an array (of `names`, by default all that take one)."""
        text, wanted = self.parsed[path][0], self.called[path] & (self.names(kind) if names is None else names)
        for name, args, line in self._calls_of(path, text, frozenset(wanted)) if wanted else []:
            indexes = self.indexes(path, name, kind)
            if indexes:
                yield name, args, line, tuple(sorted(indexes))

    def _calls_of(self, path, text, wanted):
        """cscan's calls of `wanted` in `path`, scanned once: `close` asks
        again each round, mostly for the same names."""
        key = (path, wanted)
        if key not in self._scanned:
            self._scanned[key] = list(calls(text, wanted))
        return self._scanned[key]

    def _take(self, path, offset, ident, kind):
        """Marks the parameter `ident` of the innermost definition holding
        `offset` that has one; whether that is new."""
        _, defs, starts = self.parsed[path]
        for d in _enclosing(defs, starts, offset):
            if ident in d.params:
                at = d.params.index(ident)
                new = at not in self.takes[kind][id(d)]
                self.takes[kind][id(d)].add(at)
                return new
        return False

    def close(self):
        """Adds every parameter that reaches a taken argument, to a fixed
        point: whole to a number or an array, indexed ([..]) to a number."""
        changed = True
        while changed:
            changed, numbers, arrays = False, self.names("number"), self.names("array")
            for path in self.parsed:
                for kind, names in (("number", numbers), ("array", arrays)):
                    for name, args, _, indexes in list(self.calls(path, names, kind)):
                        for index in indexes:
                            text = args[index][1] if index < len(args) else ""
                            for ident in reached(text):
                                changed |= self._take(path, args[0][0], ident, kind)
                            indexed = re.fullmatch(r"\s*([A-Za-z_]\w*)\s*\[[^\]]*\]\s*", text)
                            if kind == "number" and indexed:
                                changed |= self._take(path, args[0][0], indexed.group(1), "array")
        return self

    def closure(self, kind="number"):
        """{name: tuple of argument indexes} of every position-taking name."""
        got = {name: set(indexes) for name, indexes in self.positions[kind].items()}
        for table in [self.shared] + list(self.own.values()):
            for name, defs in table.items():
                for d in defs:
                    if self.takes[kind][id(d)]:
                        got.setdefault(name, set()).update(self.takes[kind][id(d)])
        return {name: tuple(sorted(indexes)) for name, indexes in got.items()}


def follow(sources, positions):
    """sources: {path: text already passed through cscan.strip_code};
    positions: {function name: tuple of argument indexes that take a
    number of a space}. Returns the closure {function or lambda name:
    tuple of argument indexes}: positions plus every function (free
    function or member, defined in any source) and every named lambda
    (`auto NAME = [..](params) {..}`) one of whose parameters reaches
    such a position, directly, as a branch of a ?: choice, or through
    a cast, repeated to a fixed point."""
    return Follower(sources, positions).close().closure()


def call_sites(sources, positions, array_positions=None, kind="number"):
    """{path: [(name, args, line, indexes)]} of the calls in each source
    whose arguments at `indexes` take a number of the space (kind "array":
    an array of them, `array_positions` the calls known to), each name
    resolved as its source sees it (a source's own `line` lambda is not
    another source's `line`): what a check walks where one name means
    different functions in two files."""
    follower = Follower(sources, positions, array_positions).close()
    names = follower.names(kind)
    return {path: list(follower.calls(path, names, kind)) for path in sources}
