// The integral, linear Integral(f, a, b[, tol]) or the template with the
// boxes f, a and b: the Gauss-Kronrod routine over [a, b]; X is put back.
#include "expr_operand_workers.h"
#include "firmware/calc/calc_num.h"
#include "firmware/calc/integrate/integrate.h"
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/calculus/calculus_frame.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"

namespace {
constexpr uint8_t kIntegralFailedBit = 0x20;  // SETUP byte 74: tells the graph engine

struct Bounds {
  CalcValue lower, upper, tolerance;
  bool has_tolerance;
};

// Integral[f][a][b]: each bound ends at its box closer or separator.
int template_bounds(TokCursor* cursor, Token* token, ParserState* state, Bounds* b) {
  if (const int code = expr_check_template_expr(cursor, token, 1))
    return expr_set_error(&b->lower, static_cast<uint8_t>(code));
  if (token->lead != kTokBoxNext && token->lead != ',') return expr_set_error(&b->lower, 2);
  if (!calculus_next_arg(cursor, token, state, kArgScalar, &b->lower)) return 0;
  if (token->lead != kTokBoxNext) return expr_set_error(&b->lower, 2);
  if (!calculus_next_arg(cursor, token, state, kArgScalar, &b->upper)) return b->lower = b->upper, 0;
  return token->lead == kTokBoxClose ? 1 : expr_set_error(&b->lower, 2);
}

int linear_bounds(TokCursor* cursor, Token* token, ParserState* state, Bounds* b) {
  if (const uint8_t code = expr_check_expr_arg(token, cursor)) return expr_set_error(&b->lower, code);
  if (!calculus_next_arg(cursor, token, state, kArgScalar, &b->lower)) return 0;
  if (token->lead != ',') return expr_set_error(&b->lower, 2);
  if (!calculus_next_arg(cursor, token, state, kArgScalar, &b->upper)) return b->lower = b->upper, 0;
  if (token->lead != ',') return 1;
  if (!calculus_next_arg(cursor, token, state, kArgScalar, &b->tolerance)) return b->lower = b->tolerance, 0;
  if (num_sign(reinterpret_cast<const BcdReal*>(b->tolerance.b)) != 4) return expr_set_error(&b->lower, 16);
  b->has_tolerance = true;
  return 1;
}
}  // namespace

int expr_integral(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const bool in_template = calculus_template_follows(cursor);
  const TokCursor expr_start = in_template ? calculus_box_start(cursor) : *cursor;
  Bounds b = {};
  const int read = in_template ? template_bounds(cursor, token, state, &b) : linear_bounds(cursor, token, state, &b);
  if (!read) return expr_operand_fail(value, &b.lower);
  // Inside a Solve( the integral is evaluated again and again: a coarser default keeps it quick.
  BcdReal tolerance = b.has_tolerance ? *reinterpret_cast<const BcdReal*>(b.tolerance.b) : BcdReal{};
  // fixed: the integral's relative tolerance inside a Solve(
  if (!b.has_tolerance && expr_has_solve_marker(state)) tolerance = num_real_from_text("1E-5");
  const CalcExpr expr = calculus_expr_at(expr_start, state);
  CalcValue result = {};
  int ok;
  {
    SavedLetterX saved;
    ok = calc_integrate(reinterpret_cast<const BcdReal*>(b.upper.b), reinterpret_cast<const BcdReal*>(b.lower.b),
                        &result, &tolerance, &expr);
  }
  if (!ok) {
    if (g_setup_record[SETUP_EVAL_CONTEXT] != 0) g_setup_record[SETUP_EVAL_CONTEXT] |= kIntegralFailedBit;
    return expr_operand_fail(value, &result);
  }
  calculus_close(cursor, token);
  return expr_operand_answer(value, &result);
}
