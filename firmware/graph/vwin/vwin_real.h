#pragma once
// Arithmetic on the stored reals of a view window: each step goes through
// the number library and is tidied of trailing digits (FuncCode 44), as
// every derived window value is.
#include <cstdint>
#include <cstring>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"

namespace vwin_real {
using R = BcdReal;
constexpr uint16_t kAdd = 0, kSub = 1, kMul = 2, kDiv = 3, kAbs = 27, kNeg = 50;

inline R at(const uint8_t* record, int k) {
  R r;
  std::memcpy(r.bytes, record + 12 * k, 12);
  return r;
}
inline void put(uint8_t* record, int k, const R& r) { std::memcpy(record + 12 * k, r.bytes, 12); }
using plot_real::tidy;
// One step a (code) b, tidied; exact forms are kept as the number library's
// entry keeps them.
inline R op(const R& a, uint16_t code, const R& b) {
  R r;
  num_binop(&a, &b, code, &r);
  return tidy(r);
}
// A one-argument function, not tidied: a value the user gave (a scale
// whose sign is cleared or turned) keeps every digit.
inline R exact(uint16_t code, const R& x) {
  R r;
  num_func_exact(code, &x, &r);
  return r;
}
inline R abs(const R& x) { return tidy(exact(kAbs, x)); }
using plot_real::integer;
inline R text(const char* digits) { return num_real_from_text(digits); }
}  // namespace vwin_real
