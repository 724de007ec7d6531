#!/usr/bin/env python3
"""Turns tools/stat/row_kinds.tsv into the C++ table of the statistics
parameter form's row kinds (firmware/statapp/form/stat_row_kinds.h).

usage: stat_row_kinds.py ROW_KINDS.tsv OUT.cpp
"""
import sys

CLASSES = ["data", "onoff", "digit", "tail", "number", "list", "freq", "matrix", "alt", "saveres", "execute",
           "colour", "label", "empty"]
ACTIONS = ["set", "list", "mat", "medit", "calc", "draw", "colour"]
SETTINGS = ["code", "graph_ok", "data", "alt", "rows", "pooled", "dep_list", "list1", "list2", "factor_a",
            "factor_b", "freq1", "freq2", "obs_mat", "exp_mat", "how_many", "tail", "save_res"]
SLOTS = ["mu", "mu0", "p0", "sigma", "sigma2", "xbar", "xbar2", "n", "n2", "x", "x2", "spare", "sx", "sx2", "p",
         "clevel", "lower", "upper", "area", "df", "ndf", "ddf", "numtrial"]
X_SETTINGS = {"obs_list": 0, "exp_list": 2, "cntrb_list": 4, "color": 6}
X_REALS = {"N": 48, "M": 60, "lambda": 72}


def field(text, where):
    if text == "none":
        return "kRowFieldNone"
    if text.startswith("slot."):
        return "kRowFieldSlot | %d" % SLOTS.index(text[5:])
    if text.startswith("x."):
        name = text[2:]
        if name in X_SETTINGS:
            return "kRowFieldX | %d" % X_SETTINGS[name]
        return "kRowFieldXReal | %d" % X_REALS[name]
    if text in SETTINGS:
        return "%d" % (2 * SETTINGS.index(text))
    sys.exit("%s: unknown field %r" % (where, text))


def key(text, where):
    if text == "-":
        return "{}"
    label, _, action = text.partition(":")
    relayout = action.endswith("!")
    action = action.rstrip("!")
    value = 0
    if action.startswith("set"):
        value, action = int(action[3:]), "set"
    if action not in ACTIONS:
        sys.exit("%s: unknown key action %r" % (where, text))
    return "{%d, ROW_ACT_%s, %d, %d}" % (int(label), action.upper(), int(relayout), value)


def c_string(text):
    return '"' + "".join(c if 0x20 <= ord(c) < 0x7F and c not in '"\\' else "\\x%02X" % ord(c) for c in text) + '"'


def main():
    src, out = sys.argv[1], sys.argv[2]
    lines = [l.rstrip("\n") for l in open(src, encoding="utf-8") if l.strip() and not l.startswith("#")]
    if lines[0].split("\t")[0] != "kind":
        sys.exit("%s: the first row names the columns" % src)
    entries = []
    for n, line in enumerate(lines[1:], 2):
        where = "%s row %d" % (src, n)
        cols = line.split("\t")
        if len(cols) != 6:
            sys.exit("%s: six columns wanted" % where)
        kind, label, cls, fld, extra, keys = cols
        if cls not in CLASSES:
            sys.exit("%s: unknown class %r" % (where, cls))
        limit, msg, text = 0, 0, ""
        if extra.startswith("m"):
            msg = int(extra[1:])
        elif extra.startswith("t"):
            text = extra[1:]
        elif extra != "-":
            limit = int(extra)
        key_list = [] if keys == "-" else keys.split(" ")
        if len(key_list) > 6:
            sys.exit("%s: more than six keys" % where)
        key_list += ["-"] * (6 - len(key_list))
        entries.append("    {%s, %s, ROW_%s, %s, %d, %d, %s,\n     {%s}}," % (
            kind, label, cls.upper(), field(fld, where), limit, msg, c_string(text),
            ", ".join(key(k, where) for k in key_list)))
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Generated from tools/stat/row_kinds.tsv by tools/stat/stat_row_kinds.py; do not edit.\n")
        f.write('#include "firmware/statapp/form/stat_row_kinds.h"\n\n')
        f.write("const StatRowKind kStatRowKinds[kStatRowKindCount] = {\n%s\n};\n" % "\n".join(entries))
        f.write("static_assert(sizeof kStatRowKinds / sizeof kStatRowKinds[0] == %d);\n" % len(entries))


if __name__ == "__main__":
    main()
