"""The registry check's judge of what the value follower (values.py) finds
behind every place that takes a message number, an error code or a SETUP
byte: a number in any spelling, a constant, a function's or a lambda's
result, a default parameter, an aggregate's or a built record's field, a
name plus an offset. The places are those the other checks find (the
message calls and their wrappers, the error box's calls and theirs, the
record's indexes and what hands one on); a number those checks already
refuse on the same line is theirs to name."""

import cpp_literal
import setup_check
from values import Values

# The smallest number of each space that numbers something: a message 0 or
# below is "no line", a negative error code the storage's own.
FLOORS = {"messages": 1, "errors": 0, "setup": 0}
# Spaces whose 0 handed on through a result or a local means "none" (no
# error), not a number of the space.
ZERO_IS_NONE = {"errors"}


def _arguments(space, found):
    """(space, path, offset, text, what) of the arguments at the taken
    indexes of the calls `found` ({path: [(name, args, line, indexes)]})."""
    for path, calls in found.items():
        for name, args, _, indexes in calls:
            for i in indexes:
                if i < len(args):
                    yield (space, path) + args[i] + ("%s argument" % name,)


def sinks(checker):
    """(space, path, offset, text, what) of every place of the three spaces."""
    yield from _arguments("messages", checker.message_calls)
    yield from _arguments("errors", checker.error_calls)
    for path, src in checker.sources.items():
        for offset, expression, what in setup_check.record_indexes(src):
            yield "setup", path, offset, expression, what
    yield from _arguments("setup", checker.setup_calls)


class Judge:
    """A space's rows: what a number of it is."""

    def __init__(self, space, rows, complete, floor, zero_is_none):
        self.space, self.complete, self.floor, self.zero_is_none = space, complete, floor, zero_is_none
        self.numbered = {n: r for r in rows if not r.reserved for n in range(r.first, r.last + 1)}
        self.reserved = {n: r for r in rows if r.reserved for n in range(r.first, r.last + 1)
                         if n not in self.numbered}
        self.names = {r.name: r for r in rows if not r.reserved}

    def number(self, n):
        """What the number `n` is, or None for a number that may stand bare."""
        r = self.numbered.get(n)
        if r:
            return "is %s" % (r.name if r.first == n else "%s + %d" % (r.name, n - r.first))
        if n in self.reserved:
            return "is reserved (%s)" % self.reserved[n].where()
        return "has no name in %s" % self.space.tsv if self.complete else None

    def leaf(self, leaf):
        """Why the Leaf is refused, or None."""
        if leaf.name:
            name, k = leaf.name
            r = self.names.get(name[:-5] if name.endswith("_LAST") else name)
            if r is None:
                return None
            n = (r.last if name.endswith("_LAST") else r.first) + k
            if r.first <= n <= r.last:
                return None
            said = self.number(n)
            return "makes %d, which %s" % (n, said or "no row holds") if said else None
        if leaf.value is None:
            if cpp_literal.SPELLED.match(leaf.text):
                return "is no number the check can read"
            return None
        n = leaf.value
        if n < self.floor or (n == 0 and leaf.steps and self.zero_is_none):
            return None
        said = self.number(n)
        if leaf.constant:
            return "is a local constant (= %d)%s" % (n, ", which %s" % said if said else "")
        return said


def _said(shown, leaf):
    """The place's text, how the follower went on and where it ended."""
    via = " (%s)" % ", ".join(leaf.steps) if leaf.steps else ""
    end = leaf.constant or leaf.text
    return "%s%s%s" % (shown, via, "" if end == shown else ": %s" % end)


def check(checker, spaces, line_of):
    """Adds to `checker` (a regcheck.Checker) the faults of what the value
    follower finds, but on lines where another check already names one."""
    values = Values(checker.sources)
    judges = {key: Judge(*spaces[key][:3], FLOORS[key], key in ZERO_IS_NONE) for key in FLOORS}
    taken = {f.split(": ", 1)[0] for f in checker.faults}
    found = []
    for key, path, offset, text, what in sinks(checker):
        if not text.strip():
            continue
        src = checker.sources[path]
        for leaf in values.leaves(path, offset, text):
            why = judges[key].leaf(leaf)
            if not why:
                continue
            where = "%s:%d" % (path, line_of(src, offset + len(text) - len(text.lstrip())))
            there = "%s:%d" % (leaf.where[0], line_of(checker.sources[leaf.where[0]], leaf.where[1]))
            if where in taken or there in taken:
                continue
            found.append((where, "%s %s %s" % (what, _said(text.strip(), leaf), why)))
    for where, text in found:
        checker.fault(where, text)
