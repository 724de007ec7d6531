// "@SC_CND" of "@PICTPLT": the calculation code and the PGRAPH ranges.
#include <cstring>

#include "firmware/statgraph/pictplot/items/pplot_item_io.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"

namespace {
constexpr uint16_t kRepairedCode = 20;

bool known_calc_code(uint32_t c) { return (c >= 9 && c <= 21) || c == 25 || c == 26 || c == 0xFFFF || c == 0xFFFE; }
}  // namespace

int pplot_read_calc_cond(uint8_t* out42) {
  int code = 0;
  const uint8_t* item = pplot_find_item(kPplotCalcCondItem, kPplotCalcCondSize, &code);
  if (!item) return code;
  std::memcpy(out42, item, kPplotCalcCondSize);
  if (!known_calc_code(pplot_get16(out42))) pplot_put16(out42, kRepairedCode);
  return 0;
}

int pplot_write_calc_cond(const uint8_t* condition42) {
  if (!pplot_find_item(kPplotCalcCondItem, kPplotCalcCondSize, nullptr))
    return pplot_make_item(kPplotCalcCondItem, kPplotCalcCondSize, condition42);
  return pplot_write_item(kPplotCalcCondItem, condition42, 0, kPplotCalcCondSize);
}
