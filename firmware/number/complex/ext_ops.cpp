// The guarded kernel operations on extended records used by the careful
// complex division and square root: error operands pass on, then the
// kernel's 23-digit operation runs unrounded.
#include <cstring>

#include "firmware/number/complex/complex.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {

uint16_t ext_code(const BcdExt* x) { return bcd_exp_word(x); }

// 0 when both are finite numbers. An error x returns its code; an error y is
// copied into x and its code returned. The kernel gives no meaning to other
// operands, so an infinite or undefined one is passed on as the result
// (code 0) for the caller's finiteness test to catch.
bool ext_guard(BcdExt* x, const BcdExt* y, uint16_t* code) {
  *code = 0;
  int cx = bcd_classify_ext(x), cy = y ? bcd_classify_ext(y) : kBcdClassFinite;
  if (cx == kBcdClassError) *code = ext_code(x);
  else if (cy == kBcdClassError) *code = ext_code(y);
  if (cx == kBcdClassError) return false;
  if (cy != kBcdClassFinite) {
    *x = *y;
    return false;
  }
  return cx == kBcdClassFinite;
}

using ExtOp = void (*)(BcdExt*, const BcdExt*);
using ExtSubOp = void (*)(BcdExt*, BcdExt*);

uint16_t ext_run(BcdExt* x, const BcdExt* y, ExtOp op) {
  if (uint16_t code; !ext_guard(x, y, &code)) return code;
  op(x, y);
  return 0;
}

// The kernel's subtraction negates its second operand: work on a copy, which
// also lets y be x.
uint16_t ext_run_sub(BcdExt* x, const BcdExt* y, ExtSubOp op) {
  if (uint16_t code; !ext_guard(x, y, &code)) return code;
  BcdExt c = *y;
  op(x, &c);
  return 0;
}

}  // namespace

uint16_t ext_set_error(BcdExt* x, uint16_t code) {
  std::memset(x->bytes, 0, sizeof x->bytes);
  x->bytes[0] = static_cast<uint8_t>(kBcdTagError << 4);
  bcd_set_exp_word(x, code);
  return code;
}

uint16_t ext_add(BcdExt* x, const BcdExt* y) { return ext_run(x, y, bcd_add); }
uint16_t ext_add_alt(BcdExt* x, const BcdExt* y) { return ext_run(x, y, bcd_add_cancel); }
uint16_t ext_sub(BcdExt* x, const BcdExt* y) { return ext_run_sub(x, y, bcd_sub); }
uint16_t ext_sub_alt(BcdExt* x, const BcdExt* y) { return ext_run_sub(x, y, bcd_sub_cancel); }
uint16_t ext_mul(BcdExt* x, const BcdExt* y) { return ext_run(x, y, bcd_mul); }

uint16_t ext_div(BcdExt* x, const BcdExt* y) {
  if (uint16_t code; !ext_guard(x, y, &code)) return code;
  if (x == y) {  // the kernel's division needs two records
    BcdExt c = *y;
    bcd_div(x, &c);
  } else {
    bcd_div(x, y);
  }
  return 0;
}

uint16_t ext_sqrt(BcdExt* x) {
  if (uint16_t code; !ext_guard(x, nullptr, &code)) return code;
  if (bcd_sign_ext(x) == 2) return ext_set_error(x, ERR_NON_REAL);
  bcd_sqrt(x);
  return 0;
}

uint16_t ext_scale10(BcdExt* x, int16_t n) {
  if (uint16_t code; !ext_guard(x, nullptr, &code)) return code;
  if (bcd_sign_ext(x) == 1) return 0;
  if (n >= 1999) return ext_set_error(x, ERR_MATH);
  if (n <= -1999) {
    bcd_clear_ext(x);
    return 0;
  }
  bcd_scale10_ext(x, n);
  return 0;
}
