// d/dx( and d^2/dx^2(: the expression is evaluated once at the point with
// the derivatives carried through every operation; X is put back afterwards.
#include <algorithm>

#include "expr_operand_workers.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/calculus/calculus_frame.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/sysvars/sysvar_workers.h"

namespace {
// The point and the closer of the template d/dx[f][a].
int template_point(TokCursor* cursor, Token* token, ParserState* state, TokCursor* expr_start, CalcValue* point) {
  *expr_start = calculus_box_start(cursor);
  // The start of the expression was saved above because this check moves the cursor past it.
  // Afterwards the record holds the token that follows the expression.
  if (const int code = expr_check_template_expr(cursor, token, 0))
    return expr_set_error(point, static_cast<uint8_t>(code));
  // The check also accepts an expression that simply ends, but the template has no default point,
  // so a separator is required here.
  if (token->lead != kTokBoxNext && token->lead != ',') return expr_set_error(point, 2);
  if (!calculus_next_arg(cursor, token, state, kArgScalar, point)) return 0;
  // The box closer stays in the record; calculus_close reads past it once the result is known to
  // be good.
  return token->lead == kTokBoxClose ? 1 : expr_set_error(point, 2);
}

// d/dx(f[, a[, ignored]]): without a point, the current X.
int linear_point(TokCursor* cursor, Token* token, ParserState* state, TokCursor* expr_start, CalcValue* point) {
  *expr_start = *cursor;
  if (const uint8_t code = expr_check_expr_arg(token, cursor)) return expr_set_error(point, code);
  if (token->lead != ',') {
    TupleValue x = {};
    // On failure x holds the error, which is moved to point because the caller looks for it there.
    if (!expr_letter_checked(&x, kTokLetterX)) return *point = *tuple_calc(&x), 0;
    *point = *tuple_calc(&x);
    return 1;
  }
  if (!calculus_next_arg(cursor, token, state, kArgScalar, point)) return 0;
  if (token->lead == ',') {
    CalcValue third = {};  // read for its errors only
    if (!calculus_next_arg(cursor, token, state, kArgScalar, &third)) return *point = third, 0;
    val_release(&third);
  }
  return 1;
}

// Common path of both orders: read the point, find the expression again, calculate with X
// protected, then hand over the answer. An error at any step goes out through expr_operand_fail.
int derivative(int order, TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, uint32_t flags) {
  TokCursor expr_start = *cursor;
  CalcValue point = {};
  // Both readers leave the start of the expression in expr_start and either the point or the error
  // in point, so the rest need not know which form was typed.
  const int read = calculus_template_follows(cursor) ? template_point(cursor, token, state, &expr_start, &point)
                                                     : linear_point(cursor, token, state, &expr_start, &point);
  if (!read) return expr_operand_fail(value, &point);
  const CalcExpr expr = calculus_expr_at(expr_start, state);
  BcdReal result = {};
  int ok;
  {
    // X is saved only after the point has been evaluated and put back before the answer is built,
    // on failure too.
    SavedLetterX saved;
    const auto* x = reinterpret_cast<const BcdReal*>(point.b);
    ok = order == 1 ? calc_derivative(x, flags, &expr, &result) : calc_derivative2(x, flags, &expr, &result);
  }
  CalcValue answer = {};
  // Copied before ok is tested, because after a failure these bytes are what expr_operand_fail
  // receives as the error.
  std::copy(result.bytes, result.bytes + 12, answer.b);
  if (!ok) return expr_operand_fail(value, &answer);
  calculus_close(cursor, token);
  return expr_operand_answer(value, &answer);
}
}  // namespace

int expr_derivative(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, uint32_t flags) {
  return derivative(1, value, cursor, token, state, flags);
}

int expr_second_derivative(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state, uint32_t flags) {
  return derivative(2, value, cursor, token, state, flags);
}
