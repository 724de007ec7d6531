/*
 * Wraps the stored-number routines for the calculation workers. Arithmetic reports failure as
 * false while the error value itself stays in the result, from where calc_fail can carry it into a
 * cleared record. Exact forms are switched off for the lifetime of an ExactFormsOff object.
 */
#include "firmware/calc/calc_num.h"

#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/value/calc_value.h"

bool calc_op(const BcdReal* a, const BcdReal* b, uint16_t code, BcdReal* r) {
  num_binop(a, b, code, r);
  return !num_is_error_value(r);
}

bool calc_fn(uint16_t code, const BcdReal* x, BcdReal* r) {
  num_func(code, x, r);
  return !num_is_error_value(r);
}

BcdReal calc_pow10(int16_t e) {
  const BcdReal one = calc_real_u32(1);
  BcdReal r;
  num_scale10(&one, e, &r);
  return r;
}

bool calc_is_int_real(const BcdReal* x) {
  if (num_is_error_value(x) || val_is_complex(x->bytes)) return false;
  return num_is_integer(x) == 1;
}

ExactFormsOff::ExactFormsOff() : saved_(g_setup_record[SETUP_EXACT_RESULTS]) {
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
}
ExactFormsOff::~ExactFormsOff() { g_setup_record[SETUP_EXACT_RESULTS] = saved_; }

// The error test comes first because an error value carries its code in byte 1. With lo 1 and hi
// 10, the value 10 gives 0, 2.5 gives 64 and 11 gives 16.
uint8_t calc_check_int(const BcdReal* x, uint32_t lo, uint32_t hi) {
  if (num_is_error_value(x)) return x->bytes[1];
  if (!calc_is_int_real(x)) return 64;
  const BcdReal l = calc_real_u32(lo), h = calc_real_u32(hi);
  return calc_holds(x, &l, kRelGe) && calc_holds(x, &h, kRelLe) ? 0 : 16;
}

int calc_fail(CalcValue* result, const void* err) {
  uint8_t copy[12];
  std::memcpy(copy, err, 12);  // err may lie inside result
  std::memset(result->b, 0, sizeof result->b);
  std::memcpy(result->b, copy, 12);
  return 0;
}

int calc_fail_code(CalcValue* result, uint8_t code) {
  std::memset(result->b, 0, sizeof result->b);
  val_set_error(result->b, code);
  return 0;
}
