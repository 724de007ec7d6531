// Seq( and Sigma(: the expression at every value of its variable from start
// to end, as a list or a sum. The variable keeps the last value used.
#include "expr_operand_workers.h"
#include "firmware/calc/list_seq.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/calculus/calculus_frame.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/stored/num_stored.h"

namespace {
constexpr uint16_t kRelLess = 8;
constexpr int kIntegerClass = 3;

const BcdReal* real_of(const CalcValue* v) { return reinterpret_cast<const BcdReal*>(v->b); }

struct Range {
  uint8_t var;
  CalcValue start, end, step;  // the first error lands in start
};

// ',' (or the template's box separator) and a variable token, then the
// separator before the start value. 0 with error 2 in r->start.
int read_variable(TokCursor* cursor, Token* token, uint8_t separator, Range* r) {
  if (token->lead != separator) return expr_set_error(&r->start, 2);
  tok_next(cursor, token);
  if (!calculus_is_variable(token)) return expr_set_error(&r->start, 2);
  r->var = token->lead;
  tok_next(cursor, token);
  return token->lead == separator ? 1 : expr_set_error(&r->start, 2);
}

// Start and end, each behind the separator in the record.
int read_limits(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, uint8_t separator, Range* r) {
  if (!calculus_next_arg(cursor, token, state, flags, &r->start)) return 0;
  if (token->lead != separator) return expr_set_error(&r->start, 2);
  if (!calculus_next_arg(cursor, token, state, flags, &r->end)) return r->start = r->end, 0;
  return 1;
}

// Sigma(f, v, a, b[, step]) or the template with the boxes f, v, a, b.
int sigma_args(TokCursor* cursor, Token* token, ParserState* state, TokCursor* expr_start, Range* r) {
  const bool in_template = calculus_template_follows(cursor);
  uint8_t separator = ',';
  if (in_template) {
    *expr_start = calculus_box_start(cursor);
    if (const int code = expr_check_template_expr(cursor, token, 0))
      return expr_set_error(&r->start, static_cast<uint8_t>(code));
    separator = kTokBoxNext;
  } else if (const uint8_t code = expr_check_expr_arg(token, cursor)) {
    return expr_set_error(&r->start, code);
  }
  if (!read_variable(cursor, token, separator, r) || !read_limits(cursor, token, state, kArgPlainReal, separator, r))
    return 0;
  if (num_integer_class(real_of(&r->start)) != kIntegerClass || num_integer_class(real_of(&r->end)) != kIntegerClass)
    return expr_set_error(&r->start, 64);
  if (num_compare(real_of(&r->end), real_of(&r->start), kRelLess) == 1) return expr_set_error(&r->start, 76);
  num_from_int32(reinterpret_cast<BcdReal*>(r->step.b), 1);
  if (in_template) return token->lead == kTokBoxClose ? 1 : expr_set_error(&r->start, 2);
  if (token->lead != ',') return 1;
  if (!calculus_next_arg(cursor, token, state, kArgPlainReal, &r->step)) return r->start = r->step, 0;
  return num_sign(real_of(&r->step)) == 4 ? 1 : expr_set_error(&r->start, 16);
}
}  // namespace

int expr_seq(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  const TokCursor expr_start = *cursor;
  Range r = {};
  if (const uint8_t code = expr_check_expr_arg(token, cursor)) return expr_operand_error(value, code);
  if (!read_variable(cursor, token, ',', &r) || !read_limits(cursor, token, state, kArgScalar, ',', &r))
    return expr_operand_fail(value, &r.start);
  if (token->lead != ',') return expr_operand_error(value, 2);
  if (!calculus_next_arg(cursor, token, state, kArgScalar, &r.step)) return expr_operand_fail(value, &r.step);
  const CalcExpr expr = calculus_expr_at(expr_start, state);
  CalcValue result = {};
  list_seq(&result, &expr, r.var, real_of(&r.start), real_of(&r.end), real_of(&r.step));
  if (val_is_error(result.b)) return expr_operand_fail(value, &result);
  calculus_close(cursor, token);
  return expr_operand_answer(value, &result);
}

int expr_sigma(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  TokCursor expr_start = *cursor;
  Range r = {};
  if (!sigma_args(cursor, token, state, &expr_start, &r)) return expr_operand_fail(value, &r.start);
  const CalcExpr expr = calculus_expr_at(expr_start, state);
  CalcValue result = {};
  if (!calc_sum_sequence(real_of(&r.start), real_of(&r.end), real_of(&r.step), r.var, &expr, &result))
    return expr_operand_fail(value, &result);
  calculus_close(cursor, token);
  return expr_operand_answer(value, &result);
}
