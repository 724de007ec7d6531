// Seq(: one evaluation of the expression per element, into a new list block.
#include "firmware/calc/list_seq.h"

#include <cstring>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/statcalc/regress/list_sums.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

constexpr uint32_t kMaxElements = 999;

CalcValue value_of(const BcdReal& x) {
  CalcValue v{};
  std::memcpy(v.b, x.bytes, 12);
  return v;
}

// (end - start) / step + 1 as a plain decimal; 0 with the error in *count.
bool element_count(const BcdReal* start, const BcdReal* end, const BcdReal* step, CalcValue* count) {
  const CalcValue s = value_of(*start), e = value_of(*end), d = value_of(*step), one = value_of(calc_real_u32(1));
  CalcValue span, quotient, sum;
  val_sub(&e, &s, &span, 0);
  val_div(&span, &d, &quotient, 0);
  val_add(&quotient, &one, &sum, 0);
  val_to_plain(&sum, count);
  return !val_is_error(count->b);
}

// start + i x step, each step rounded to its trailing digits.
bool element_x(uint32_t i, const BcdReal* start, const BcdReal* step, CalcValue* x) {
  const CalcValue iv = value_of(calc_real_u32(i)), d = value_of(*step), s = value_of(*start);
  CalcValue product, offset, sum;
  val_mul(&iv, &d, &product, 0);
  val_trim_digits(&product, &offset);
  if (val_is_error(offset.b)) return *x = offset, false;
  val_add(&s, &offset, &sum, 0);
  val_trim_digits(&sum, x);
  return !val_is_error(x->b);
}

// The expression at x into *element (real part only); 0 the error code.
uint8_t element_value(const CalcValue& x, uint8_t var_token, const CalcExpr* expr, uint8_t* element) {
  TupleValue record{};
  uint16_t end = 0;
  if (!calc_eval_with(&x, var_token, kCalcEvalFlags, expr, &record, &end)) return record.b[1];
  CalcValue* v = tuple_calc(&record);
  if (val_kind(v->b) != ValKind::Scalar) {  // the scalar flag refuses these; never keep a block
    val_free_temp(v);
    return 2;
  }
  if (end != kTokComma && end != kTokSeparator) return 2;
  CalcValue tidy;
  val_trim_digits(v, &tidy);
  if (val_is_error(tidy.b)) return tidy.b[1];
  if (val_is_complex(tidy.b)) return 25;
  std::memcpy(element, tidy.b, 12);
  return 0;
}

CalcValue* fail(CalcValue* r, uint16_t code) {
  std::memset(r->b, 0, sizeof r->b);
  val_set_err(r, code);
  return r;
}

}  // namespace

CalcValue* list_seq(CalcValue* r, const CalcExpr* expr, uint8_t var_token, const BcdReal* start, const BcdReal* end,
                    const BcdReal* step) {
  uint16_t e = 0;
  if (!list_seq_check(start, end, step, &e)) return fail(r, e);
  CalcValue count;
  if (!element_count(start, end, step, &count)) return fail(r, count.b[1]);
  BcdReal c, most = calc_real_u32(kMaxElements), whole;
  std::memcpy(c.bytes, count.b, 12);
  if (calc_holds(&c, &most, kRelGt)) return fail(r, 78);
  calc_fn(kFnInt, &c, &whole);
  const int16_t n = num_to_int16(&whole);
  if (n <= 0) return fail(r, 78);

  const uint32_t h = var_alloc(12u * static_cast<uint32_t>(n));
  if (!h) return fail(r, 4);
  uint8_t code = 0;
  for (uint32_t i = 0; i < static_cast<uint32_t>(n) && !code; ++i) {
    CalcValue x;
    if (!element_x(i, start, step, &x)) {
      code = x.b[1];
      break;
    }
    // the evaluation may move work blocks: the element's place is found anew
    code = element_value(x, var_token, expr, static_cast<uint8_t*>(var_work_block_ptr(h)) + 12 * i);
    if (!code && num_poll_break()) code = 1;
  }
  if (code) {
    var_free(h);
    return fail(r, code);
  }
  std::memset(r->b, 0, sizeof r->b);
  val_set_ref(r, kValListKind, static_cast<uint16_t>(n), 1, h, false);
  return r;
}
