// What an assignment asks of graphing, bound to the graph data's owners.
#include <cstring>

#include "firmware/expr/assign/assign_services.h"
#include "firmware/graph/glue/expr_graph_slots.h"
#include "firmware/graph/glue/recur_tokens.h"
#include "firmware/graph/recur/recur_items.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/graph/vwin/vwin.h"
#include "registry/error_codes.h"

namespace {
const char* window_name(int main_window) { return main_window ? "VWIN" : "VWINR"; }

int store_checked(int entry, const uint8_t* value, int main_window) {
  return vwin_store_checked(entry, window_name(main_window), main_window, value);
}
// Turns any nonzero result of the value check into 1, so the code itself is not passed on.
int out_of_range(const uint8_t* value) { return vwin_check_value(value) != 0; }
int write_value(int entry, const uint8_t* value, int main_window) {
  return vwin_write_value(window_name(main_window), value, entry, main_window);
}
int zoom_write(int which, const uint8_t* value) { return vwin_zoom_factor_write(value, which); }

// The record holds three 12-byte values: start at byte 0, end at 12, step at 24. When the read
// fails, its code is returned and the outputs stay as they were.
int range_read(uint8_t* start, uint8_t* end, uint8_t* step) {
  uint8_t record[kTableRangeSize];
  if (const int c = table_range_read(record)) return c;
  std::memcpy(start, record, 12);
  std::memcpy(end, record + 12, 12);
  std::memcpy(step, record + 24, 12);
  return 0;
}
// Entries count from 0 here and from 1 in table_range_set, so entry 0 passes 1. The record is read
// first because the setter takes it along with the new value.
int range_write(int entry, const uint8_t* value) {
  uint8_t record[kTableRangeSize];
  if (const int c = table_range_read(record)) return c;
  return table_range_set(record, entry + 1, value);
}

// Bit 0x100 of the code picks the store: token 0x7FA1 gives 0x111 and goes to recur_work_write,
// 0x7F95 gives 1 and goes to recur_range_write. Code 0 is tested first, since it would otherwise
// pass as a range slot.
int seq_write(uint16_t token, const uint8_t* value) {
  const uint16_t code = recur_token_code(token);
  if (code == 0) return ERR_SYNTAX;
  return code & 0x100 ? recur_work_write(value, code) : recur_range_write(code, value);
}
void mode_reset(int mode) { gscr_grpmode_write(static_cast<uint8_t>(mode)); }
}  // namespace

void graph_install_assign_services() {
  g_assign_graph = {store_checked, out_of_range,           write_value, zoom_write, range_read, range_write,
                    seq_write,     gscr_clear_state_items, mode_reset};
}
