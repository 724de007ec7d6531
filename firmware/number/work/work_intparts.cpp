// Integer parts, rounding, trimming, exponent and scaling, small integers and
// the conversion to 16- and 32-bit integers. The integer parts and roundings
// are exact, so they pack without the 15-digit rounding.
#include "firmware/number/work/work_frame.h"
#include "registry/error_codes.h"

namespace {

uint16_t exact_unary(BcdWork* x, void (*op)(BcdExt*)) {
  // An error passes through untouched; its code sits in the exponent word and is returned from
  // there.
  if (work_is_error(x)) return bcd_exp_word(x);
  return work_unary(x, op, false);
}

uint16_t round_digits(BcdWork* x, int16_t n, void (*op)(BcdExt*, int)) {
  if (work_is_error(x)) return bcd_exp_word(x);
  // Zero is answered before n is checked, so zero with n = 20 gives 0, while a nonzero number with
  // n = 20 becomes ERR_OUT_OF_DOMAIN.
  if (work_is_zero(x)) return 0;
  if (n < 1 || n > 15) return num_work_set_error(x, ERR_OUT_OF_DOMAIN);
  BcdExt e;
  bcd_unpack(x, &e);
  op(&e, n);
  return work_finish(&e, x, false);
}

// |x| against the bound, then Int of a copy into the binary integer.
template <class Int, void (*Conv)(const BcdWork*, Int*)>
uint16_t to_int(const BcdWork* x, const BcdWork* hi, const BcdWork* lo, Int* out) {
  if (work_is_error(x)) return bcd_exp_word(x);
  if (bcd_classify(x) != kBcdClassFinite) return ERR_OUT_OF_DOMAIN;
  // The bounds are compared before the fraction is cut off, so 32767.5 is refused for a 16-bit
  // result although its integer part would fit. *out stays unwritten when a check fails.
  if (bcd_compare(x, hi) == kNumCmpGreater || bcd_compare(x, lo) == kNumCmpLess) return ERR_OUT_OF_DOMAIN;
  // num_work_int changes its argument, so it gets a copy and the caller's x stays whole.
  BcdWork t = *x;
  num_work_int(&t);
  Conv(&t, out);
  return 0;
}

// Byte 0 holds the first digit and each later byte two more: 3, 27, 67 with word 1004 is 3.2767E4.
// The minimum has the sign's 5000 in its word, hence 6004.
const BcdWork kInt16Max = {{0x03, 0x27, 0x67, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x10}};
const BcdWork kInt16Min = {{0x03, 0x27, 0x68, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x60}};
const BcdWork kInt32Max = {{0x02, 0x14, 0x74, 0x83, 0x64, 0x70, 0, 0, 0, 0, 0x09, 0x10}};
const BcdWork kInt32Min = {{0x02, 0x14, 0x74, 0x83, 0x64, 0x80, 0, 0, 0, 0, 0x09, 0x60}};

}  // namespace

uint16_t num_work_int(BcdWork* x) { return exact_unary(x, bcd_int); }
uint16_t num_work_frac(BcdWork* x) { return exact_unary(x, bcd_frac); }
uint16_t num_work_intg(BcdWork* x) { return exact_unary(x, bcd_intg); }

uint16_t num_work_round_int(BcdWork* x) {
  if (work_is_error(x)) return bcd_exp_word(x);
  if (work_is_zero(x)) return 0;
  return work_unary(x, bcd_round_int, false);
}

uint16_t num_work_round_digits(BcdWork* x, int16_t n) { return round_digits(x, n, bcd_round_digits); }
uint16_t num_work_round_digits_up(BcdWork* x, int16_t n) { return round_digits(x, n, bcd_round_up_digits); }

uint16_t num_work_trim_digits(BcdWork* x) {
  if (work_is_error(x)) return bcd_exp_word(x);
  bcd_tidy(x);
  return 0;
}

uint16_t num_work_exponent_value(BcdWork* x) {
  if (work_is_error(x)) return bcd_exp_word(x);
  if (work_is_zero(x)) return 0;
  bcd_exponent_value(x);
  return 0;
}

uint16_t num_work_scale10(BcdWork* x, int16_t n) {
  if (work_is_error(x)) return bcd_exp_word(x);
  if (work_is_zero(x)) return 0;
  // Shifts of 1999 or more in either direction never reach bcd_scale10: upwards x becomes
  // ERR_MATH, downwards it becomes zero with code 0. Zero has already returned, so it stays zero
  // for every n.
  if (n >= 1999) return num_work_set_error(x, ERR_MATH);
  if (n <= -1999) {
    work_set_zero(x);
    return 0;
  }
  bcd_scale10(x, n);  // an infinity beyond the working range stays, code 0
  return 0;
}

uint16_t num_work_set_small16(BcdWork* x, int16_t n) {
  // x is output only here: an error it held before is overwritten, not passed on.
  if (n < 0 || n > 10) return num_work_set_error(x, ERR_OUT_OF_DOMAIN);
  bcd_from_int16(n, x);
  return 0;
}

int16_t num_work_exponent(const BcdWork* x) {
  // 5000 marks an error value; it is not an error code. Zero gets exponent 0 by its own test,
  // because its word is 0 and not a biased exponent.
  if (work_is_error(x)) return 5000;
  if (work_is_zero(x)) return 0;
  return static_cast<int16_t>(bcd_exponent_of(bcd_exp_ptr(x)));
}

uint16_t num_work_to_int16(const BcdWork* x, int16_t* out) {
  return to_int<int16_t, bcd_to_int16>(x, &kInt16Max, &kInt16Min, out);
}

uint16_t num_work_to_int32(const BcdWork* x, int32_t* out) {
  return to_int<int32_t, bcd_to_int32>(x, &kInt32Max, &kInt32Min, out);
}

int num_work_has_fraction(const BcdWork* x) {
  BcdExt e;
  bcd_unpack(x, &e);
  // The fraction is taken on an unpacked copy and is zero when its packed word is 0, so 2.5 gives
  // 1 and 2 gives 0.
  bcd_frac(&e);
  BcdWork f;
  bcd_pack(&e, &f);
  return bcd_exp_word(&f) != 0 ? 1 : 0;
}

int num_word_is_negative(uint16_t word) { return word >= kBcdSignBit ? 1 : 0; }
