// The two-argument functions that operand workers evaluate after reading
// both arguments; ordinary values only.
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/setup/setup_bytes.h"
#include "firmware/number/typed/typed.h"

// Picks the function by token and lets it write result, then takes the return value from the error
// test on result, so an unknown token and a failed calculation both return 0.
int val_func2_by_token(const uint8_t* token, const CalcValue* first, const CalcValue* second, CalcValue* result) {
  const int unit = g_setup_record[SETUP_ANGLE];
  // The lead byte here is 0xF9: the bytes F9 4B become 0xF94B, the val_dotp case.
  const uint16_t code = token[0] == 0xF9 ? uint16_t(0xF900 | token[1]) : token[0];
  switch (code) {
    case 0x80: val_pol(first, second, result, unit); break;
    case 0xA0: val_rec(first, second, result, unit); break;
    case 0xF94B: val_dotp(first, second, result); break;
    case 0xF94A: val_crossp(first, second, result); break;
    case 0xF96D: val_angle_vectors(first, second, result, unit); break;
    default: val_set_error(result->b, 8);
  }
  return val_is_error(result->b) ? 0 : 1;
}
