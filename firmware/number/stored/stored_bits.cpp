// The integer mode's And, Or, Xor, Xnor and Not on the two's-complement bits
// of 16- or 32-bit integers, computed one bit a round with the stored-value
// operations.
#include "firmware/number/integer/num_integer.h"
#include "firmware/number/setup/setup_bytes.h"
#include "firmware/number/stored/stored_frame.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {

// The larger of the two widths num_bit_width can give, so arrays of this size serve both.
constexpr int kMaxBits = 32;

BcdReal stored_uint(uint32_t u) {
  BcdReal r;
  return *num_from_uint32(&r, u);
}

// The limits of a width: max, min and 2^w.
struct Range {
  int width;
  BcdReal max, min, span;
};

// Setting 1 gives max 32767, min -32768 and span 65536; any other setting takes the 32-bit limits.
Range range_of(uint8_t setting) {
  Range r;
  r.width = num_bit_width(setting);
  uint32_t half = r.width == 16 ? 0x8000u : 0x80000000u;
  r.max = stored_uint(half - 1);
  BcdReal h = stored_uint(half), two = stored_uint(2);
  num_func(50, &h, &r.min);
  // 2^32 does not fit a uint32_t, so the span is doubled from half in stored decimal.
  num_binop(&h, &two, 2, &r.span);
  return r;
}

// Stored zero is twelve zero bytes, so value-initialisation is enough.
const BcdReal kZero{};

// 1 when the relation code holds for (first, second); -1 (an error or a
// complex value) counts as not holding.
bool holds(const BcdReal* first, const BcdReal* second, uint16_t code) {
  return num_compare(first, second, code) == 1;
}

enum class BitOp { And, Or, Xor, Xnor };

// Entries count as set when they are not zero, as in num_from_bits: 2 And 1 gives 1 here, where a
// plain & would give 0.
int32_t combine(BitOp op, int32_t a, int32_t b) {
  switch (op) {
    case BitOp::And: return a && b;
    case BitOp::Or: return a || b;
    case BitOp::Xor: return (a != 0) != (b != 0);
    default: return (a != 0) == (b != 0);
  }
}

BcdReal* bitwise(const BcdReal* a, const BcdReal* b, BitOp op, BcdReal* result) {
  if (num_stored_pass_error(result, a, b)) return result;
  uint8_t setting = g_setup_record[SETUP_BASE_MODE];
  int32_t x[kMaxBits] = {}, y[kMaxBits] = {}, r[kMaxBits] = {};
  // Error operands were passed on above, so a 0 here means a value the width cannot hold or a
  // complex one.
  if (!num_to_bits(a, x, setting) || !num_to_bits(b, y, setting)) {
    num_stored_mark_error(result, ERR_OUT_OF_RANGE);
    return result;
  }
  int w = num_bit_width(setting);
  for (int i = 0; i < w; ++i) r[i] = combine(op, x[i], y[i]);
  num_from_bits(r, setting, result);
  return result;
}

}  // namespace

int num_bit_width(uint8_t setting) { return setting == 1 ? 16 : 32; }

int num_to_bits(const BcdReal* x, int32_t bits[32], uint8_t setting) {
  if (num_is_error_value(x)) return 0;
  Range r = range_of(setting);
  // Testing for "not 0" instead of 1 also turns away a -1, so a complex value is refused before
  // any bit is written.
  if (num_compare(&r.max, x, 8) != 0 || num_compare(&r.min, x, 7) != 0) return 0;
  BcdReal v = *x, t, q;
  // The sum is the two's-complement pattern as an unsigned number: at width 16, -1 becomes 65535,
  // sixteen ones.
  if (holds(&kZero, &v, 7)) num_binop(&v, &r.span, 0, &v);  // x + 2^w
  const BcdReal two = stored_uint(2);
  for (int i = 0; i < r.width; ++i) {
    if (!holds(&kZero, &v, 8)) {
      bits[i] = 0;
      continue;
    }
    // For 5 the rounds give q = 2, 1, 0 and the bits 1, 0, 1. t can be operand and result at once
    // because num_binop loads both operands before it stores.
    num_func(30, num_binop(&v, &two, 3, &t), &q);  // q = Int(x / 2)
    num_binop(&v, num_binop(&q, &two, 2, &t), 1, &t);  // x - 2q
    BcdWork bit;
    num_to_work(&t, &bit);
    int16_t b = 0;
    num_work_to_int16(&bit, &b);
    bits[i] = b;
    v = q;
  }
  return 1;
}

void num_from_bits(const int32_t bits[32], uint8_t setting, BcdReal* result) {
  Range r = range_of(setting);
  const BcdReal two = stored_uint(2), one = stored_uint(1);
  BcdReal acc{};
  // Highest bit first, doubling before each addition: the bits 101 build 1, 2, 5.
  for (int i = r.width - 1; i >= 0; --i) {
    num_binop(&acc, &two, 2, &acc);
    if (bits[i]) num_binop(&acc, &one, 0, &acc);
  }
  // Undoes the shift made in num_to_bits: at width 16, 65535 is above 32767 and becomes -1, while
  // 32767 stays.
  if (!holds(&r.max, &acc, 9)) num_binop(&acc, &r.span, 1, &acc);  // above max: acc - 2^w
  *result = acc;
}

BcdReal* num_bit_and(const BcdReal* a, const BcdReal* b, BcdReal* result) { return bitwise(a, b, BitOp::And, result); }
BcdReal* num_bit_or(const BcdReal* a, const BcdReal* b, BcdReal* result) { return bitwise(a, b, BitOp::Or, result); }
BcdReal* num_bit_xor(const BcdReal* a, const BcdReal* b, BcdReal* result) { return bitwise(a, b, BitOp::Xor, result); }
BcdReal* num_bit_xnor(const BcdReal* a, const BcdReal* b, BcdReal* result) {
  return bitwise(a, b, BitOp::Xnor, result);
}

// Flips just the bits within the width, so the result fits it again: Not 5 at width 16 is 65530,
// read back as -6.
BcdReal* num_bit_not(const BcdReal* x, BcdReal* result) {
  if (num_stored_pass_error(result, x)) return result;
  uint8_t setting = g_setup_record[SETUP_BASE_MODE];
  int32_t bits[kMaxBits] = {}, r[kMaxBits] = {};
  if (!num_to_bits(x, bits, setting)) {
    num_stored_mark_error(result, ERR_OUT_OF_RANGE);
    return result;
  }
  int w = num_bit_width(setting);
  for (int i = 0; i < w; ++i) r[i] = bits[i] ? 0 : 1;
  num_from_bits(r, setting, result);
  return result;
}
