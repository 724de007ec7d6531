#pragma once
// Plain-decimal arithmetic of the graph engine: every step goes through the
// number library without exact forms and is tidied of trailing digits
// (FuncCode 44), as every derived pixel and window value is. Error values
// pass through each step unchanged.
#include <cstdint>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"

namespace plot_real {
using R = BcdReal;
constexpr uint16_t kSub = 1, kMul = 2, kDiv = 3, kAdd = 48, kTidy = 44;
constexpr uint16_t kSin = 15, kCos = 16;
// Relation codes of num_compare.
constexpr uint16_t kEqual = 5, kGreater = 7, kLess = 8, kGreaterEqual = 9;

inline R tidy(const R& x) {
  R r;
  num_func_exact(kTidy, &x, &r);
  return r;
}
// a (code) b in plain decimals, tidied.
inline R op(const R& a, uint16_t code, const R& b) {
  R r;
  num_binop_plain(&a, &b, code, &r);
  return tidy(r);
}
inline R integer(int32_t n) {
  BcdWork w;
  bcd_from_int32(n, &w);
  R r;
  num_from_work(&w, &r);
  return r;
}
inline R zero() { return R{}; }
inline bool is_error(const R& x) { return num_is_error_value(&x); }
inline bool is_zero(const R& x) { return num_sign(&x) == kNum3Equal; }
inline bool holds(const R& a, uint16_t rel, const R& b) { return num_compare(&a, &b, rel) == 1; }
}  // namespace plot_real
