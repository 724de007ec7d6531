// STAND-IN for the graphing services of an assignment until graphing lands.
// The V-Window consistency rules, the zoom factors and the sequence
// variables report the item missing (77). Plain reads and writes of the
// stored window and table range go to the items as the storage layer keeps
// them; the statistics work lists are dropped by the storage layer's routine.
// Delete this file when graphing provides these entries.
#include <cstring>

#include "firmware/expr/assign/assign_services.h"
#include "firmware/kernel/boot/standin_app_services.h"
#include "firmware/storage/graphcond/graph_services.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/system_screens/setupscreen/setup_graphing.h"

namespace {
constexpr int kNoData = 77, kMemory = 4;
constexpr uint32_t kRangeSize = 36;

int store_checked(int, const uint8_t*, int) { return kNoData; }
int in_range(const uint8_t*) { return 0; }

int write_value(int entry, const uint8_t* value, int main_window) {
  uint8_t record[kViewWindowSize];
  if (var_vwin_read_or_make(record, main_window == 0) != 0) return kMemory;
  std::memcpy(record + 12 * entry, value, 12);
  return (main_window ? vwin_write(record) : vwin_write_right(record)) != 0 ? kMemory : 0;
}

int zoom_write(int, const uint8_t*) { return kNoData; }

int range_read(uint8_t* start, uint8_t* end, uint8_t* step) {
  MmItemInfo info;
  if (mm_find_item("@TABLE", "RANGE", &info) != MM_OK || info.size < kRangeSize) return kMemory;
  const uint8_t* r = mm_area() + info.data;
  std::memcpy(start, r, 12);
  std::memcpy(end, r + 12, 12);
  std::memcpy(step, r + 24, 12);
  return 0;
}

int range_write(int entry, const uint8_t* value) {
  uint8_t range[3][12];
  if (range_read(range[0], range[1], range[2]) != 0) return kMemory;
  std::memcpy(range[entry], value, 12);
  return table_range_write(range[0], range[1], range[2]);
}

int seq_write(uint16_t, const uint8_t*) { return kNoData; }
void no_mode(int) {}
}  // namespace

AssignGraphServices g_assign_graph = {store_checked, in_range,
                                      write_value,   zoom_write,
                                      range_read,    range_write,
                                      seq_write,     gscr_clear_state_items,
                                      no_mode,       sgraph_delete_work_lists};
