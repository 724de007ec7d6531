// Unit conversion of a derivative tuple: the value converted, the slope of
// the conversion as the derivative. Temperatures convert with an offset, so
// their slope is the difference of the conversions of 1 and 0.
#include "firmware/number/tuple/tuple_math.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/units/units.h"

using namespace tuple_math;

namespace {
R converted(const R& x, uint8_t from, uint8_t to) {
  R r;
  num_convert_unit(&x, from, to, &r);
  return r;
}
}  // namespace

void tuple_convert_units(const TupleValue* x, uint8_t from, uint8_t to, TupleValue* r) {
  const R value = converted(*tuple_part(x, 0), from, to);
  R slope = converted(small(1), from, to);
  if (unit_category(from) == kUnitTemperature) slope = sub(slope, converted(R{}, from, to));
  component_loop(x, nullptr, r, [&](int i) { return i == 0 ? value : i == 1 ? slope : R{}; });
}
