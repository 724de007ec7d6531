#!/usr/bin/env python3
"""Reads tools/menu-tables/menu_tables.txt (the function-key menus of the
OPTN, VARS, SHIFT, PRGM, CLIP and ALPHA families) and writes the constant
records the family builders install. Run at build time; the output is not
committed. Also imported by tools/catalog-data to find the tokens a menu
inserts.

usage: menu_tables_gen.py menu_tables.txt out.cpp
       menu_tables_gen.py --labels menu_tables.txt   (label rows: number, look, text)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "registry"))
from registry import SPACES, read  # noqa: E402

FAMILIES = {"prgm": "FAM_PRGM", "vars": "FAM_VARS", "optn": "FAM_OPTN",
            "alpha": "FAM_ALPHA", "shift": "FAM_SHIFT", "clip": "FAM_CLIP"}
RANGES = {"optn": (129, 194), "vars": (195, 245), "shift": (246, 266),
          "prgm": (267, 287), "clip": (288, 290), "alpha": (291, 293)}


class TableError(Exception):
    pass


_CODES = {}


def code_of(name, where):
    """The number of a control code a cell delivers: [KEY_...] a name of the
    registry of codes (tools/registry/codes.tsv), [digits] a code it lacks."""
    if not _CODES:
        space = next(s for s in SPACES if s.key == "codes")
        rows, _ = read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "registry", space.tsv))
        _CODES.update({r.name: r.first for r in rows if not r.reserved})
    if name.isdigit():  # an application's own code, which the registry does not hold
        named = [n for n, v in _CODES.items() if v == int(name)]
        if named:
            raise TableError(f"{where}: [{name}] is [{named[0]}]; tables name the codes the registry holds")
        return int(name)
    if name not in _CODES:
        raise TableError(f"{where}: {name!r} is no code of tools/registry/codes.tsv")
    return _CODES[name]


def parse_cell(text, where, lo=129, hi=293):
    """(label, action, value, text, feature) of one cell; '-' is empty.
    Menus opened or paged to must lie in lo..hi."""
    text = text.strip()
    if text == "-":
        return (0, 0, 0, "", False)
    feature = text.startswith("?")
    if feature:
        text = text[1:]
    words = text.split()
    if len(words) < 2:
        raise TableError(f"{where}: bad cell {text!r}")
    label = int(words[0])
    what = words[-1]
    shown = " ".join(words[1:-1])
    if what.startswith(">"):
        action, value = 0, int(what[1:])
    elif what.startswith("="):
        action, value = 3, int(what[1:])
    elif what.startswith("[") and what.endswith("]"):
        action, value = 2, code_of(what[1:-1], where)
    elif what.lower().startswith("0x"):
        action, value = 1, int(what, 16)
    else:
        raise TableError(f"{where}: bad action {what!r}")
    if action in (0, 3):
        if not lo <= value <= hi:
            raise TableError(f"{where}: menu {value} out of range")
    return (label, action, value, shown, feature)


def parse(path):
    """{(family, kind): {"like": k, "ids": (a, b) or None, "skip": set, "rows": {id: [cells]}}}"""
    blocks = {}
    cur = None
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            where = f"{path}:{n}"
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("menu "):
                w = line.split()
                fam, kind = w[1], int(w[2])
                if fam not in FAMILIES:
                    raise TableError(f"{where}: unknown family {fam}")
                b = {"like": None, "ids": None, "skip": set(), "rows": {}}
                i = 3
                while i < len(w):
                    if w[i] == "like":
                        b["like"] = int(w[i + 1])
                    elif w[i] in ("ids", "skip"):
                        a, _, z = w[i + 1].partition("-")
                        rng = (int(a), int(z or a))
                        if w[i] == "ids":
                            b["ids"] = rng
                        else:
                            b["skip"] = set(range(rng[0], rng[1] + 1))
                    else:
                        raise TableError(f"{where}: bad word {w[i]}")
                    i += 2
                if (fam, kind) in blocks:
                    raise TableError(f"{where}: {fam} kind {kind} twice")
                blocks[(fam, kind)] = b
                cur = (fam, b)
                continue
            if cur is None:
                raise TableError(f"{where}: row outside a block")
            parts = line.split(" | ")
            if len(parts) != 7:
                raise TableError(f"{where}: a row needs an id and six cells")
            mid = int(parts[0])
            lo, hi = RANGES[cur[0]]
            if not lo <= mid <= hi:
                raise TableError(f"{where}: id {mid} outside the {cur[0]} range")
            cur[1]["rows"][mid] = [parse_cell(c, where) for c in parts[1:]]
    return blocks


def expand(blocks):
    """[(family, kind, [(id, cells)])] with every built id of every kind."""
    out = []
    for (fam, kind), b in sorted(blocks.items(), key=lambda kv: (kv[0][0], kv[0][1])):
        base = blocks.get((fam, b["like"])) if b["like"] is not None else None
        if b["like"] is not None and base is None:
            raise TableError(f"{fam} kind {kind}: no kind {b['like']} to be like")
        if b["ids"]:
            ids = list(range(b["ids"][0], b["ids"][1] + 1))
        else:
            ids = set(b["rows"])
            if base:
                ids |= set(base["rows"])
            ids = sorted(ids - b["skip"])
        menus = []
        for mid in ids:
            row = b["rows"].get(mid) or (base["rows"].get(mid) if base else None)
            if row is None:
                raise TableError(f"{fam} kind {kind}: no row for id {mid}")
            menus.append((mid, row))
        if fam == "shift" and [m for m, _ in menus] != list(range(246, 246 + len(menus))):
            raise TableError(f"shift kind {kind}: the ids must run from 246 without gaps")
        out.append((fam, kind, menus))
    return out


def write_cpp(expanded, path):
    recs, kinds = [], []
    for fam, kind, menus in expanded:
        kinds.append(f"    {{{FAMILIES[fam]}, {kind}, {len(recs)}, {len(menus)}}},")
        for mid, cells in menus:
            es = ", ".join(f"{{{c[0]}, {c[1]}, {c[2]}u}}" for c in cells)
            mask = sum(1 << i for i, c in enumerate(cells) if c[4])
            recs.append(f"    {{{mid}, {mask}, {{{{{es}}}}}}},")
    with open(path, "w", encoding="utf-8") as f:
        f.write("// Generated by tools/menu-tables/menu_tables_gen.py from menu_tables.txt.\n")
        f.write('#include "firmware/menu_families/menu_table_data.h"\n\n')
        f.write("const MenuTableRecord g_menu_table_records[] = {\n" + "\n".join(recs) + "\n};\n")
        f.write("const MenuTableKind g_menu_table_kinds[] = {\n" + "\n".join(kinds) + "\n};\n")
        f.write(f"const int g_menu_table_kind_count = {len(kinds)};\n")


def label_rows(blocks):
    """{label: (look, text)} of every cell, the first text of a label kept."""
    rows = {}
    looks = {0: "tab", 1: "box", 2: "frame", 3: "page"}
    for b in blocks.values():
        for cells in b["rows"].values():
            for label, action, _, text, _ in cells:
                if label and label not in rows:
                    rows[label] = ("page" if label == 6 else looks[action], text)
    return rows


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "--labels":
            for label, (look, text) in sorted(label_rows(parse(argv[2])).items()):
                print(f"{label}\t{look}\t{text}")
            return 0
        if len(argv) != 3:
            print(__doc__, file=sys.stderr)
            return 2
        write_cpp(expand(parse(argv[1])), argv[2])
        return 0
    except TableError as e:
        print(f"menu_tables_gen: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
