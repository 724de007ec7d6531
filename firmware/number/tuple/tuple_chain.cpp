// The chain rule on derivative tuples, and turning a tuple into a constant.
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/tuple/tuple_value.h"
#include "firmware/number/value/value_ops.h"

namespace {
// Combines the derivatives of an outer function with those of its argument, so a function need
// only supply its own derivatives at one point, and zeroes derivatives to make a tuple constant.
// The chained result is built in a local and copied last, so it may share a record with either
// input.
constexpr uint16_t kMul = 2, kAdd = 48;
}

void tuple_zero_derivatives(TupleValue* value) {
  // Held at 2 because component 3 would begin at the count byte itself.
  const int count = value->b[kTupleCountByte] > 2 ? 2 : value->b[kTupleCountByte];
  for (int i = 1; i <= count; ++i) num_small_int(tuple_part(value, i), 0);
}

void tuple_chain_rule(const TupleValue* outer, const TupleValue* inner, TupleValue* result) {
  const uint8_t count = outer->b[kTupleCountByte];
  TupleValue r = {};
  if (count > 2) {
    val_set_error(r.b, 3);
    r.b[kTupleCountByte] = count;
    std::memcpy(result, &r, sizeof r);
    return;
  }
  r.b[kTupleCountByte] = count;
  std::memcpy(r.b, outer->b, 12);
  if (count >= 1) num_binop(tuple_part(outer, 1), tuple_part(inner, 1), kMul, tuple_part(&r, 1));
  if (count == 2) {
    BcdReal a, g2, b;
    // Squaring g = (3, 2, 0) has the outer tuple (9, 6, 2), so component 2 is 6 * 0 + 2 * 2 * 2 =
    // 8.
    num_binop(tuple_part(outer, 1), tuple_part(inner, 2), kMul, &a);
    num_binop(tuple_part(inner, 1), tuple_part(inner, 1), kMul, &g2);
    num_binop(tuple_part(outer, 2), &g2, kMul, &b);
    num_binop(&a, &b, kAdd, tuple_part(&r, 2));
  }
  std::memcpy(result, &r, sizeof r);
}
