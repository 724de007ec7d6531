// Small value routines that the core and the operand workers share: integer
// classes and arguments, exponent steps, metric prefixes, the fraction bar
// and mixed fractions, and the tidy after a function.
#include <cstring>

#include "firmware/expr/core/bcd_fields.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"

namespace {
// Supplies number helpers that mostly change a value in place and return 0 on failure. Those
// taking a TupleValue leave the error in it, while the exponent steps just report that the range
// was left. Metric prefixes build on those steps, first for one real, then for scalars and lists.
// The fraction bar combines popped operands, taking a whole part from the value stack when a
// second bar waits.
constexpr uint16_t kFuncToPlain = 51;

// Frees nothing: a caller whose value holds a block must release it first.
int set_error(TupleValue* v, uint8_t code) {
  val_set_error(v->b, code);
  v->b[kTupleCountByte] = 0;
  return 0;
}
// Zero is stored as twelve zero bytes, so no digit or exponent test is needed.
bool is_zero(const BcdReal* r) {
  static const BcdReal kZero = {};
  return std::memcmp(r->bytes, kZero.bytes, 12) == 0;
}
// Steps are packed BCD: 0x15 means 15.
int bcd_value(uint8_t step) { return (step >> 4) * 10 + (step & 0x0F); }
bool is_ref(const TupleValue* v) {
  return v->b[kTupleCountByte] == 0 && val_is_aggregate(reinterpret_cast<const CalcValue*>(v->b));
}
}  // namespace

int num_integer_class(const BcdReal* value) {
  const uint8_t tens = value->bytes[0] & 0x0F;
  if (tens == 0x0A) return 5;
  if (tens == 0x0B || tens == 0x0C) return 3;
  // Must come before the exponent test: zero has biased exponent 0, which would read as -100 and
  // give 0.
  if (is_zero(value)) return 3;
  const int e = bcd_biased_exponent(value) - 100;
  if (e < 0) return 0;
  if (e >= 14) return 3;
  // D1 to D(e+1) form the integer part, and a non-zero digit after them means a fraction. For
  // 12.5, e is 1 and D3 is 5, so the result is 0.
  for (int k = e + 2; k <= 15; ++k)
    if (bcd_digit(value, k)) return 0;
  return 3;
}

// Accepts integers from 1 to maximum. Error 64 means not a real integer scalar, 16 out of range;
// out is written on success alone.
int expr_eval_int_arg(TupleValue* value, uint16_t maximum, uint16_t* out) {
  const BcdReal* r = tuple_part(value, 0);
  if (val_is_error(value->b)) return 0;
  if (val_kind(value->b) != ValKind::Scalar || val_is_complex(value->b) || num_integer_class(r) != 3)
    return set_error(value, 64);
  const uint8_t tens = r->bytes[0] & 0x0F;
  // A first nibble of 1 means positive with exponent 0 to 99. The tens test refuses the 0x0B and
  // 0x0C forms that num_integer_class lets through.
  if ((r->bytes[0] >> 4) != 1 || tens > 9 || is_zero(r)) return set_error(value, 16);
  const int e = bcd_biased_exponent(r) - 100;
  // At most four digits are read, so n stays within 9999. For 365, e is 2 and n runs 3, 36, 365.
  if (e < 0 || e > 3) return set_error(value, 16);
  int n = 0;
  for (int k = 1; k <= e + 1; ++k) n = n * 10 + bcd_digit(r, k);
  if (n > maximum) return set_error(value, 16);
  *out = static_cast<uint16_t>(n);
  return 1;
}

// Refuses a biased exponent of 200 or more and leaves the value unchanged: 5E98 with step 0x03
// would reach 201. Callers must handle zero first, as its bytes would stop being all zero.
int num_exp_add(BcdReal* value, uint8_t bcd_step) {
  const bool neg = bcd_negative(value);
  const int e = bcd_biased_exponent(value) + bcd_value(bcd_step);
  if (e >= 200) return 0;
  bcd_set_biased_exponent(value, e, neg);
  return 1;
}

int num_exp_sub(BcdReal* value, uint8_t bcd_step) {
  const bool neg = bcd_negative(value);
  const int e = bcd_biased_exponent(value) - bcd_value(bcd_step);
  // The lowest exponent kept is -99, biased 1.
  if (e <= 0) return 0;
  bcd_set_biased_exponent(value, e, neg);
  return 1;
}

void num_from_int32(BcdReal* result, int32_t n) {
  std::memset(result->bytes, 0, 12);
  if (n == 0) return;
  const bool neg = n < 0;
  // Negating as unsigned keeps the lowest int32_t value from overflowing.
  uint32_t m = neg ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  uint8_t digits[10];
  int count = 0;
  for (; m; m /= 10) digits[count++] = static_cast<uint8_t>(m % 10);
  // The exponent is one less than the digit count: 3600 has four digits, so 103 is stored. The
  // digits were collected last first, hence the reversed index below.
  bcd_set_biased_exponent(result, 100 + count - 1, neg);
  for (int k = 1; k <= count; ++k) {
    bcd_set_digit(result, k, digits[count - k]);
  }
}

int num_apply_prefix(BcdReal* value, uint8_t prefix) {
  // The exponent steps work on plain decimal fields, so an exact form is converted first.
  if (num_is_exact(value)) num_func_exact(kFuncToPlain, value, value);
  if (num_is_error_value(value)) return 0;
  if (is_zero(value)) return 1;
  // Prefixes 1 to 5 scale by 10^-15 up to 10^-3, and 6 to 11 by 10^3 up to 10^18. Prefix 1 gives k
  // = 5 and step 0x15.
  const int k = prefix <= 5 ? 6 - prefix : prefix - 5;
  const uint8_t step = static_cast<uint8_t>((3 * k / 10) << 4 | (3 * k % 10));
  if (prefix <= 5) {
    // Underflow becomes zero and counts as success, whereas overflow below becomes error 3.
    if (!num_exp_sub(value, step)) std::memset(value->bytes, 0, 12);
    return 1;
  }
  if (!num_exp_add(value, step)) {
    std::memset(value->bytes, 0, 12);
    value->bytes[0] = kValErrorByte;
    value->bytes[1] = 3;
    return 0;
  }
  return 1;
}

int val_apply_prefix(TupleValue* value, uint8_t prefix) {
  auto* v = tuple_calc(value);
  const ValKind kind = val_kind(v);
  if (kind == ValKind::Error) return 0;
  if (kind == ValKind::Matrix) {
    val_free_temp(v);
    return set_error(value, 62);
  }
  // One element or scalar: real part without the complex mark, then the
  // imaginary part when the value is complex.
  auto scale_pair = [prefix](uint8_t* re, uint8_t* im, bool complex, BcdReal* failed) {
    BcdReal r;
    std::memcpy(r.bytes, re, 12);
    // The complex mark shares the nibble with sign and exponent: 0x91 would read as negative, 0x11
    // does not.
    r.bytes[0] &= 0x7F;
    if (!num_apply_prefix(&r, prefix)) return *failed = r, false;
    if (complex) {
      BcdReal i;
      std::memcpy(i.bytes, im, 12);
      if (!num_apply_prefix(&i, prefix)) return *failed = i, false;
      std::memcpy(im, i.bytes, 12);
      r.bytes[0] |= 0x80;
    }
    std::memcpy(re, r.bytes, 12);
    return true;
  };
  BcdReal failed;
  if (kind == ValKind::List) {
    uint8_t* block = val_block(v);
    const uint32_t n = val_count(v);
    const bool complex_list = val_is_complex(v);
    for (uint32_t k = 0; block && k < n; ++k) {
      // A complex list stores all real parts, then all imaginary parts. With n = 3, element 1 uses
      // cells 1 and 4.
      uint8_t* re = block + 12 * k;
      const bool complex = complex_list && (re[0] & 0x80);
      if (!scale_pair(re, block + 12 * (n + k), complex, &failed)) {
        // The block is freed while value still holds its handle; the failed element's error then
        // replaces the whole list.
        val_free_temp(v);
        std::memset(value->b, 0, sizeof value->b);
        std::memcpy(value->b, failed.bytes, 12);
        return 0;
      }
    }
    return 1;
  }
  if (!scale_pair(value->b, value->b + 12, val_is_complex(v), &failed)) {
    std::memset(value->b, 0, sizeof value->b);
    std::memcpy(value->b, failed.bytes, 12);
    return 0;
  }
  return 1;
}

int val_strip_sign(TupleValue* value) {
  if (val_is_error(value->b) || !bcd_negative(tuple_part(value, 0))) return 0;
  // A negative sign adds 5 to the first nibble, so 0x60 becomes 0x10. Complex values must be
  // excluded beforehand, since their mark would look like a sign.
  value->b[0] = static_cast<uint8_t>(value->b[0] - 0x50);
  return 1;
}

int val_real_or_release(TupleValue* value) {
  if (is_ref(value)) {
    val_free_temp(tuple_calc(value));
    return 0;
  }
  if (val_is_error(value->b) || val_is_complex(value->b)) return 0;
  return 1;
}

int expr_apply_fraction_bar(ParserState* state, TupleValue* numerator, TupleValue* result) {
  // expr_reduce has already popped the bar being applied, so a bar on top here is an earlier one.
  const int n = state->op_count;
  if (n >= 2 && state->ops[n - 1] == 0xBB && state->ops[n - 2] == 0xBB) {
    // a fourth part: a/b/c/d
    if (is_ref(numerator)) val_free_temp(tuple_calc(numerator));
    if (is_ref(result)) val_free_temp(tuple_calc(result));
    return set_error(result, 2);
  }
  if (is_ref(numerator) || is_ref(result)) {
    if (is_ref(numerator)) val_free_temp(tuple_calc(numerator));
    if (is_ref(result)) val_free_temp(tuple_calc(result));
    return set_error(result, 62);
  }
  TupleValue fraction;
  ev_div_frac(numerator, result, &fraction, g_setup_record[SETUP_COMPLEX]);
  *result = fraction;
  if (val_is_error(result->b)) return 0;
  if (n >= 1 && state->ops[n - 1] == 0xBB) {
    // w b/c: the whole part waits on the value stack.
    Token bar;
    // For 2, 3 and 4 joined by two bars, 3/4 is formed first, then this bar is popped and 2 is
    // fetched as the whole part, giving 11/4.
    expr_pop_operator(state, &bar);
    if (!val_real_or_release(result) || !val_real_or_release(numerator)) {
      if (!val_is_error(result->b)) return set_error(result, 67);
      return 0;
    }
    TupleValue whole;
    if (!expr_pop_any(state, &whole)) return set_error(result, 2);
    if (is_ref(&whole)) {
      val_free_temp(tuple_calc(&whole));
      return set_error(result, 62);
    }
    if (val_is_complex(whole.b)) return set_error(result, 67);
    // Magnitudes are added and the sign set afterwards, so -2 with 3/4 gives -2.75, not -1.25. Two
    // negative signs cancel.
    const int fraction_negative = val_strip_sign(result);
    const int whole_negative = val_strip_sign(&whole);
    TupleValue sum;
    ev_add_internal(&whole, result, &sum, g_setup_record[SETUP_COMPLEX]);
    if (fraction_negative != whole_negative) {
      ev_negate(&sum, result, g_setup_record[SETUP_COMPLEX]);
    } else {
      *result = sum;
    }
  }
  return val_is_error(result->b) ? 0 : 1;
}

// Returns 0 for a value that is an error, so callers can pass the result straight on.
int expr_after_function(TupleValue* value) {
  const uint8_t count = value->b[kTupleCountByte];
  if (count == 0) {
    // A number the tidy would carry past 9.99999999999999E99 stays as computed.
    val_trim_digits(tuple_calc(value), tuple_calc(value));
  } else if (count <= 2) {
    // and so does a derivative's component
    tuple_trim_digits(value, value);
  } else {
    return set_error(value, 2);
  }
  return val_is_error(value->b) ? 0 : 1;
}
