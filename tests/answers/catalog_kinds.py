"""The reasons a token may have no answering ledger line: a fixed set of
kinds, each met only by the tokens whose table entry (catalog_tokens.Entry)
fits it. A row of catalog_rows.txt is `NAME<TAB>KIND: why`, so a reason
borrowed from a token of another kind fails."""

from catalog_tokens import COMPUTING_FLAGS

# Operand rows that read a value a screen or command stored.
STORED_ROWS = {"expr_function_ref", "expr_vwin_var", "expr_vwinr_var", "expr_operand_zoom_factor", "expr_dyna_var",
               "expr_result_matrix", "expr_finance_var", "expr_list_operand", "expr_table_range_var",
               "expr_recursion_var", "expr_stat_result"}
# Statement classes the calculation line runs as statements, not expressions
# (firmware/expr/cmdline/cmd_line.h).
COMMAND_LINE_CLASSES = {0x10, 0x37}
# The statement class of the graph and drawing commands (statement_classes.tsv).
GRAPH_COMMAND_CLASS = 0x03
# The kind whose token's error lines are its coverage.
ERROR_ONLY = "every use is an error"


def _no_value(entry):
    return entry.gives_no_value()


def _row_in(*rows):
    return lambda entry: entry.operand_row in rows


def _stored(entry):
    return entry.operand_row in STORED_ROWS or (entry.operand_row is None and not entry.computes())


# kind: (what the table entry must be, the test)
KINDS = {
    "a statistics result variable": ("an operand row reading the result store",
                                     _row_in("expr_stat_result", "expr_stat_mode_list")),
    "a distribution result variable": ("an operand row reading the result store", _row_in("expr_stat_result")),
    "a program command (flow, input, output, link)": ("a command without a value", _no_value),
    "reads the key pressed or the last answer back": ("the key or Ans operand row",
                                                      _row_in("expr_getkey", "expr_ans_var")),
    "a command-line statement": ("a statement class the calculation line runs as a statement",
                                 lambda entry: entry.statement_class in COMMAND_LINE_CLASSES),
    "a random draw": ("a random operand row", _row_in("expr_ran_hash", "expr_random_function", "expr_ran_samp")),
    "a spreadsheet cell function": ("a cell function's operand row", _row_in("expr_cell_range_func", "expr_cell_if")),
    "a graph or drawing command": ("a command without a value, a graph command with arguments, or the pixel test",
                                   lambda entry: _no_value(entry) or entry.operand_row == "expr_pxltest"
                                   or (entry.statement_class == GRAPH_COMMAND_CLASS and entry.operand_row is None
                                       and not entry.flags & COMPUTING_FLAGS)),
    "a display setting": ("a command without a value", _no_value),
    "a setting of how graphs, statistics graphs or colours are drawn": ("a command without a value", _no_value),
    "a stored variable": ("an operand row reading a stored value, or no computing role", _stored),
    ERROR_ONLY: ("a command the calculation line refuses as a value (no operand row, no computing role)",
                 lambda entry: entry.operand_row is None and not entry.computes()),
}


def kind_of(reason):
    """(kind, fault or None) of a row's reason."""
    kind = reason.split(":", 1)[0].strip()
    if kind not in KINDS:
        return None, f"'{kind}' is no reason kind (catalog_kinds.py lists them)"
    return kind, None


def fits(kind, entry):
    """None when the token's table entry fits the kind, else the fault."""
    wanted, test = KINDS[kind]
    return None if test(entry) else f"its table entry ({entry.describe()}) is not {wanted}"
