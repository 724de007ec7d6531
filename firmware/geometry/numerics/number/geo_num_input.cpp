// Typed numbers and the library's current-value record.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/token/tok_cursor_stored.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/stored/bcd_real.h"
#include "registry/error_codes.h"

int32_t geo_input_error_pos = 0;
GeoNumNote geo_num_current = {};

// The position is cleared once evaluation succeeds, so a result refused as not real leaves it at
// 0.
BcdWork geo_eval_input(const char* text) {
  TokCursor cursor = tok_cursor_stored(text);
  CalcValue value{};
  if (expr_evaluate(&cursor, &value, EXPR_MODE_SCALAR)) {
    geo_input_error_pos = 0;
    if (val_is_error(value.b) || (value.b[0] & 0x80)) return geo_num_error(ERR_MUST_BE_REAL);
    BcdReal real;
    std::memcpy(real.bytes, value.b, sizeof real.bytes);
    BcdWork w;
    num_to_work(&real, &w);
    return w;
  }
  // On failure the position is the cursor's offset from the start of the text. The code comes from
  // the error value, or is 0 when the evaluator left none.
  geo_input_error_pos = static_cast<int32_t>(cursor.at - cursor.start);
  return geo_num_error(val_is_error(value.b) ? value.b[1] : 0);
}

// Overwrites the shared record on every call, so a number that is no error clears the previous
// error and returns 0.
uint16_t geo_num_note_error(const BcdWork& x) {
  const bool error = bcd_tag(&x) == kBcdTagError;
  geo_num_current.value = x;
  geo_num_current.compare = 0xF0;
  geo_num_current.condition = error ? 1 : 0;
  geo_num_current.error = error ? bcd_exp_word(&x) : 0;
  return geo_num_current.error;
}
