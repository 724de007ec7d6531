"""The tokens the catalog check reaches and what the expression tables say
of each of them.

Reached are
- the CATALOG's category and alphabetical records (the generated tables);
- every unit of the unit table (firmware/number/units/units.inc): the
  alphabetical records end before most of them;
- the conversion menu: the tokens of OPTN's unit-conversion pages (the
  cells built only with the unit-conversion feature, tools/menu-tables) and
  the units of its category tabs (firmware/dialogs/unit_popup);
- every other named token the expression tables give a computing role: a
  function, operator, postfix or unit flag (tools/expr/token_ranges.tsv),
  bracketed arguments (arg_counts.tsv) or an operand row that calculates
  (operand_rows.tsv).

A token's table entry is its statement class (statement_classes.tsv), the
function of its operand row, its flags and whether it takes bracketed
arguments: the row kinds of catalog_rows.txt
are checked against it."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
EXPR = os.path.join(ROOT, "tools", "expr")

# Flags of a token that computes a value from its operands.
COMPUTING_FLAGS = {"prefix_function", "binary_operator", "postfix", "paren_function", "opens_call", "unit"}
# Operand rows that read a literal, a letter or a stored value back:
# operands, not calculations.
READING_ROWS = {"expr_number_literal", "expr_literal_binary", "expr_literal_octal", "expr_literal_decimal",
                "expr_literal_hex", "expr_letter_or_cell", "expr_operand_x", "expr_r_var", "expr_theta_var",
                "expr_operand_default", "expr_list_literal", "expr_matrix_literal", "expr_cell_ref"}
STATEMENT_EXPRESSION = 0x02


def _rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            yield line.rstrip("\n").split("\t")


def _codes(item):
    if "-" in item:
        low, high = item.split("-")
        return set(range(int(low, 16), int(high, 16) + 1))
    return {int(item, 16)}


class Entry:
    """What the tables say of one token."""

    def __init__(self, statement_class, operand_row, flags, takes_arguments):
        self.statement_class = statement_class
        self.operand_row = operand_row      # None: the default row
        self.flags = flags
        self.takes_arguments = takes_arguments  # a bracketed function (arg_counts.tsv)

    def computes(self):
        return (bool(self.flags & COMPUTING_FLAGS) or self.takes_arguments
                or (self.operand_row or "expr_operand_default") not in READING_ROWS)

    def gives_no_value(self):
        """A command or setting: no statement class of an expression, no
        operand row and no computing flag."""
        return (self.statement_class != STATEMENT_EXPRESSION and self.operand_row is None
                and not self.flags & COMPUTING_FLAGS and not self.takes_arguments)

    def describe(self):
        flags = ",".join(sorted(self.flags & COMPUTING_FLAGS)) or "-"
        return (f"class {self.statement_class:02X}, operand row {self.operand_row or '-'}, flags {flags}"
                + (", bracketed arguments" if self.takes_arguments else ""))


def read_flags():
    """{code: set of flags} from token_ranges.tsv, every mode together."""
    members = {}
    for flag, _mode, items in _rows(os.path.join(EXPR, "token_ranges.tsv")):
        found = members.setdefault(flag, set())
        for item in items.split():
            drop = item.startswith("!")
            item = item.lstrip("!")
            codes = set(members.get(item[1:], ())) if item.startswith("@") else _codes(item)
            found.difference_update(codes) if drop else found.update(codes)
    flags = {}
    for flag, codes in members.items():
        if flag == "closer":
            continue
        for code in codes:
            flags.setdefault(code, set()).add(flag)
    for code in members.get("closer", ()):
        flags.get(code, set()).discard("postfix")
    return flags


def read_entries():
    """{code: Entry} for every code any table names."""
    classes, operand_rows = {}, {}
    for statement_class, items in _rows(os.path.join(EXPR, "statement_classes.tsv")):
        for item in items.split():
            for code in _codes(item):
                classes[code] = int(statement_class, 16)
    for items, _kind, _family, function in _rows(os.path.join(EXPR, "operand_rows.tsv")):
        for item in items.split():
            for code in _codes(item):
                operand_rows[code] = function
    with_arguments = set()
    for _low, _high, items in _rows(os.path.join(EXPR, "arg_counts.tsv")):
        with_arguments.update(int(item, 16) for item in items.split())
    flags = read_flags()
    return lambda code: Entry(classes.get(code, 0), operand_rows.get(code), flags.get(code, set()),
                              code in with_arguments)


def unit_codes(path):
    """The unit tokens of the unit table (rows with a token text)."""
    with open(path, encoding="utf-8") as f:
        found = {0xE700 | int(c, 16) for c in re.findall(r"^UNIT\(0x([0-9A-F]{2}), \"", f.read(), re.M)}
    if not found:
        raise SystemExit(f"catalog: no units in {path}")
    return found


def conversion_menu_codes(menus, tabs):
    """The tokens of the conversion menu: its pages' cells (a page opened by
    a cell built only with the unit-conversion feature, and the pages its
    page key turns to) and the units of its category tabs."""
    rows = {}
    with open(menus, encoding="utf-8") as f:
        for line in f:
            match = re.match(r"^(\d+) \|(.*)$", line.rstrip("\n"))
            if match:
                rows.setdefault(int(match.group(1)), match.group(2).split("|"))
    pages = [int(p) for cells in rows.values() for cell in cells for p in re.findall(r"^\s*\?.*>(\d+)\s*$", cell)]
    found, seen = set(), set()
    while pages:
        page = pages.pop()
        if page in seen or page not in rows:
            continue
        seen.add(page)
        for cell in rows[page]:
            found |= {int(c, 16) for c in re.findall(r"\b0x([0-9A-F]{4})\s*$", cell)}
            pages += [int(p) for p in re.findall(r"=(\d+)\s*$", cell)]
    with open(tabs, encoding="utf-8") as f:
        found |= {int(c, 16) for c in re.findall(r"\b0x(E7[0-9A-F]{2})\b", f.read())}
    if not seen:
        raise SystemExit(f"catalog: no conversion menu in {menus}")
    return found


UNITS = os.path.join(ROOT, "firmware", "number", "units", "units.inc")
MENUS = os.path.join(ROOT, "tools", "menu-tables", "menu_tables.txt")
UNIT_TABS = os.path.join(ROOT, "firmware", "dialogs", "unit_popup", "unit_tables.cpp")


def reached(catalog, names, entry_of, units=UNITS, menus=MENUS, tabs=UNIT_TABS):
    """{code: where it comes from} of every token the check reaches; `names`
    the named tokens, {code: program-text name}."""
    origin = {code: "CATALOG" for code in catalog}
    for code in sorted(unit_codes(units)):
        origin.setdefault(code, "unit")
    for code in sorted(conversion_menu_codes(menus, tabs)):
        origin.setdefault(code, "conversion menu")
    for code, name in names.items():
        if code not in origin and not name.startswith(b"@") and name.strip() and entry_of(code).computes():
            origin[code] = "token"
    return origin
