// Postfix operators by token: the evaluator's (tuples allowed) and the
// command line's (ordinary values, plus x-hat and y-hat).
#include <cstring>
#include <initializer_list>

#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/dispatch/ev_rule.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/upper/num_upper_services.h"
#include "firmware/number/value/value_ops.h"

namespace {

// Used for tuples only, where it separates an unknown token (error 8) from an unusable count
// (error 2). Its list must match the cases of typed_postfix and of the tuple switch: a token
// missing here gives 8 on tuples even if both switches handle it.
bool postfix_known(uint8_t token) {
  for (uint8_t t : {0x8B, 0x9B, 0xAB, 0x9C, 0xAC, 0xBC, 0xE7})
    if (t == token) return true;
  return false;
}

// The typed form of one postfix token on an ordinary value; false for a
// token outside the table. units: the two unit codes of a conversion.
bool typed_postfix(uint8_t token, const uint8_t* units, const CalcValue* x, CalcValue* r, int unit, int mode) {
  switch (token) {
    // Squaring is x multiplied by itself; only this case and the reciprocal use mode.
    case 0x8B: val_mul(x, x, r, mode); return true;
    case 0x9B: val_reciprocal(x, r, mode); return true;
    case 0xAB: val_factorial(x, r); return true;
    case 0x9C: val_degree_mark(x, r, unit); return true;
    case 0xAC: val_radian_mark(x, r, unit); return true;
    case 0xBC: val_grad_mark(x, r, unit); return true;
    // units is read in this case alone, so after a one-byte token it may point at bytes that do
    // not belong to the token.
    case 0xE7: val_convert_units(x, units[0], units[1], r); return true;
    default: return false;
  }
}

}  // namespace

int val_postfix_by_token(const TupleValue* argument, const uint8_t* token, TupleValue* result, int angle_unit,
                         int complex_mode) {
  const uint8_t count = argument->b[kTupleCountByte];
  CalcValue x, r = {};
  std::memcpy(x.b, argument->b, 24);
  // This test comes before the count is looked at, so a barred conversion is error 2 for ordinary
  // values and tuples alike.
  if (token[0] == 0xE7 && !num_units_allowed()) {
    ev_set_error(result, 2);
    return 0;
  }
  if (count == 0) {
    if (!typed_postfix(token[0], token + 1, &x, &r, angle_unit, complex_mode)) {
      ev_set_error(result, 8);
      return 0;
    }
    std::memcpy(result->b, r.b, 24);
    result->b[kTupleCountByte] = 0;
    return ev_ok(result);
  }
  if (!postfix_known(token[0])) {
    ev_set_error(result, 8);
    return 0;
  }
  // The tuple functions read from a copy, so result can be the argument's own record.
  const TupleValue arg = *argument;
  // A count above 2 is turned into token 0, which no case has, and so falls to error 2; an unknown
  // token has already left with 8.
  switch (count > 2 ? 0 : token[0]) {
    case 0x8B: tuple_square(&arg, result); break;
    case 0x9B: tuple_recip(&arg, result); break;
    case 0xAB: tuple_factorial(&arg, result, angle_unit); break;
    case 0x9C: tuple_deg_mark(&arg, result, angle_unit); break;
    case 0xAC: tuple_rad_mark(&arg, result, angle_unit); break;
    case 0xBC: tuple_grad_mark(&arg, result, angle_unit); break;
    case 0xE7: tuple_convert_units(&arg, token[1], token[2], result); break;
    default: ev_set_error(result, 2);  // a count above 2
  }
  return ev_ok(result);
}

int val_postfix_plain(const uint8_t* token, const CalcValue* value, CalcValue* result, int angle_unit,
                      int complex_mode) {
  CalcValue x = *value, r = {};
  // These two work in place on the copy x, so value keeps its content unless result is the same
  // record.
  if (token[0] == 0xCB || token[0] == 0xCC) {
    if (token[0] == 0xCB)
      val_reg_x_hat(&x);
    else
      val_reg_y_hat(&x);
    *result = x;
  } else if (typed_postfix(token[0], token + 1, &x, &r, angle_unit, complex_mode)) {
    *result = r;
  } else {
    val_set_error(result->b, 8);
  }
  return val_is_error(result->b) ? 0 : 1;
}
