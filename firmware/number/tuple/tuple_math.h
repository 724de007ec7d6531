// Shared pieces of the tuple operations: reals by value, the component loop
// with its rescue of derivatives of constants.
#pragma once
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/tuple/tuple_value.h"
#include "firmware/number/value/value_ops.h"

namespace tuple_math {

using R = BcdReal;
constexpr uint16_t kAdd = 48, kSub = 49, kMul = 2, kDiv = 3, kPow = 4;

inline R op(const R& a, uint16_t code, const R& b) {
  R r;
  num_binop(&a, &b, code, &r);
  return r;
}
inline R mul(const R& a, const R& b) { return op(a, kMul, b); }
inline R dvd(const R& a, const R& b) { return op(a, kDiv, b); }
inline R add(const R& a, const R& b) { return op(a, kAdd, b); }
inline R sub(const R& a, const R& b) { return op(a, kSub, b); }
inline R func(uint16_t code, const R& x) {
  R r;
  num_func(code, &x, &r);
  return r;
}
inline R neg(const R& x) {
  R r;
  num_func_exact(50, &x, &r);
  return r;
}
inline R small(int n) {
  R r;
  num_small_int(&r, static_cast<uint8_t>(n < 0 ? -n : n));
  return n < 0 ? neg(r) : r;
}
inline bool is_error(const R& x) { return num_is_error_value(&x); }
inline R error(uint8_t code) {
  R r = {};
  r.bytes[0] = 0xF0;
  r.bytes[1] = code;
  return r;
}
// Zero as the rescue compares, exactly (a derivative of a constant carries
// no rounding); an error is not zero.
inline bool is_zero(const R& x) { return num_is_zero(x); }

// The component loop: rule(i) gives r[i]; an error in r[0] ends it, an error
// in r[i] is cleared when the operands' components i are zero (b may be
// nullptr for one argument) and r[i-1] is good.
template <class Rule>
void component_loop(const TupleValue* a, const TupleValue* b, TupleValue* result, Rule rule) {
  const uint8_t n = a->b[kTupleCountByte];
  TupleValue r = {};
  r.b[kTupleCountByte] = n;
  for (int i = 0; i <= n; ++i) {
    if (i > 2) {
      // A tuple has three components: a count above 2 makes the whole result
      // error 3, never a write past the last component.
      *tuple_part(&r, 0) = error(3);
      break;
    }
    R c = rule(i);
    if (is_error(c)) {
      if (i == 0) {
        *tuple_part(&r, 0) = c;
        break;
      }
      if (is_zero(*tuple_part(a, i)) && (!b || is_zero(*tuple_part(b, i))) && !is_error(*tuple_part(&r, i - 1)))
        c = R{};
    }
    *tuple_part(&r, i) = c;
  }
  std::memcpy(result, &r, sizeof r);
}

}  // namespace tuple_math
