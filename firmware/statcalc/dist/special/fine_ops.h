// Arithmetic on the kernel's 23-digit form for the special functions that
// must keep more than the working form's 15 digits through long sums and
// large exponents: results returned, operands left alone.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/work/work_frame.h"

namespace fine {

inline BcdExt of(const BcdWork& w) {
  BcdExt x;
  bcd_unpack(&w, &x);
  return x;
}
inline BcdExt of(int32_t n) {
  BcdWork w;
  bcd_from_int32(n, &w);
  return of(w);
}
// 0 or the working routines' code (3 for a value that is not finite).
inline uint16_t round(BcdExt v, BcdWork* out) { return work_finish(&v, out, true); }

inline BcdExt add(BcdExt a, const BcdExt& b) { return bcd_add(&a, &b), a; }
inline BcdExt sub(BcdExt a, BcdExt b) { return bcd_sub(&a, &b), a; }
inline BcdExt mul(BcdExt a, const BcdExt& b) { return bcd_mul(&a, &b), a; }
inline BcdExt div(BcdExt a, const BcdExt& b) { return bcd_div(&a, &b), a; }
inline BcdExt ln(BcdExt a) { return bcd_ln(&a), a; }
inline BcdExt ln1p(BcdExt a) { return bcd_ln_1p(&a), a; }
inline BcdExt exp(BcdExt a) { return bcd_exp(&a), a; }
inline BcdExt sqrt(BcdExt a) { return bcd_sqrt(&a), a; }
inline BcdExt neg(BcdExt a) { return bcd_negate(&a.bytes[12]), a; }
inline BcdExt abs(BcdExt a) { return bcd_sign_ext(&a) == 2 ? neg(a) : a; }
inline bool less(const BcdExt& a, const BcdExt& b) { return bcd_compare_ext(&a, &b) == 2; }
inline bool greater(const BcdExt& a, const BcdExt& b) { return bcd_compare_ext(&a, &b) == 4; }
inline bool is_zero(const BcdExt& a) { return bcd_sign_ext(&a) == 1; }
inline bool finite(const BcdExt& a) { return bcd_classify_ext(&a) == 4; }
// |a| below 10^(-digits) |b|: a step too small to change b any more.
inline bool negligible(const BcdExt& a, const BcdExt& b, int digits) {
  BcdExt limit = abs(b);
  bcd_scale10_ext(&limit, static_cast<int16_t>(-digits));
  return less(abs(a), limit);
}

}  // namespace fine
