#pragma once
// Stored reals to working values and back, for the curves' computations.
#include "firmware/number/stored/bcd_real.h"

namespace curve_work {
// A plain decimal working value (exact forms become their value).
inline BcdWork load(const BcdReal& r) {
  BcdWork w;
  num_to_work(&r, &w);
  return w;
}
inline BcdReal store(const BcdWork& w) {
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}
// The error code a working value carries, or 0.
inline uint16_t error_of(const BcdWork& w) {
  BcdWork copy = w;
  return num_work_error_code(&copy);
}
}  // namespace curve_work
