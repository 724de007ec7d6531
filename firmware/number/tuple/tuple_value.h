// The evaluator's value: up to three 12-byte components (value, first and
// second derivative) and the count byte at 36 (components minus one). With
// count 0 the first 24 bytes are an ordinary CalcValue.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

struct TupleValue {
  uint8_t b[37];
  uint8_t pad[3];  // never read
};
constexpr int kTupleCountByte = 36;

inline BcdReal* tuple_part(TupleValue* t, int i) { return reinterpret_cast<BcdReal*>(t->b + 12 * i); }
inline const BcdReal* tuple_part(const TupleValue* t, int i) {
  return reinterpret_cast<const BcdReal*>(t->b + 12 * i);
}
inline CalcValue* tuple_calc(TupleValue* t) { return reinterpret_cast<CalcValue*>(t->b); }

// Zero into components 1..count: the value becomes a constant.
void tuple_zero_derivatives(TupleValue* value);
// outer (f(g), f'(g), f''(g)), inner (g, g', g''): (f, f'g', f'g'' + f''g'^2)
// over the outer count; a count above 2 is error 3.
void tuple_chain_rule(const TupleValue* outer, const TupleValue* inner, TupleValue* result);
