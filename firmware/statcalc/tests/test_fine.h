#pragma once
// Stored reals to and from the kernel's 23-digit form, for the sums of
// squares that must keep the digits in which close data differ.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/statcalc/dist/special/fine_ops.h"

namespace test_fine {

inline BcdExt of(const BcdReal& v) {
  BcdWork w;
  num_to_work(&v, &w);
  return fine::of(w);
}

// a ÷ b in 23 digits (a count of successes over the trials).
inline BcdExt quotient(const BcdReal& a, const BcdReal& b) { return fine::div(of(a), of(b)); }

// A 23-digit result stored as a real: 0, or 3 past the range.
inline uint16_t rounded(const BcdExt& v, BcdReal* out) {
  BcdWork w;
  if (fine::round(v, &w)) return 3;
  num_from_work(&w, out);
  return 0;
}

// a - b without the cut of the evaluator's subtraction, which makes a
// difference below the last digits of a zero: exact for any two values of
// the same order. An error operand is the result.
inline BcdReal difference(const BcdReal& a, const BcdReal& b) {
  if (val_is_error(a.bytes)) return a;
  if (val_is_error(b.bytes)) return b;
  BcdReal r;
  if (rounded(fine::sub(of(a), of(b)), &r)) val_set_error(r.bytes, 3);
  return r;
}

}  // namespace test_fine
