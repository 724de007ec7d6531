// The evaluator as the Spreadsheet's formulas and conditions reach it.
#include "firmware/expr/cells/cell_services.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/sheet/formula/formula_services.h"

namespace {
// Formulas are read from copies: a cell's text may lie in an item, and the
// evaluation may make an item, which moves it.
int eval_formula(const char* text, CalcValue* out) {
  const TokTextCopy copy(text);
  TokCursor cursor = copy.cursor();
  Token token = {1, 0, 0};
  return expr_eval_with_break(&cursor, &token, out, 1);
}

int evaluate(const char* text, CalcValue* out) {
  const TokTextCopy copy(text);
  TokCursor cursor = copy.cursor();
  return expr_evaluate(&cursor, out, EXPR_MODE_ANY);
}
}  // namespace

void expr_install_sheet_services() { g_sheet_expr = {eval_formula, evaluate, list_max_min}; }
