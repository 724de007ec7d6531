"""Where message numbers flow besides a message call's own arguments: the
fields of records that some source hands to a message call (`d->name`,
`r.values[i].message`), with the tables of those records; the functions
whose results a message call takes (`msg_get(value_message(r))` or
through a local), with the numbers they return; what a source stores
into such a field (`item->message = m`), a parameter so stored making
its function a message call in turn.

The callers give each source's message-call arguments (offset, text). A
field is its object's: the struct the object is declared with, followed
field by field; where that is not found (`auto`), every struct the source
sees (its own and those of the headers it includes) with such a field."""
import re

from cscan import split_args
from wrappers import branches, definitions_by_name, returned

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
STRUCT = re.compile(r"\bstruct\s+([A-Za-z_]\w*)\s*\{([^{}]*)\}")
FIELD = re.compile(r"^\s*(?:const\s+)?([\w:]+)\s*\**\s*([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*$")
# A table of records: TYPE NAME[..]... = {, or one record TYPE NAME = {.
TABLE = re.compile(r"\b([A-Za-z_]\w*)\s+([A-Za-z_]\w*)\s*((?:\[[^\]]*\]\s*)*)=\s*\{")
INTEGER_TYPES = {"int", "int16_t", "int32_t", "uint16_t", "uint32_t", "unsigned", "short"}
CALL = re.compile(r"(?:[\w\]\)]\s*(?:\.|->)\s*)?([A-Za-z_]\w*)\s*\(")
# A store into a field: `x.f =`, `x->a[i].f =` (the object before it read
# back from the field).
STORE = re.compile(r"(?:\.|->)\s*[A-Za-z_]\w*(?:\s*\[[^\]]*\])*\s*=(?!=)")
OBJECT = re.compile(r"[A-Za-z_]\w*(?:\s*\[[^\]]*\])*(?:\s*(?:\.|->)\s*[A-Za-z_]\w*(?:\s*\[[^\]]*\])*)*$")
# A declaration: TYPE [&*] [const] NAME followed by = ; , ) { [ or :.
DECLARATION = r"([A-Za-z_][\w:]*)\s*[&*]*\s*(?:const\s*[&*]*\s*)?\b%s\b(?=\s*(?:\[[^\]]*\]\s*)*[=;,){\[:])"
NOT_TYPES = {"return", "const", "case", "else", "new", "delete", "goto", "throw", "struct", "typename"}


def includes(raw):
    """The paths a source includes by its quoted includes (before the
    comments and literals are blanked)."""
    return INCLUDE.findall(raw)


def top_level(text, separators):
    """`text` cut at the separators outside parentheses and braces: (offset, piece)."""
    depth, begin = 0, 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c in separators and depth == 0:
            yield begin, text[begin:i]
            begin = i + 1
    yield begin, text[begin:]


def struct_fields(src):
    """{struct name: [(index, type, field name, whether an array)]} of `src`,
    a declaration of several fields (`int a, b;`) counted field by field."""
    found = {}
    for m in STRUCT.finditer(src):
        fields, index = [], 0
        for member in m.group(2).split(";"):
            if "(" in member or not member.strip():
                continue
            head, *more = member.split(",")
            f = FIELD.match(head)
            if f:
                fields.append((index, f.group(1), f.group(2), f.group(3) is not None))
                for k, other in enumerate(more, 1):  # `int a, b[2];`: the type of the first
                    o = re.fullmatch(r"\s*\**\s*([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*", other)
                    if o:
                        fields.append((index + k, f.group(1), o.group(1), o.group(2) is not None))
            index += 1 + len(more)
        found[m.group(1)] = fields
    return found


class Records:
    """The structs of the sources and which of their fields hold message
    numbers: a field of an integer type named in `named` (any struct), a
    field some source reads into a message call (a struct that source
    sees), a field holding a record (or an array of them) that holds one."""

    def __init__(self, sources, included, named, structs):
        self.sources, self.included, self.structs = sources, included, structs
        self.by_name = {}
        for path, found in self.structs.items():
            for name in found:
                self.by_name.setdefault(name, []).append(path)
        self.numbers = {}  # (path, struct): {field index: whether an array}
        for path, found in self.structs.items():
            for name, fields in found.items():
                for index, kind, field, array in fields:
                    if field in named and kind in INTEGER_TYPES:
                        self.numbers.setdefault((path, name), {})[index] = array
        self.nested = {}  # (path, struct): {field index: (record key, whether an array)}
        self.read = {}  # (path, struct): names of the fields read into a message call
        self.seen_from = {}

    def seen(self, path):
        """`path` and the sources it includes, directly or not."""
        if path in self.seen_from:
            return self.seen_from[path]
        got, todo = self.seen_from.setdefault(path, []), [path]
        while todo:
            p = todo.pop()
            if p in self.sources and p not in got:
                got.append(p)
                todo.extend(self.included.get(p, []))
        return got

    def resolve(self, path, name):
        """The (path, struct) that `name` is in `path`: its own or an
        included one's, else the one struct of that name anywhere."""
        for p in self.seen(path):
            if name in self.structs[p]:
                return p, name
        every = self.by_name.get(name.split("::")[-1], [])
        return (every[0], name.split("::")[-1]) if len(every) == 1 else None

    def owners(self, path, offset, chain):
        """The (path, struct) keys whose field `chain[-1]` the access `chain`
        (the object's name, then its fields) at `offset` of `path` reads:
        the object's declared type followed field by field, else every
        struct `path` sees with such a field."""
        key = self.declared(path, offset, chain[0])
        for field in chain[1:-1]:
            kinds = {f: kind for _, kind, f, _ in self.structs[key[0]][key[1]]} if key else {}
            key = self.resolve(key[0], kinds[field]) if field in kinds else None
        if key and any(f == chain[-1] for _, _, f, _ in self.structs[key[0]][key[1]]):
            return [key]
        return [(p, name) for p in self.seen(path) for name, fields in self.structs[p].items()
                if any(f == chain[-1] for _, _, f, _ in fields)]

    def declared(self, path, offset, ident):
        """The (path, struct) of the type `ident` is declared with, nearest
        before `offset` in `path`, else in a source it includes; None for
        `auto` or none found."""
        pattern = None
        for p in self.seen(path):
            text = self.sources[p][:offset] if p == path else self.sources[p]
            if ident not in text:
                continue
            pattern = pattern or re.compile(DECLARATION % re.escape(ident))
            types = [m.group(1) for m in pattern.finditer(text) if m.group(1) not in NOT_TYPES]
            if types:
                return self.resolve(p, types[-1])
        return None

    def reach(self, path, offset, chain):
        """Marks the field the access `chain` at `offset` of `path` reads."""
        for key in self.owners(path, offset, chain):
            for index, kind, f, array in self.structs[key[0]][key[1]]:
                if f == chain[-1] and kind in INTEGER_TYPES:
                    self.numbers.setdefault(key, {})[index] = array
                    self.read.setdefault(key, set()).add(f)

    def is_read(self, path, offset, chain):
        """Whether the field the access `chain` at `offset` of `path` stores
        into is one read into a message call."""
        if not any(chain[-1] in fields for fields in self.read.values()):
            return False
        return any(chain[-1] in self.read.get(key, ()) for key in self.owners(path, offset, chain))

    def close(self):
        """Marks the fields that hold records holding message numbers, to a
        fixed point."""
        changed = True
        while changed:
            changed = False
            for path, found in self.structs.items():
                for name, fields in found.items():
                    for index, kind, _, array in fields:
                        sub = self.resolve(path, kind) if kind not in INTEGER_TYPES else None
                        if sub and sub != (path, name) and (sub in self.numbers or sub in self.nested):
                            held = self.nested.setdefault((path, name), {})
                            changed |= index not in held
                            held[index] = (sub, array)
        return self

    def holds(self, key):
        return key in self.numbers or key in self.nested

    def record_sites(self, src, start, key):
        """(offset, digits) of the bare numbers in the message fields of the
        record `{...}` at `start` of `src`, a record of `key`."""
        got = split_args(src, start)
        if not got:
            return
        fields = list(top_level(src[start + 1:got[1] - 1], ","))
        for index, array in self.numbers.get(key, {}).items():
            if index < len(fields):
                at, text = fields[index]
                for o, v in elements(text, start + 1 + at) if array else [(start + 1 + at, text)]:
                    if re.fullmatch(r"\s*[1-9]\d*\s*", v):
                        yield o + len(v) - len(v.lstrip()), v.strip()
        for index, (sub, array) in self.nested.get(key, {}).items():
            if index < len(fields):
                at, text = fields[index]
                for o, v in elements(text, start + 1 + at) if array else [(start + 1 + at, text)]:
                    if v.strip().startswith("{"):
                        yield from self.record_sites(src, o + v.index("{"), sub)

    def table_sites(self, path, src, skip=()):
        """(offset, digits, table name) of the bare message numbers in the
        tables of records in `src` (a source at `path`), but those of the
        struct names in `skip`."""
        for m in TABLE.finditer(src):
            if m.group(1) in skip or m.group(1) in INTEGER_TYPES:
                continue
            key = self.resolve(path, m.group(1))
            if not key or not self.holds(key):
                continue
            records = [(m.end() - 1, src[m.end() - 1:])]
            for _ in range(m.group(3).count("[")):  # one level of braces a dimension
                records = [(o + v.index("{"), v) for at, text in records
                           for o, v in elements(text[:split_args(src, at)[1] - at], at) if v.strip().startswith("{")]
            for at, _ in records:
                for offset, digits in self.record_sites(src, at, key):
                    yield offset, digits, m.group(2)


def elements(text, offset):
    """(offset, element) of the braced list `text` (at `offset`) holds."""
    if "{" not in text:
        return []
    begin = text.index("{")
    got = split_args(text, begin)
    end = got[1] - 1 if got else len(text)
    return [(offset + begin + 1 + o, v) for o, v in top_level(text[begin + 1:end], ",")]


def unindexed(text):
    """`text` without its subscripts ([..], nested ones too)."""
    out, depth = [], 0
    for c in text:
        depth += c == "["
        if not depth:
            out.append(c)
        depth -= c == "]" and depth > 0
    return "".join(out)


def access(text):
    """The object's name and the fields a member access `text` reads
    (`d.values[i].message`: d, values, message), or None."""
    bare = re.sub(r"\s+", "", unindexed(text))
    if not re.fullmatch(r"[A-Za-z_]\w*(?:(?:\.|->)[A-Za-z_]\w*)+", bare):
        return None
    return re.split(r"\.|->", bare)


def stores(src):
    """(chain, offset after the '=') of the stores into fields in `src`."""
    for m in STORE.finditer(src):
        head = src[max(0, m.start() - 120):m.start()]
        root = OBJECT.search(head)
        chain = access(root.group(0) + m.group(0)[:-1]) if root else None
        if chain:
            yield chain, m.end()


def fields_read(argument):
    """The member accesses whose values an argument hands on whole."""
    return [chain for b in branches(argument) for chain in [access(b)] if chain]


def called(argument):
    """The functions whose results an argument hands on whole."""
    got = []
    for b in branches(argument):
        m = CALL.match(b.strip())
        if m and split_args(b.strip(), m.end() - 1) and split_args(b.strip(), m.end() - 1)[1] == len(b.strip()):
            got.append(m.group(1))
    return got


def expression_at(src, start):
    """The expression of `src` from `start` to the end of its statement or
    argument: (start, text)."""
    depth, end = 0, start
    while end < len(src):
        c = src[end]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c in ";," and depth == 0:
            break
        end += 1
    return start, src[start:end]


def assigned(src, ident, before):
    """(offset, expression) of the values `src` gives the local `ident`
    before `before`: `ident = ...;`, `T ident{...}`, `if (T ident = ...)`."""
    for m in re.finditer(r"(?<![\w.>])%s\s*(=(?!=)|\{)" % re.escape(ident), src[:before]):
        head = src[max(0, m.start() - 2):m.start()]
        statement = re.split(r"[;{}]", src[max(0, m.start() - 200):m.start()])[-1]
        if head.endswith(("->", ".")) or re.search(r"\bfor\s*\(", statement):
            continue  # a field, or a loop's counter walking numbers
        yield expression_at(src, m.end())


class Flow:
    """The message flow of the sources: `sources` {path: stripped text},
    `included` {path: paths it includes}, `named` the field names that
    hold messages in any struct."""

    def __init__(self, sources, included, named):
        self.sources, self.included, self.named = sources, included, named
        self.defs, self.shared = definitions_by_name(sources)
        self.structs = {path: struct_fields(src) for path, src in sources.items()}
        self.stored = {path: list(stores(src)) for path, src in sources.items()}

    def run(self, arguments):
        """Follows `arguments` ({path: [(offset, text)]} of the message
        calls): the fields read, the locals taken, the results of calls,
        and what is stored into a field read. Returns {function name: set
        of parameter indexes} of the parameters so stored: message
        positions the calls had not."""
        self.records = Records(self.sources, self.included, self.named, self.structs)
        self.results = set()  # the definitions whose results reach a message call
        self.stores = {path: [] for path in self.sources}  # (offset, expression, field)
        taken = {path: list(arguments.get(path, [])) for path in self.sources}
        done, seen, positions = {path: 0 for path in self.sources}, set(), {}
        while any(done[p] < len(taken[p]) for p in self.sources):
            for path, src in self.sources.items():
                while done[path] < len(taken[path]):
                    offset, text = taken[path][done[path]]
                    done[path] += 1
                    if (path, offset, text) in seen:
                        continue
                    seen.add((path, offset, text))
                    for chain in fields_read(text):
                        self.records.reach(path, offset, chain)
                    for ident in [b.strip() for b in branches(text) if re.fullmatch(r"\s*[A-Za-z_]\w*\s*", b)]:
                        taken[path].extend(assigned(src, ident, offset))
                        for name, index in self.parameter(path, offset, ident):
                            positions.setdefault(name, set()).add(index)
                    for name in called(text):
                        for p, d in self.resolve(path, name):
                            if id(d) not in self.results:
                                self.results.add(id(d))
                                taken[p].extend(self.returns(p, d))
            for path, stored in self.stored.items():  # stores into the fields read so far
                for chain, end in stored:
                    at = expression_at(self.sources[path], end)
                    if (path, at[0], at[1]) not in seen and self.records.is_read(path, end, chain):
                        taken[path].append(at)
                        self.stores[path].append(at + (chain[-1],))
        self.records.close()
        return positions

    def parameter(self, path, offset, ident):
        """(function name, index) of the parameter `ident` names at `offset`
        of `path` when that is a store's (a call's parameters the follower
        has)."""
        if not any(at == offset for at, _, _ in self.stores[path]):
            return []
        for d in reversed(self.defs[path]):
            if d.start < offset < d.end and ident in d.params:
                return [(d.name, d.params.index(ident))]
        return []

    def resolve(self, path, name):
        """(path, definition) of what a call of `name` in `path` calls: the
        source's own lambdas and local functions of the name, else every
        other."""
        own = [(path, d) for d in self.defs[path] if d.local and d.name == name]
        return own or self.shared.get(name, [])

    def returns(self, path, d):
        """(offset, expression) of the values definition `d` returns."""
        return returned(self.sources[path], d)

    def sites(self, path):
        """(offset, number or identifier, what) of what the functions of
        `path` whose results reach a message call return, and of what
        `path` stores into a field that reaches one (each branch of a
        choice, through casts): "NAME return", "FIELD store"."""
        values = [(offset, text, "%s return" % d.name) for d in self.defs[path] if id(d) in self.results
                  for offset, text in self.returns(path, d)]
        for offset, text, what in values + [(o, t, "%s store" % f) for o, t, f in self.stores[path]]:
            for b in branches(text):
                if re.fullmatch(r"\s*[A-Za-z_0-9]\w*\s*", b):
                    yield offset + max(text.find(b.strip()), 0), b.strip(), what
