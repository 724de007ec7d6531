#pragma once
// Arithmetic of the tests and intervals on stored reals: every step goes
// through the number library, so an error value that arises in a formula
// travels on to the value the routine checks. The callers have cleared the
// exact-form setting, so every result is a plain decimal.
#include <cstdint>
#include <string>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/value/calc_value.h"

namespace test_real {
using R = BcdReal;
constexpr uint16_t kMul = 2, kDiv = 3, kAdd = 48, kSub = 49;
constexpr uint16_t kSqrt = 11, kAbs = 27, kTidy = 44, kNeg = 50;
constexpr uint16_t kRelGreater = 7, kRelLess = 8, kRelAtLeast = 9, kRelAtMost = 10;

inline R op(const R& a, uint16_t code, const R& b) {
  R r;
  num_binop(&a, &b, code, &r);
  return r;
}
inline R add(const R& a, const R& b) { return op(a, kAdd, b); }
inline R sub(const R& a, const R& b) { return op(a, kSub, b); }
inline R mul(const R& a, const R& b) { return op(a, kMul, b); }
inline R div(const R& a, const R& b) { return op(a, kDiv, b); }
inline R func(uint16_t code, const R& x) {
  R r;
  num_func_exact(code, &x, &r);
  return r;
}
inline R sqrt(const R& x) { return func(kSqrt, x); }
inline R abs(const R& x) { return func(kAbs, x); }
inline R neg(const R& x) { return func(kNeg, x); }
inline R text(const char* digits) { return num_real_from_text(digits); }
// A count as a stored real.
inline R whole(uint32_t n) { return text(std::to_string(n).c_str()); }
inline const R& one() {
  static const R r = text("1");
  return r;
}
inline const R& half() {
  static const R r = text("0.5");
  return r;
}
// The largest magnitude the tests and intervals report.
inline const R& top() {
  static const R r = text("9.99E99");
  return r;
}
// Zero as the number library's rule tells it (an error value is not zero).
inline bool is_zero(const R& x) { return num_is_zero(x); }
// True only when the relation holds (an error operand fails every relation).
inline bool holds(const R& a, uint16_t relation, const R& b) { return num_compare(&a, &b, relation) == 1; }
// The same, digit for digit: for telling data apart (factor levels such as
// 1700000000.0001 and 1700000000.0002 agree in their first 13 places) and
// for a bound that a typed value may sit next to.
inline bool holds_exact(const R& a, uint16_t relation, const R& b) { return num_compare_exact(&a, &b, relation) == 1; }
inline uint16_t error_of(const R& x) { return val_is_error(x.bytes) ? x.bytes[1] : 0; }
// A result stored into its field, then tidied in place.
inline void store(R* field, const R& value) {
  *field = value;
  num_func_exact(kTidy, field, field);
}
}  // namespace test_real
