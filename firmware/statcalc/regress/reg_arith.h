#pragma once
// Stored-real arithmetic as the regressions and list statistics write it:
// values in, value out, error values passed on by the number library.
#include <cstdint>
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/typed/typed_block.h"

namespace reg {

constexpr uint16_t kOpAdd = 0, kOpSub = 1, kOpMul = 2, kOpDiv = 3;
constexpr uint16_t kFnSqrt = 11, kFnExp = 12, kFnLn = 13, kFnAbs = 27;
constexpr uint16_t kFnTrim = 44, kFnPlain = 51, kFnFraction = 63;
constexpr uint16_t kRelEq = 5, kRelGt = 7, kRelLt = 8;

inline BcdReal op(const BcdReal& a, uint16_t code, const BcdReal& b) {
  BcdReal r;
  num_binop(&a, &b, code, &r);
  return r;
}
inline BcdReal add(const BcdReal& a, const BcdReal& b) { return op(a, kOpAdd, b); }
inline BcdReal sub(const BcdReal& a, const BcdReal& b) { return op(a, kOpSub, b); }
inline BcdReal mul(const BcdReal& a, const BcdReal& b) { return op(a, kOpMul, b); }
inline BcdReal div(const BcdReal& a, const BcdReal& b) { return op(a, kOpDiv, b); }
// Plain functions (exp, ln, sqrt, abs) and the exact-form ones (44, 51, 63).
inline BcdReal fn(uint16_t code, const BcdReal& x) {
  BcdReal r;
  num_func(code, &x, &r);
  return r;
}
inline BcdReal fx(uint16_t code, const BcdReal& x) {
  BcdReal r;
  num_func_exact(code, &x, &r);
  return r;
}
inline BcdReal integer(int32_t n) {
  BcdWork w;
  bcd_from_int32(n, &w);
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}
// A constant from its decimal text.
inline BcdReal parse(const char* text) {
  BcdWork w;
  num_parse_text(text, &w);
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}
inline BcdReal error(uint16_t code) {
  BcdReal r{};
  r.bytes[0] = 0xF0;
  r.bytes[1] = static_cast<uint8_t>(code);
  return r;
}
inline bool is_error(const BcdReal& x) { return num_is_error_value(&x); }
// Zero and equality go by the number library's rule: exactly zero, or zero
// within ulps units of the fifteenth digit of the numbers a value came from.
inline bool is_zero(const BcdReal& x) { return num_is_zero(x); }
inline bool near_zero(const BcdReal& x, const BcdReal& scale, uint32_t ulps) { return num_near_zero(x, scale, ulps); }
inline bool close(const BcdReal& a, const BcdReal& b, const BcdReal& scale, uint32_t ulps) {
  return num_close(a, b, scale, ulps);
}
// The width below which such a value is zero.
inline BcdReal tolerance(const BcdReal& scale, uint32_t ulps) { return num_tolerance(scale, ulps); }
inline bool holds(const BcdReal& a, uint16_t rel, const BcdReal& b) { return num_compare(&a, &b, rel) == 1; }
// Data in plain decimal order: a above b, and a equal to b digit for digit.
inline bool above(const BcdReal& a, const BcdReal& b) { return num_compare_exact(&a, &b, kRelGt) == 1; }
inline bool same(const BcdReal& a, const BcdReal& b) { return num_compare_exact(&a, &b, kRelEq) == 1; }

inline BcdReal real_of(const CalcValue& v) {
  BcdReal r;
  std::memcpy(r.bytes, v.b, 12);
  return r;
}
inline CalcValue value_of(const BcdReal& x) {
  CalcValue v{};
  std::memcpy(v.b, x.bytes, 12);
  return v;
}
inline CalcValue value_of(const ListRef& l) {
  CalcValue v{};
  std::memcpy(v.b, l.b, 12);
  return v;
}
inline ListRef listref_of(const CalcValue& v) {
  ListRef l;
  std::memcpy(l.b, v.b, 12);
  return l;
}

// Element i (from 0) of a real list, read afresh (blocks may move when a
// work block is allocated); an error value 4 when the list has no block.
inline BcdReal elem(const ListRef& list, uint32_t i) {
  const CalcValue v = value_of(list);
  const uint8_t* block = val_block(&v);
  if (!block) return error(4);
  BcdReal r;
  std::memcpy(r.bytes, block + 12 * i, 12);
  return r;
}

}  // namespace reg
