// Rounding to a digit count or to the display setting, the decimal exponent
// and scaling by a power of ten.
#include "firmware/number/stored/stored_frame.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {

// A working routine with a count on the plain value of x.
BcdReal* plain_with_count(const BcdReal* x, int16_t n, uint16_t (*run)(BcdWork*, int16_t), BcdReal* result) {
  if (num_stored_pass_error(result, x)) return result;
  BcdWork w;
  num_to_work(x, &w);
  run(&w, n);
  num_from_work(&w, result);
  return result;
}

}  // namespace

BcdReal* num_round_digits(const BcdReal* x, int16_t n, BcdReal* result) {
  return plain_with_count(x, n, num_work_round_digits, result);
}

BcdReal* num_round_setting(const BcdReal* x, int16_t n, BcdReal* result) {
  std::memmove(result->bytes, x->bytes, sizeof result->bytes);
  if (num_is_error_value(x)) return result;
  if (static_cast<uint16_t>(n) > 10) {
    num_stored_mark_error(result, ERR_OUT_OF_DOMAIN);
    return result;
  }
  if (n == 10) return num_round_digits(x, 11, result);  // ten significant digits
  // The integer digits and n decimal places: e + n + 1 digits kept.
  int k = n + num_exponent(x) + 2;
  if (k <= 0) {
    std::memset(result->bytes, 0, sizeof result->bytes);
    return result;
  }
  if (k > 15) return result;
  return num_round_digits(x, static_cast<int16_t>(k), result);
}

int num_exponent(const BcdReal* x) {
  if (num_is_error_value(x)) return -100;
  BcdWork w;
  num_to_work(x, &w);
  int e = num_work_exponent(&w);
  if (e == 5000 || e > 99) return -100;
  return e < -99 ? 0 : e;
}

BcdReal* num_scale10(const BcdReal* x, int16_t n, BcdReal* result) {
  return plain_with_count(x, n, num_work_scale10, result);
}
