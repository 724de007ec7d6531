// One evaluation at a new value of the variable, and the derivatives.
#include <cstring>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/letters/letters.h"

int calc_eval_with(const CalcValue* value, uint8_t letter, uint32_t flags, const CalcExpr* expr, TupleValue* record,
                   uint16_t* end) {
  // An error value leaves the letter as it was, yet the evaluation still runs, with whatever the
  // letter held before.
  if (!val_is_error(value->b)) var_store_letter(letter == kTokX ? 'X' : letter, value->b);
  std::memset(record->b, 0, kTupleCountByte);  // the count byte stays: it asks for the order
  return calc_expr_evaluate(expr, flags, record, end);
}

int calc_eval_at_x(const BcdReal* x, uint32_t caller_flags, const CalcExpr* expr, TupleValue* record) {
  const uint8_t order = record->b[kTupleCountByte];
  // The caller sets the order in the record beforehand; it is checked before X is stored, so a
  // refused order leaves X unchanged.
  if (order != 1 && order != 2) {
    val_set_error(record->b, 3);
    return 0;
  }
  const bool nested = (g_setup_record[SETUP_EVAL_CONTEXT] & 0x1F) != 0;
  // Only bit 0x800 of the caller's flags gets through: 0x8FF in a nested context gives 0x810004 |
  // 0x800 = 0x810804.
  const uint32_t flags = (nested ? kCalcEvalFlagsNested : kCalcEvalFlags) | (caller_flags & kCalcCallerBit);
  CalcValue value{};
  std::memcpy(value.b, x->bytes, 12);
  uint16_t end = 0;
  return calc_eval_with(&value, 'X', flags, expr, record, &end);
}

namespace {

// The order serves twice, as the request in the count byte and as the index of the part read back;
// part 0 is f itself, so order 2 returns f''. On failure the error comes from the record's first
// 12 bytes.
int derivative(const BcdReal* x, uint32_t caller_flags, const CalcExpr* expr, uint8_t order, BcdReal* result) {
  TupleValue record{};
  record.b[kTupleCountByte] = order;
  if (!calc_eval_at_x(x, caller_flags, expr, &record)) return std::memcpy(result->bytes, record.b, 12), 0;
  *result = *tuple_part(&record, order);
  return 1;
}

}  // namespace

int calc_derivative(const BcdReal* x, uint32_t caller_flags, const CalcExpr* expr, BcdReal* result) {
  return derivative(x, caller_flags, expr, 1, result);
}

int calc_derivative2(const BcdReal* x, uint32_t caller_flags, const CalcExpr* expr, BcdReal* result) {
  return derivative(x, caller_flags, expr, 2, result);
}
