#!/usr/bin/env python3
"""Every place outside the number library where the relation of the
relational operators decides equality or order has a row in
relation_sites.tsv saying why that relation is the right one there.

The relation (num_compare and its kin: num_compare3, num_compare_with_one,
num_work_cmp_tol, num_work_equal_tol, the num_cb_* callbacks) takes two
values as equal when their difference vanishes in the 13th significant
place: 1 = 1.0000000000001 holds. That is what a user asks for when he
types = or < in a program or a condition; an answer that tests its own
intermediate values with it can go wrong (a window refused, a deviation
made 0, a pivot dropped). So each place is listed with its reason, of one
of these kinds:

  typed    the relation a user typed (=, <, ... in a program, a condition,
           a range he set) is what the code tests;
  rule     the calculator's own design decides by this relation (an input
           check, a range screen, a carry of a shown conversion);
  zero     a test against 0: the difference with 0 is the value itself, so
           no tolerance enters;
  inert    the relation only picks a scale, a start, a search step or an
           order of values that agree in 13 places: no shown answer depends
           on it;
  wrapper  a helper that hands the relation on to callers in other files
           that are not followed: its name the tree defines more than once
           (`holds` of the graph, the tests and the regressions), or it
           compares a view of what it is handed (mat_compare's real parts);
           its reason says what the callers compare.

A helper that compares only values its parameters hand it is followed to
its callers: one its own source alone sees (static, an anonymous
namespace, a lambda) to the callers in that source, one other files call
to the callers in every file when the tree defines its name once; the site
is the function that holds the call (a callback's mention counts as a
call). A helper nobody calls decides nothing.
A fault names the file and the function: a site without a row, a row
whose site is gone, a row of no known kind or without a reason, a wrapper
whose row is of another kind.

usage: relation_sites.py ROOT"""
import functools
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cscan import firmware_sources, split_args, strip_code  # noqa: E402
from wrappers import definitions  # noqa: E402

TABLE = "tools/registry/relation_sites.tsv"
EXTENSIONS = (".c", ".cpp", ".h", ".hpp", ".inc", ".def")
# The relation's home: its own uses are the rule.
OWNER = "firmware/number/"
KINDS = ("typed", "rule", "zero", "inert", "wrapper")
# The relation's entries and the positions of the values they compare.
ENTRIES = {"num_compare": (0, 1), "num_compare3": (0, 1), "num_compare_with_one": (0,),
           "num_work_cmp_tol": (0, 1), "num_work_equal_tol": (0, 1)}
# Callbacks handed on as function pointers: any mention is a use.
CALLBACKS = ("num_cb_less", "num_cb_greater", "num_cb_less_equal", "num_cb_greater_equal")
# What stands before a declared or defined name on its line: types only.
_DECLARED = re.compile(r"^[ \t]*(?:[A-Za-z_][\w:<>,]*[ \t*&]+)+$")
_STATEMENTS = re.compile(r"\b(?:return|else|case|goto|throw|co_return)\b")


def _call_pattern(names):
    return re.compile(r"(?<![\w.>])(%s)\b(\s*\()?" %
                      "|".join(sorted(map(re.escape, names), key=len, reverse=True)))


def _operand(argument):
    """The name an argument hands on whole (`&a`, `*p`, `(a)`), or None."""
    text = argument.strip()
    while text[:1] in "&*(" and text:
        text = text[1:].strip() if text[0] != "(" else text[1:-1].strip() if text.endswith(")") else text
        if text.startswith("(") and not text.endswith(")"):
            break
    return text if re.fullmatch(r"[A-Za-z_]\w*", text) else None


def _handed_as_value(code, m):
    """Whether the name at match `m` is handed on as a value: an argument
    or the right side of an assignment (`sort(l, less)`, `cmp = less;`)."""
    before = code[:m.start()].rstrip()[-1:]
    after = code[m.end():].lstrip()[:1]
    return before in ("(", ",", "=") and after in (",", ")", ";")


def _innermost(defs, at):
    holding = [d for d in defs if d.start < at < d.end]
    return min(holding, key=lambda d: d.end - d.start) if holding else None


def _hands_on(code, m, d, positions):
    """The positions among `d`'s parameters of the values the call at match
    `m` compares, when it compares only parameters of `d`; else None."""
    got = split_args(code, m.end() - 1)
    if not got or d is None:
        return None
    args = [a for _, a in got[0]]
    names = [_operand(args[i]) for i in positions if i < len(args)]
    if not names or any(n is None or n not in d.params for n in names):
        return None
    return tuple(sorted({d.params.index(n) for n in names}))


def _file_sites(path, code, defs, shared):
    """The sites of one source ({(path, function): wrapper?}) and the
    helpers other files call that compare only what they are handed
    ({name: positions}), the calls of `shared` ({name: positions}) taken as
    the relation's own."""
    found, handing = {}, {}
    own = {d.name for d in defs if d.local}
    entries = dict(ENTRIES, **{n: p for n, p in shared.items() if n not in own})
    followed = set()
    while True:
        helpers = {}
        for m in _call_pattern(list(entries) + list(CALLBACKS)).finditer(code):
            name, called = m.group(1), m.group(2)
            line = code[code.rfind("\n", 0, m.start()) + 1:m.start()]
            if called and _DECLARED.match(line) and not _STATEMENTS.search(line):
                continue  # a declaration or definition
            if not called and (name in ENTRIES or not _handed_as_value(code, m)):
                continue  # a name, not a call nor a callback handed on
            d = _innermost(defs, m.start())
            handed = _hands_on(code, m, d, entries[name]) if name in entries else None
            if handed is not None and d.local:
                helpers[d.name] = handed
                continue
            if handed is not None:
                handing[d.name] = handed
            key = (path, d.name if d is not None else "file scope")
            found[key] = found.get(key, False) or handed is not None
        fresh = {name: handed for name, handed in helpers.items() if name not in followed}
        if not fresh:
            return found, handing
        followed |= set(fresh)
        entries.update(fresh)


@functools.lru_cache(maxsize=None)
def _words(text):
    """The identifiers a source spells (comments included: a filter only)."""
    return frozenset(re.findall(r"[A-Za-z_]\w*", text))


@functools.lru_cache(maxsize=None)
def _parsed(text):
    """A source's code (comments and literals blanked) and definitions."""
    code = strip_code(text)
    return code, definitions(code, every=True)


def _defined_once(tree, name):
    """Whether the tree (the relation's home aside) defines `name` once."""
    count = 0
    for path, text in tree.items():
        if not path.startswith(OWNER) and name in _words(text):
            count += sum(d.name == name for d in _parsed(text)[1])
    return count == 1


def sites(tree):
    """{(path, function): wrapper?} of every place the relation decides,
    from a {path: text} tree (the relation's home aside). A helper other
    files call that compares only what it is handed is followed to its
    callers when its name is defined once (it is then no site itself);
    one whose name is defined more than once stays a site, a wrapper."""
    shared, once = {}, {}
    while True:
        found, handing = {}, {}
        names = set(ENTRIES) | set(CALLBACKS) | set(shared)
        for path, text in sorted(tree.items()):
            if path.startswith(OWNER) or names.isdisjoint(_words(text)):
                continue
            got, hands = _file_sites(path, *_parsed(text), shared)
            found.update(got)
            handing.update(hands)
        for name in handing:
            if name not in once:
                once[name] = _defined_once(tree, name)
        fresh = {n: p for n, p in handing.items() if n not in shared and once[n]}
        if not fresh:
            return {key: wrapper for key, wrapper in found.items() if not (wrapper and key[1] in shared)}
        shared.update(fresh)


def read_table(text):
    """[(line, path, function, kind, reason)] of the table's rows."""
    rows = []
    for n, line in enumerate(text.split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t") + ["", "", "", ""]
        rows.append((n, cells[0].strip(), cells[1].strip(), cells[2].strip(), cells[3].strip()))
    return rows


def check(tree, table_text):
    """The faults of a tree against the table's text."""
    found, faults, listed = sites(tree), [], {}
    for n, path, function, kind, reason in read_table(table_text):
        where = "%s: in %s" % (path, function)
        if (path, function) in listed:
            faults.append("%s:%d: %s: listed twice" % (TABLE, n, where))
        listed[(path, function)] = kind
        if (path, function) not in found:
            faults.append("%s:%d: %s: the row's site is gone (no call of the relation there)" % (TABLE, n, where))
            continue
        if kind not in KINDS or not reason:
            faults.append("%s:%d: %s: a row needs a kind (%s) and its reason" % (TABLE, n, where, ", ".join(KINDS)))
        elif kind != "wrapper" and found[(path, function)]:
            faults.append("%s:%d: %s: kind `%s`, but the site hands the values it compares on from its callers in "
                          "other files: kind `wrapper`, its reason saying what they compare" % (TABLE, n, where, kind))
    for (path, function) in sorted(found):
        if (path, function) not in listed:
            faults.append("%s: in %s: the 13-place relation (num_compare) decides here without a row in %s "
                          "saying why: a relation the user typed, the calculator's own rule, or an exact "
                          "comparison instead" % (path, function, TABLE))
    return faults


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__ + "\n")
        return 2
    root = sys.argv[1]
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        faults = check(firmware_sources(root, EXTENSIONS), f.read())
    for fault in faults:
        print(fault)
    print("relation sites: %d fault(s)" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
