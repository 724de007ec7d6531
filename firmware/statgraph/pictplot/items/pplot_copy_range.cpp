// One range of a PGRAPH list copied into a list of the current list file,
// element by element, for a statistics calculation over Picture Plot's
// points.
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/statgraph/pictplot/items/pplot_item_io.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr uint8_t kCurrentListFile = 0;
constexpr uint32_t kRows = 999;
}  // namespace

int pplot_copy_range_to_list(const uint8_t* range8, uint8_t list) {
  const uint16_t column = pplot_get16(range8);
  const uint32_t first = pplot_get16(range8 + 2), last = pplot_get16(range8 + 6);
  var_list_delete(kCurrentListFile, list);
  int result = 0;
  for (uint32_t r = first; r <= last && r <= kRows; ++r) {
    break_arm();
    sbar_busy_show_once();
    if (num_poll_break()) {
      result = PPLOT_BREAK;
      break;
    }
    CalcValue element{};
    if (column > 0xFF || var_list_get(kPgraphFile, static_cast<uint8_t>(column), r, &element) != 0) {
      result = PPLOT_NO_MEMORY;  // an unreadable element: the rest is still read
      continue;
    }
    if (var_list_insert_element(&element, kCurrentListFile, list, 0) != 0) {
      result = PPLOT_NO_MEMORY;
      break;
    }
  }
  // No half-filled list stays behind.
  if (result) var_list_delete(kCurrentListFile, list);
  return result;
}
