/*
 * Loads and stores the 36-byte table range, three 12-byte values, as one item. Changing a single
 * value edits the caller's record first and then goes through the same whole-record write.
 */
#include "firmware/graph/tablerange/table_range.h"

#include <cstring>

#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/storage/vars/vars.h"

namespace {
const char kFolder[] = "@TABLE", kName[] = "RANGE";
constexpr uint16_t kFuncPlain = 51;
}  // namespace

int table_range_read(uint8_t* record) {
  const uint8_t* item = gitem_data(kFolder, kName, kTableRangeSize);
  if (!item) return VAR_NO_ITEM;
  std::memcpy(record, item, kTableRangeSize);
  return 0;
}

int table_range_write(const uint8_t* record) {
  // The store comes first, so a failed write keeps the table that still matches the old range.
  if (const int c = gitem_store(kFolder, kName, kGraphTypeGeneral, record, kTableRangeSize)) return c;
  gscr_discard_graph_table();
  return 0;
}

int table_range_set(uint8_t* record, int index, const uint8_t* value) {
  // Value index sits at 12 * (index - 1), so Step starts at byte 24.
  if (index >= 1 && index <= 3) {
    BcdReal v, plain;
    std::memcpy(v.bytes, value, 12);
    num_func_exact(kFuncPlain, &v, &plain);
    std::memcpy(record + 12 * (index - 1), plain.bytes, 12);
  }
  return table_range_write(record);
}
