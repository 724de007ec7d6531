// Unit conversion of a whole value; refused in examination mode.
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/upper/num_upper_services.h"
#include "firmware/number/value/value_ops.h"

// Filters out what cannot be converted, hands real lists to val_list_convert_unit and converts a
// real scalar through separate 12-byte copies.
CalcValue* val_convert_units(const CalcValue* value, uint8_t from, uint8_t to, CalcValue* result) {
  // Tested before the mode check, so an incoming error keeps its own code instead of becoming
  // error 2.
  if (val_is_error(value->b)) {
    if (value != result) std::memcpy(result->b, value->b, 24);
    return result;
  }
  if (!num_units_allowed()) {
    val_set_err(result, 2);
    return result;
  }
  switch (val_kind(value->b)) {
    case ValKind::Matrix: val_set_err(result, 62); return result;
    case ValKind::List:
      if (val_is_complex(value->b)) {
        val_set_err(result, 25);
        return result;
      }
      return val_list_convert_unit(value, from, to, result);
    default: break;
  }
  if (val_is_complex(value->b)) {
    val_set_err(result, 67);
    return result;
  }
  BcdReal x, r;
  std::memcpy(x.bytes, value->b, 12);
  num_convert_unit(&x, from, to, &r);
  // The converted real fills 12 of the 24 bytes, so the rest is cleared. x was copied earlier,
  // which lets result be the same record as value.
  std::memset(result->b, 0, 24);
  std::memcpy(result->b, r.bytes, 12);
  return result;
}
