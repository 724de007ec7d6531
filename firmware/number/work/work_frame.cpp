// Error passing, rounding and packing, and the constants of the working form.
#include "firmware/number/work/work_frame.h"

#include "registry/error_codes.h"

#include <cstring>

// BcdWork: D1 with the tag in byte 0, D2..D15, guard bytes, word little-endian.
const BcdWork kWorkOne = {{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10}};
// The word is a four-digit BCD exponent biased by 1000: in 1E-7 the bytes 93 09 read as 0993, and
// 993 - 1000 = -7. A negative number has 5000 added, which turns the 1000 of one into the 6000 of
// minus one.
const BcdWork kWorkMinusOne = {{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x60}};
const BcdWork kWork1Em7 = {{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x93, 0x09}};
const BcdWork kWork5E999 = {{0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x99, 0x19}};
const BcdWork kWork1E10 = {{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x10}};
const BcdWork kWork1E23 = {{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x23, 0x10}};
const BcdWork kWorkPiStored = {{0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x80, 0, 0, 0x00, 0x10}};
// BcdExt: nibble 0 the tag, nibbles 1-23 the digits, word at bytes 12-13.
const BcdExt kExtPi23 = {{0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x79, 0x32, 0x38, 0x46, 0x26,
                          0x00, 0x10, 0, 0}};
const BcdExt kExtPiOver200 = {{0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x89, 0x66, 0x19, 0x23, 0x13,
                               0x98, 0x09, 0, 0}};

bool work_pass_errors(BcdWork* a, const BcdWork* b, uint16_t* code) {
  // a is tested first, so its own error wins when both operands carry one. *code is written only
  // when the result is true.
  if (work_is_error(a)) {
    *code = bcd_exp_word(a);
    return true;
  }
  if (work_is_error(b)) {
    if (a != b) bcd_copy(b, a);
    *code = bcd_exp_word(b);
    return true;
  }
  return false;
}

uint16_t work_finish(BcdExt* r, BcdWork* x, bool round) {
  if (round) bcd_round15(r);
  bcd_pack(r, x);
  // The class is tested on the packed x, so a result that stops being finite while rounding or
  // packing is still caught.
  if (bcd_classify(x) != kBcdClassFinite) return num_work_set_error(x, ERR_MATH);
  return 0;
}

// op works in place on the unpacked copy. Errors are not filtered here, so callers test x first,
// as exact_unary does.
uint16_t work_unary(BcdWork* x, void (*op)(BcdExt*), bool round) {
  BcdExt e;
  bcd_unpack(x, &e);
  op(&e);
  return work_finish(&e, x, round);
}

int work_cmp_abs(const BcdWork* x, const BcdWork* limit) {
  BcdWork m;
  bcd_copy(x, &m);
  // Subtracting kBcdSignBit from the word of the copy drops the sign: 6000 for minus one becomes
  // 1000. x itself is unchanged.
  if (work_is_negative(&m)) bcd_set_exp_word(&m, static_cast<uint16_t>(bcd_exp_word(&m) - kBcdSignBit));
  return bcd_compare(&m, limit);
}

void work_set_zero(BcdWork* x) { std::memset(x->bytes, 0, sizeof x->bytes); }

void work_set_truth(BcdWork* x, bool holds) {
  if (holds) bcd_copy(&kWorkOne, x);
  else work_set_zero(x);
}
