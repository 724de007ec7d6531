// Matrix elements for the statistics.
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

uint16_t stat_get_matrix_element(uint8_t code, uint32_t row, uint32_t column, BcdReal* out) {
  CalcValue v{};
  if (var_mat_get(code, &v, row, column, 1) != 0) return ERR_NO_DATA;
  if (!val_is_error(v.b) && val_is_complex(v.b)) return ERR_COMPLEX_IN_MATRIX;
  // 0 + element: the element as a plain number, an error element as its value
  static const BcdReal kZero{};
  BcdReal element;
  std::memcpy(element.bytes, v.b, sizeof element.bytes);
  num_binop(&kZero, &element, 0, out);
  return 0;
}
