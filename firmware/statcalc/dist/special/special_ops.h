// Small working-form helpers of the distributions and their special
// functions: values from decimal text, and arithmetic that returns its result
// (add and sub through the alternative adder, which makes tiny differences 0;
// plus and minus through the plain one; angles in radians).
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"

namespace special {

inline BcdWork num(const char* text) {
  BcdWork w;
  num_parse_text(text, &w);
  return w;
}
inline BcdWork add(BcdWork a, const BcdWork& b) { return num_work_add_alt(&a, &b), a; }
inline BcdWork sub(BcdWork a, const BcdWork& b) { return num_work_sub_alt(&a, &b), a; }
inline BcdWork mul(BcdWork a, const BcdWork& b) { return num_work_mul(&a, &b), a; }
inline BcdWork div(BcdWork a, const BcdWork& b) { return num_work_div(&a, &b), a; }
inline BcdWork ln(BcdWork a) { return num_work_ln(&a), a; }
inline BcdWork exp(BcdWork a) { return num_work_exp(&a), a; }
inline BcdWork plus(BcdWork a, const BcdWork& b) { return num_work_add(&a, &b), a; }
inline BcdWork minus(BcdWork a, const BcdWork& b) { return num_work_sub(&a, &b), a; }
inline BcdWork sqrt(BcdWork a) { return num_work_sqrt(&a), a; }
inline BcdWork sin(BcdWork a) { return num_work_sin(&a, 1), a; }
inline BcdWork cos(BcdWork a) { return num_work_cos(&a, 1), a; }
inline BcdWork tan(BcdWork a) { return num_work_tan(&a, 1), a; }
inline BcdWork atan(BcdWork a) { return num_work_atan(&a, 1), a; }
inline BcdWork neg(BcdWork a) { return num_work_negate(&a), a; }
inline BcdWork abs(BcdWork a) { return num_work_abs(&a), a; }
inline bool less(const BcdWork& a, const BcdWork& b) { return num_work_cmp_reg(&a, &b) == kNumCmpLess; }
inline bool greater(const BcdWork& a, const BcdWork& b) { return num_work_cmp_reg(&a, &b) == kNumCmpGreater; }
inline bool equal(const BcdWork& a, const BcdWork& b) { return num_work_cmp_reg(&a, &b) == kNumCmpEqual; }
inline bool at_most(const BcdWork& a, const BcdWork& b) { return less(a, b) || equal(a, b); }
inline bool is_zero(const BcdWork& a) { return num_work_sign(&a) == kNumCmpEqual; }
inline bool negative(const BcdWork& a) { return num_work_sign(&a) == kNumCmpLess; }
inline BcdWork integer(int32_t n) {
  BcdWork w;
  bcd_from_int32(n, &w);
  return w;
}
// The result convention: out written, its error code returned.
inline uint16_t put(BcdWork* out, const BcdWork& v) {
  *out = v;
  return num_work_error_code(out);
}

}  // namespace special
