// "@SC_CND" of "@PICTPLT": the calculation code and the PGRAPH ranges.
#include <cstring>

#include "firmware/statgraph/pictplot/items/pplot_item_io.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/storage/graphcond/graphcond.h"

namespace {
constexpr uint16_t kRepairedCode = 20;
}  // namespace

int pplot_read_calc_cond(uint8_t* out42) {
  int code = 0;
  const uint8_t* item = pplot_find_item(kPplotCalcCondItem, kPplotCalcCondSize, &code);
  if (!item) return code;
  // The item is copied first, so an unknown code is replaced in the caller's copy only and the
  // stored item keeps what it had.
  std::memcpy(out42, item, kPplotCalcCondSize);
  if (!var_ccnd_code_known(pplot_get16(out42))) pplot_put16(out42, kRepairedCode);
  return 0;
}

int pplot_write_calc_cond(const uint8_t* condition42) {
  // The search only asks whether the item exists, so no code is wanted. A missing item is made
  // with the condition as its content and needs no second write.
  if (!pplot_find_item(kPplotCalcCondItem, kPplotCalcCondSize, nullptr))
    return pplot_make_item(kPplotCalcCondItem, kPplotCalcCondSize, condition42);
  return pplot_write_item(kPplotCalcCondItem, condition42, 0, kPplotCalcCondSize);
}
