// Conversions between reals and machine integers.
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/integer/num_integer.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

// Moves numbers between the stored BcdReal and machine integers, passing through a BcdWork record
// in both directions. The small-integer entry checks its range and then relies on num_from_int16.
// The readers answer 0 for an error or an out-of-range value, so a caller cannot tell that from a
// true 0.
uint16_t num_small_int(BcdReal* result, uint8_t n) {
  if (n > 10) {
    BcdWork e;
    num_work_set_error(&e, ERR_OUT_OF_DOMAIN);
    num_from_work(&e, result);
    return ERR_OUT_OF_DOMAIN;
  }
  num_from_int16(result, n);
  return 0;
}

BcdReal* num_from_int16(BcdReal* result, int16_t n) {
  BcdWork w;
  bcd_from_int16(n, &w);
  num_from_work(&w, result);
  return result;
}

BcdReal* num_from_uint32(BcdReal* result, uint32_t n) {
  BcdWork w;
  num_work_from_uint32(&w, n);
  num_from_work(&w, result);
  return result;
}

int16_t num_to_int16(const BcdReal* value) {
  BcdWork w;
  num_to_work(value, &w);
  int16_t n = 0;
  // The error test comes first, so an error operand is never truncated. 2.9 becomes 2 before the
  // range check.
  if (num_work_error_code(&w) || num_work_int(&w)) return 0;  // truncate first
  return num_work_to_int16(&w, &n) ? 0 : n;
}

uint32_t num_to_uint32(const BcdReal* value) {
  BcdWork w;
  num_to_work(value, &w);
  if (num_work_error_code(&w) || num_work_to_plain(&w)) return 0;
  uint32_t u = 0;
  return num_work_to_uint32(&w, &u) ? 0 : u;
}

int num_compare_with_one(const BcdReal* value) {
  BcdReal one;
  num_from_int16(&one, 1);
  return num_compare3(&one, value);
}
