// Solve(f, x0[, a, b]): one root of the equation near x0, which goes into X first.
#include <algorithm>

#include "expr_operand_workers.h"
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/calculus/calculus_frame.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/number/text/num_text.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {
// The initial value and the bounds (the largest stored magnitudes when not given); 0 with the error in x0.
int read_args(TokCursor* cursor, Token* token, ParserState* state, CalcValue* x0, CalcValue* a, CalcValue* b) {
  if (const uint8_t code = expr_check_expr_arg(token, cursor)) return expr_set_error(x0, code);
  if (!calculus_next_arg(cursor, token, state, kArgPlainReal, x0)) return 0;
  if (token->lead != ',') {
    // Only x0 was given. The bounds are stored reals of 12 bytes, copied into cleared values so
    // that the remaining bytes are 0.
    const BcdReal lower = num_real_from_text("-9.99999999999999E99"), upper = num_real_from_text("9.99999999999999E99");
    *a = CalcValue{};
    *b = CalcValue{};
    std::copy(lower.bytes, lower.bytes + 12, a->b);
    std::copy(upper.bytes, upper.bytes + 12, b->b);
    return 1;
  }
  // The caller looks for the error in x0 alone, so a bound's error is moved there.
  if (!calculus_next_arg(cursor, token, state, kArgPlainReal, a)) return *x0 = *a, 0;
  // One bound without the other is refused: Solve(f, x0, a) gives error 2.
  if (token->lead != ',') return expr_set_error(x0, 2);
  if (!calculus_next_arg(cursor, token, state, kArgPlainReal, b)) return *x0 = *b, 0;
  return 1;
}
}  // namespace

int expr_solve(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // Saved before read_args moves the cursor, since the expression is evaluated from here later.
  const TokCursor expr_start = *cursor;
  CalcValue x0 = {}, a = {}, b = {};
  if (!read_args(cursor, token, state, &x0, &a, &b)) return expr_operand_fail(value, &x0);
  // Done after the arguments are read, so a bound that uses X sees its old value, and before
  // solve_equation, which is not passed x0.
  var_set_letter(kTokLetterX, x0.b);
  const CalcExpr expr = calculus_expr_at(expr_start, state);
  // The solver gets its own cursor and token, leaving the caller's behind the arguments for
  // calculus_close.
  TokCursor at{expr.at, expr.start, expr_start.end};
  Token first = tok_from_code(expr.token);
  CalcValue result = {};
  if (!solve_equation(&a, &b, &result, &at, &first, state))
    return expr_operand_error(value, val_is_error(result.b) ? result.b[1] : ERR_TIME_OUT);
  calculus_close(cursor, token);
  return expr_operand_answer(value, &result);
}
