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
  inert    the relation only picks a scale, a start or an order of values
           that agree in 13 places: no shown answer depends on it (the row
           names the input tried);
  wrapper  a helper that hands the relation on to callers in other files
           (its reason says what they compare).

A call inside a helper that only its own source sees and that hands both
values it compares on from its parameters is followed to that helper's
callers in the source; the site is the function that holds the call.
A fault names the file and the function: a site without a row, a row
whose site is gone, a row of no known kind or without a reason, a helper
other files call that compares only what they hand it with a row of
another kind than `wrapper`.

usage: relation_sites.py ROOT"""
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
_DECLARED = re.compile(r"\b(?:int|bool|void|auto|const|static|inline|extern)\s*[*&]?\s*$")


def _call_pattern(names):
    return re.compile(r"(?<![\w.>])(?:[A-Za-z_]\w*\s*::\s*)*(%s)\b(\s*\()?" %
                      "|".join(sorted(map(re.escape, names), key=len, reverse=True)))


def _operand(argument):
    """The name an argument hands on whole (`&a`, `*p`, `(a)`), or None."""
    text = argument.strip()
    while text[:1] in "&*(" and text:
        text = text[1:].strip() if text[0] != "(" else text[1:-1].strip() if text.endswith(")") else text
        if text.startswith("(") and not text.endswith(")"):
            break
    return text if re.fullmatch(r"[A-Za-z_]\w*", text) else None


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


def sites(tree):
    """{(path, function): wrapper?} of every place the relation decides,
    from a {path: text} tree (the relation's home aside)."""
    found = {}
    for path, text in sorted(tree.items()):
        if path.startswith(OWNER):
            continue
        if not any(name in text for name in list(ENTRIES) + list(CALLBACKS)):
            continue
        code = strip_code(text)
        defs = definitions(code, every=True)
        entries, followed = dict(ENTRIES), set()
        while True:
            helpers = {}
            for m in _call_pattern(list(entries) + list(CALLBACKS)).finditer(code):
                name, called = m.group(1), m.group(2)
                if name in entries and not called:
                    continue  # a name, not a call
                if called and _DECLARED.search(code[max(0, m.start() - 40):m.start()]):
                    continue  # a declaration or definition
                d = _innermost(defs, m.start())
                if d is not None and name == d.name and d.start > m.start():
                    continue
                handed = _hands_on(code, m, d, entries[name]) if name in entries else None
                wrapper = handed is not None
                if wrapper and d.local:
                    helpers[d.name] = handed
                    continue
                key = (path, d.name if d is not None else "file scope")
                found[key] = found.get(key, False) or wrapper
            fresh = {name: handed for name, handed in helpers.items() if name not in followed}
            if not fresh:
                break
            followed |= set(fresh)
            entries.update(fresh)
    return found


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
