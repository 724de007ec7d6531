// The angle marks and the angle of a point on stored reals.
#include "firmware/number/exact/exact_trig.h"
#include "firmware/number/stored/stored_frame.h"

namespace {

// x given in its own unit stays as it is when the setting is that unit.
BcdReal* from_unit(const BcdReal* x, uint16_t unit, uint16_t own_unit, uint16_t code, BcdReal* result) {
  if (unit != own_unit) return num_func_angle(code, x, unit, result);
  std::memmove(result->bytes, x->bytes, sizeof result->bytes);
  return result;
}

}  // namespace

BcdReal* num_from_degrees(const BcdReal* x, uint16_t unit, BcdReal* result) { return from_unit(x, unit, 0, 38, result); }
BcdReal* num_from_radians(const BcdReal* x, uint16_t unit, BcdReal* result) { return from_unit(x, unit, 1, 39, result); }
BcdReal* num_from_grads(const BcdReal* x, uint16_t unit, BcdReal* result) { return from_unit(x, unit, 2, 40, result); }

BcdReal* num_arg_xy(const BcdReal* x, const BcdReal* y, uint16_t unit, BcdReal* result) {
  if (num_stored_pass_error(result, x, y)) return result;
  BcdWork a, b;
  num_to_work_exact(x, &a);
  num_to_work_exact(y, &b);
  num_exact_angle_of(&a, &b, unit);
  num_from_work(&a, result);
  return result;
}
