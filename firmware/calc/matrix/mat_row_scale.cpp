// The power of ten that brings a row to the size of 1: multiplying by it
// moves the decimal point only, so the digits of every later step are those
// of the row as typed, whatever power of ten it was typed at.
#include <cstring>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"

CalcValue mat_row_unit_power(const CalcValue& largest) {
  const BcdReal size = mat_real_part(&largest);
  if (val_is_error(largest.b) || num_sign(&size) == kNum3Equal) return mat_small(1);
  return mat_tiny(static_cast<int16_t>(-num_exponent(&size)));
}

void mat_rows_to_unit_size(CalcValue* m, uint32_t scale_cols, CalcValue* companion) {
  const uint32_t rows = val_rows(m), cols = val_cols(m);
  for (uint32_t i = 0; i < rows; ++i) {
    CalcValue largest = mat_small(0);
    for (uint32_t j = 0; j < scale_cols && j < cols; ++j) {
      CalcValue e;
      mat_get(m, i * cols + j, &e);
      mat_note_term(&largest, e);
    }
    const CalcValue power = mat_row_unit_power(largest);
    const auto scale = [&power](const CalcValue* record, uint32_t k) {
      CalcValue e;
      mat_get(record, k, &e);
      val_mul(&e, &power, &e, kMatMode);
      mat_put(record, k, &e);
    };
    for (uint32_t j = 0; j < cols; ++j) scale(m, i * cols + j);
    if (companion) scale(companion, i);
  }
}
