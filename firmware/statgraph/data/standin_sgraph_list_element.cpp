// STAND-IN for the statistical graphs' data access until it lands: the same
// three outcomes, read through the list layer. Delete this file then.
#include <cstring>

#include "firmware/number/value/calc_value.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/storage/lists/lists.h"

int sgraph_list_element(uint8_t code, uint8_t number, uint32_t index, uint8_t* out) {
  CalcValue v{};
  if (var_list_get(code, number, index, &v) != 0) return 4;
  if (val_is_complex(v.b)) return 25;
  std::memcpy(out, v.b, 12);
  return 0;
}
