// Sigma(: the expression summed over an arithmetic run of its variable.
#include <cstring>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/number/typed/typed.h"

namespace {

CalcValue as_value(const BcdReal& x) {
  CalcValue v{};
  std::memcpy(v.b, x.bytes, 12);
  return v;
}

}  // namespace

int calc_sum_sequence(const BcdReal* start, const BcdReal* end, const BcdReal* step, uint8_t var_token,
                      const CalcExpr* expr, CalcValue* result) {
  const CalcValue first = as_value(*start), last = as_value(*end);
  if (!calc_is_integer_value(&first) || !calc_is_integer_value(&last)) return calc_fail_code(result, 64);
  const BcdReal zero{};
  if (calc_holds(step, &zero, kRelLt)) return calc_fail_code(result, 16);
  if (calc_holds(end, start, kRelLt)) return calc_fail_code(result, 76);
  BcdReal span, less;
  calc_op(end, start, kOpSub, &span);
  calc_op(&span, step, kOpSub, &less);
  // Refuses a step too small to change the span, such as 1 against 10^20. A step of 0 passes the
  // sign test above and is caught here, as the difference is then the span itself.
  if (calc_holds(&less, &span, kRelEq)) return calc_fail_code(result, 80);

  CalcValue sum{};
  BcdReal k = *start;
  for (;;) {
    const CalcValue kv = as_value(k);
    TupleValue record{};
    uint16_t token = 0;
    if (!calc_eval_with(&kv, var_token, kCalcEvalFlags, expr, &record, &token)) {
      std::memcpy(result->b, record.b, 24);
      return 0;
    }
    if (token != kTokComma && token != kTokSeparator) return calc_fail_code(result, 2);
    CalcValue added;
    val_add(&sum, tuple_calc(&record), &added, 0);
    val_trim_digits(&added, &sum);
    if (val_is_error(sum.b)) return *result = sum, 0;
    BcdReal next;
    if (!calc_op(&k, step, kOpAdd, &next)) return calc_fail_code(result, next.bytes[1]);
    // The span test does not cover a large k: from 10^20 to 10^20 by 1 it passes, but k + 1 rounds
    // back to k and the loop would never end.
    if (calc_holds(&next, &k, kRelEq)) return calc_fail_code(result, 80);
    // Tested before k moves on, so no value past the end is evaluated: 1 to 10 by 4 uses 1, 5 and
    // 9, then stops at 13.
    if (calc_holds(end, &next, kRelLt)) break;
    k = next;
  }
  *result = sum;
  return 1;
}
