// The integral's checks in the working form, as values: a departure or a
// slope then reads as the formula it is. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/work/num_work.h"

namespace integ_work {

inline BcdWork work(const BcdReal& r) {
  BcdWork w;
  num_to_work(&r, &w);
  return w;
}
inline BcdReal stored(const BcdWork& w) {
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}
inline BcdWork sub(BcdWork a, const BcdWork& b) { return num_work_sub(&a, &b), a; }
inline BcdWork add(BcdWork a, const BcdWork& b) { return num_work_add(&a, &b), a; }
inline BcdWork mul(BcdWork a, const BcdWork& b) { return num_work_mul(&a, &b), a; }
inline BcdWork div(BcdWork a, const BcdWork& b) { return num_work_div(&a, &b), a; }
inline BcdWork magnitude(BcdWork a) { return num_work_abs(&a), a; }
inline BcdWork integer(int32_t n) {
  BcdWork t;
  bcd_from_int32(n, &t);
  return t;
}
inline bool finite(const BcdWork& a) { return bcd_classify(&a) == kBcdClassFinite; }
inline bool less(const BcdWork& a, const BcdWork& b) { return finite(a) && finite(b) && bcd_compare(&a, &b) == 2; }
inline bool same(const BcdReal& a, const BcdReal& b) { return num_is_zero(sub(work(a), work(b))); }

}  // namespace integ_work
