// FMin( and FMax(: the point of [a, b] where the expression in X is
// smallest or largest, as the list {x, f(x)}; X is put back.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/calculus/calculus_frame.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/lists/element_block.h"
#include "firmware/number/stored/num_stored.h"

namespace {
// The second token byte that tells FMax( from FMin(; both share the rest of the code.
constexpr uint8_t kFMax = 0x2B;
constexpr uint16_t kDefaultLevels = 4, kMaxLevels = 9;
constexpr uint16_t kRelAtMost = 10;

const BcdReal* real_of(const CalcValue* v) { return reinterpret_cast<const BcdReal*>(v->b); }

// {x, y} as a new real list in out: 1, or 0 with error 4.
int pair_list(const BcdReal* x, const BcdReal* y, CalcValue* out) {
  // The two numbers go into a block of their own, which is handed to out only when both elements
  // are in place.
  ElementBlock block;
  if (const uint8_t code = eblock_alloc(&block, 2)) return expr_set_error(out, code);
  const BcdReal* parts[2] = {x, y};
  for (uint32_t i = 0; i < 2; ++i) {
    CalcValue element = {};
    std::memcpy(element.b, parts[i]->bytes, 12);
    if (const uint8_t code = eblock_put(&block, i, &element)) return expr_set_error(out, code);
  }
  *out = CalcValue{};
  // Two rows and one column: x is the first element, f(x) the second.
  eblock_give(&block, out, kValListKind, 2, 1);
  return 1;
}

// a, b and the precision n; 0 with the error in a.
int read_args(TokCursor* cursor, Token* token, ParserState* state, CalcValue* a, CalcValue* b, BcdReal* n) {
  // The expression is stepped over unevaluated; only the arguments behind it are calculated here.
  if (const uint8_t code = expr_check_expr_arg(token, cursor)) return expr_set_error(a, code);
  if (!calculus_next_arg(cursor, token, state, kArgScalar, a)) return 0;
  if (token->lead != ',') return expr_set_error(a, 2);
  // The caller reports errors from a alone, so an error in b, or in the precision further down, is
  // moved there.
  if (!calculus_next_arg(cursor, token, state, kArgScalar, b)) return *a = *b, 0;
  // The interval must run upwards: a = 3 with b = 1 ends in error 76 before any search begins.
  if (num_compare(real_of(b), real_of(a), kRelAtMost) == 1) return expr_set_error(a, 76);
  uint16_t levels = kDefaultLevels;
  if (token->lead == ',') {
    TupleValue given = {};
    if (!calculus_next_arg(cursor, token, state, kArgScalar, tuple_calc(&given))) return *a = *tuple_calc(&given), 0;
    // A precision that is given must be an integer within the limit of 9; left out, it stays 4.
    if (!expr_eval_int_arg(&given, kMaxLevels, &levels)) return *a = *tuple_calc(&given), 0;
  }
  num_from_int32(n, levels);
  return 1;
}
}  // namespace

int expr_fmin_fmax(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state) {
  // The token and the cursor are both noted before read_args, which moves them on to the end of
  // the arguments.
  const int maximum = token->second == kFMax;
  const TokCursor expr_start = *cursor;
  CalcValue a = {}, b = {};
  BcdReal n = {};
  if (!read_args(cursor, token, state, &a, &b, &n)) return expr_operand_fail(value, &a);
  const CalcExpr expr = calculus_expr_at(expr_start, state);
  BcdReal x = {}, y = {};
  int ok;
  {
    // a, b and the precision are evaluated by now, so they saw the user's X; the block ends before
    // the list is built, and X is back by then.
    SavedLetterX saved;
    ok = calc_fmin_fmax(real_of(&a), real_of(&b), &n, &expr, maximum, &x, &y);
  }
  CalcValue result = {};
  // If the search fails, x carries the error and pair_list is not run, so this copy is what gets
  // reported. On success pair_list replaces it with the list or with its own error.
  std::memcpy(result.b, x.bytes, 12);
  if (!ok || !pair_list(&x, &y, &result)) return expr_operand_fail(value, &result);
  calculus_close(cursor, token);
  return expr_operand_answer(value, &result);
}
