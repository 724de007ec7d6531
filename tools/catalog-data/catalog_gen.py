#!/usr/bin/env python3
"""Builds the CATALOG's two tables, the category records and the
alphabetical records, from the token display names (tools/tokens) and the
function-key menu tables (tools/menu-tables), and writes them as one C++
source. The build runs it (firmware/catalog/CMakeLists.txt), so a changed
token name or menu reaches the CATALOG without a manual step.

usage: catalog_gen.py OUT.cpp
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "menu-tables"))
sys.path.insert(0, os.path.join(ROOT, "tools", "charset"))
import menu_tables_gen  # noqa: E402
from charset_tsv import LEAD_BYTES as LEADS  # noqa: E402

ALPHA_COUNT = 709
RESTRICTED_COUNT = 336
DISPLAY_TEXT_COUNT = 36
KEY_LENGTH = 8


def r(lo, hi):
    return ("range", lo, hi)


def m(fam, kind, *ids):
    return ("menu", fam, kind, ids)


# Category bit, record count (None: every command found), help code, then
# where its commands come from:
# the tokens the named menus insert, then single codes and code ranges, in
# that order; the first `count` tokens with a display name are kept.
CATEGORIES = [
    (0x1, 19, "211", [m("optn", 3, 135, 136, 192, 193), 0x7F42, 0x7F43, 0x7F44, 0x7F45]),
    (0x2, 8, "221", [m("optn", 3, 137, 138)]),
    (0x4, 12, "231", [m("optn", 3, 139, 140, 189)]),
    (0x8, 6, "241", [m("optn", 3, 144)]),
    (0x10, 13, "251", [m("optn", 3, 145, 146, 157)]),
    (0x20, 10, "261", [m("optn", 3, 147, 148)]),
    (0x40, 7, "271", [m("optn", 3, 149, 150)]),
    (0x80, 11, "281", [m("optn", 3, 151, 152, 153)]),
    (0x100, 4, "291", [m("optn", 3, 156)]),
    (0x200, 19, "311", [m("optn", 3, 132, 133, 134), 0xF7B0, 0xF7B1, 0xF71A, 0xF91C, r(0x7F6A, 0x7F6F)]),
    (0x400, 20, "321", [m("vars", 1, 206, 207, 208, 209), 0xF740, 0xF741, 0x7F76, 0x7F77]),
    (0x800, 42, "331", [r(0xF742, 0xF75F), 0xF71B, r(0xF71C, 0xF71F), r(0xF732, 0xF736), 0xF73A, 0xF73C,
                        0xF73F, r(0xF776, 0xF777), r(0xF787, 0xF789)]),
    (0x1000, 12, "341", [m("optn", 3, 174, 175, 176, 177, 178)]),
    (0x2000, 28, "351", [m("optn", 3, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170), m("vars", 1, 225, 226),
                         r(0xF924, 0xF927)]),
    (0x4000, 90, "", [m("vars", 1, *range(197, 241))]),
    (0x8000, 9, "371", [r(0xF973, 0xF979), 0xF97A, 0xF97E]),
    (0x10000, 102, "401", [m("shift", 1, *range(246, 259)), m("shift", 10, 247, 248), m("vars", 1, 198, 199, 200),
                           r(0xF763, 0xF771), r(0xF793, 0xF798), r(0xF7A0, 0xF7AF), r(0xF78C, 0xF78F),
                           r(0xF91F, 0xF92F), r(0x00D1, 0x00D1), r(0xF778, 0xF77E), 0xF720, 0xF719, 0x00EB,
                           r(0xF9F3, 0xF9F5), r(0xF72B, 0xF72D), r(0xF7BE, 0xF7BF), 0x00EA, r(0xF919, 0xF91B),
                           0xF79F, 0xF7CC, 0xF7DC, 0xF7C2, 0xF7D2, 0xF7C3, 0xF7D3, 0xF7C4, 0xF7D4]),
    (0x20000, 46, "501", [m("prgm", 1, *range(267, 283))]),
    (0x40000, 72, "601", [r(0xF7C0, 0xF7DC), r(0x00D4, 0x00D7), r(0x00DA, 0x00DD), 0x00E3, 0x00E4, 0x00D9,
                          r(0xF901, 0xF904), r(0xF908, 0xF90C), r(0xF9B5, 0xF9BC), r(0xF730, 0xF731),
                          r(0xF77A, 0xF77D), 0xF99A, r(0xF910, 0xF911), 0xF928, 0xF929, 0xF92A, r(0xF7CD, 0xF7CE),
                          r(0xF760, 0xF761), 0xF921, 0xF922, r(0xF778, 0xF779), 0xF919, 0xF92B, 0xF97A]),
    # Recursion, Dynamic Graph and Table hold their own commands only (with
    # their own SETUP switches: R Sel and the sum display, D Sel and Locus,
    # T Sel), as many as there are.
    (0x80000, None, "701", [m("vars", 1, *range(230, 238)), m("prgm", 1, 278, 279), r(0xF790, 0xF792),
                            r(0x7FA0, 0x7FAE), r(0x7FB5, 0x7FBB), r(0x7F8C, 0x7F8E), r(0xF912, 0xF918),
                            r(0x7F94, 0x7F96), 0xF7CB, 0xF7DB, 0xF7C7, 0xF7D7, 0xF72F, r(0xF770, 0xF771),
                            r(0x7F97, 0x7F98), r(0x7F90, 0x7F93)]),
    (0x100000, None, "801", [m("vars", 1, 228), 0xF722, 0xF780, r(0x7F0D, 0x7F0F), 0xF7CA, 0xF7DA, 0xF7C6, 0xF7D6]),
    (0x200000, None, "901", [m("vars", 1, 229), m("prgm", 1, 277, 278, 279), r(0xF770, 0xF771), r(0x7F90, 0x7F98),
                             r(0xF72E, 0xF72F), 0xF7C9, 0xF7D9]),
    (0x400000, 4, "", [m("vars", 1, 238)]),
    (0x800000, 31, "B01", [m("optn", 3, *range(179, 189)), m("vars", 1, 239, 240)]),
    (0x1000000, 16, "C01", [m("prgm", 1, 283, 284, 285), 0xF93F, 0xF937, 0xF938, 0xF91D]),
    (0x2000000, 19, "D01", [r(0x7F34, 0x7F39), r(0xF99B, 0xF99F), 0xF998, 0xF999, 0xF97D, 0xF97B, 0xF97C,
                            r(0xF973, 0xF97E)]),
]
# Alphabetical records of these categories are not offered in restricted
# mode (program, graph and setup commands), taken in this order, then the
# other commands of the F7 page.
RESTRICTED_FROM = [0x40000, 0x20000, 0x10000, 0x800, 0x100000, 0x200000, 0x80000, 0x8000, 0x2000000]


def load_tokens():
    """{code: display name bytes} of every token that is not '@'."""
    names = {}
    path = os.path.join(ROOT, "tools", "tokens", "token_names.tsv")
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, kind, name, _ = line.rstrip("\n").split("\t")
            c = int(code, 16)
            if kind == "named":
                names[c] = bytes.fromhex(name)
            elif kind == "self":
                names[c] = bytes([c >> 8, c & 0xFF]) if c > 0xFF else bytes([c])
    return names


def search_key(name):
    """Upper-case letters and digits of the one-byte characters, cut to 8."""
    key, i = "", 0
    while i < len(name):
        b = name[i]
        if b in LEADS:
            i += 2
            continue
        ch = chr(b)
        if ch.isascii() and ch.isalnum():
            key += ch.upper()
        i += 1
    return key[:KEY_LENGTH]


def menu_tokens(blocks, fam, kind, ids):
    expanded = {(f, k): menus for f, k, menus in menu_tables_gen.expand(blocks)}
    menus = dict(expanded[(fam, kind)])
    out = []
    for mid in ids:
        for cell in menus.get(mid, []):
            if cell[1] == 1:
                out.append(cell[2])
    return out


def build_categories(names, blocks):
    records = []
    for bit, count, help_code, sources in CATEGORIES:
        tokens = []
        for s in sources:
            if isinstance(s, int):
                cand = [s]
            elif s[0] == "range":
                cand = list(range(s[1], s[2] + 1))
            else:
                cand = menu_tokens(blocks, s[1], s[2], s[3])
            for t in cand:
                if t in names and names[t] and t not in tokens:
                    tokens.append(t)
        if count is None:
            count = len(tokens)
        if len(tokens) < count:
            raise SystemExit(f"category {bit:#x}: {len(tokens)} tokens, {count} needed")
        records += [(bit, t, help_code) for t in tokens[:count]]
    return records


def build_alpha(names, categories):
    first_help = {}
    in_category = {}
    for bit, t, help_code in categories:
        first_help.setdefault(t, help_code)
        in_category.setdefault(t, set()).add(bit)
    # Category tokens first, then the other named tokens in code order,
    # units last. Every category token has a record, symbols without a
    # search key included (an empty key, sorted first), so that restricted
    # mode still offers them in their categories; any other token needs a
    # search key, and a one-byte token a name longer than one character
    # (not the number suffixes).
    order = sorted(names, key=lambda t: (t not in in_category, (t >> 8) == 0xE7, t))
    chosen = [t for t in order
              if t in in_category or (search_key(names[t]) and (t > 0xFF or len(names[t]) > 1))][:ALPHA_COUNT]
    if len(chosen) != ALPHA_COUNT:
        raise SystemExit(f"{len(chosen)} alphabetical records, {ALPHA_COUNT} needed")
    # Restricted: every AX command, then by category in the order above.
    restricted = [t for t in chosen if search_key(names[t]).startswith("AX")]
    for bit in RESTRICTED_FROM:
        for t in sorted(chosen):
            if bit in in_category.get(t, ()) and t not in restricted:
                restricted.append(t)
    # Then the rest of the F7 page, which holds the program and setup commands.
    restricted += [t for t in sorted(chosen) if t >> 8 == 0xF7 and t not in restricted]
    # Then F9-page commands of no category (graph settings).
    restricted += [t for t in sorted(chosen) if t >> 8 == 0xF9 and t not in in_category and t not in restricted]
    if len(restricted) < RESTRICTED_COUNT:
        raise SystemExit(f"{len(restricted)} restricted candidates, {RESTRICTED_COUNT} needed")
    restricted = set(restricted[:RESTRICTED_COUNT])
    # Display texts: names that begin with a blank lose it; then names that
    # end in "(" are shown without it.
    display = {}
    for t in sorted(chosen):
        if names[t].startswith(b" ") and len(names[t]) > 1:
            display[t] = names[t][1:]
    for t in sorted(chosen, key=lambda t: search_key(names[t])):
        if len(display) >= DISPLAY_TEXT_COUNT:
            break
        if t not in display and names[t].endswith(b"(") and len(names[t]) > 2:
            display[t] = names[t][:-1]
    if len(display) != DISPLAY_TEXT_COUNT:
        raise SystemExit(f"{len(display)} display texts, {DISPLAY_TEXT_COUNT} needed")
    rows = [(search_key(names[t]), t) for t in chosen]
    rows.sort()
    return [(t, key, t in restricted, first_help.get(t, ""), display.get(t, b"")) for key, t in rows]


def c_text(b):
    out = '"'
    for x in b:
        out += chr(x) if 0x20 <= x < 0x7F and chr(x) not in '"\\?' else f'\\{x:03o}'
    return out + '"'


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    out = argv[1]
    names = load_tokens()
    blocks = menu_tables_gen.parse(os.path.join(ROOT, "tools", "menu-tables", "menu_tables.txt"))
    categories = build_categories(names, blocks)
    alpha = build_alpha(names, categories)
    with open(out, "w", encoding="utf-8") as f:
        f.write("// The CATALOG's tables. Generated by tools/catalog-data/catalog_gen.py from the\n")
        f.write("// token display names and the function-key menu tables; do not edit.\n")
        f.write('#include "firmware/catalog/catalog_data.h"\n\n')
        f.write(f"const CatalogEntry g_catalog_entries[{len(categories) + 1}] = {{\n")
        for bit, t, help_code in categories:
            f.write(f"    {{0x{bit:X}u, 0, 0x{t:04X}, 0, {c_text(help_code.encode())}}},\n")
        f.write('    {0x80000000u, 0, 0xFFFF, 0, ""},\n};\n\n')
        f.write(f"const CatalogAlphaEntry g_catalog_alpha[{len(alpha) + 1}] = {{\n")
        for t, key, restricted, help_code, display in alpha:
            flags = "0x80000000u" if restricted else "0"
            f.write(f"    {{0x{t:04X}, 0, {c_text(key.encode())}, {flags}, {c_text(help_code.encode())}, "
                    f"{c_text(display)}}},\n")
        f.write('    {0xFFFF, 0, "", 0, "", ""},\n};\n')
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
