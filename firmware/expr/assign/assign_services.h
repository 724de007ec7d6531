#pragma once
// What an assignment asks of the graphing application: its V-Window checks,
// zoom factors, Dyna and table ranges, sequence variables and graph mode.
// Each entry returns 0 or an error code. Graphing fills the table
// (graph_install_assign_services) from the start-up list; until then the
// entries answer 77 ("No Data") and change nothing; tests replace single
// entries.
#include <cstdint>

struct AssignGraphServices {
  // Entry (0-2, 4-9) of "VWIN" (main) or "VWINR" with the window's consistency rules.
  int (*vwin_store_checked)(int entry, const uint8_t* value, int main_window);
  // 1 when a value lies outside the window's number range.
  int (*vwin_value_out_of_range)(const uint8_t* value);
  // Writes one entry (0-10) of "VWIN" or "VWINR" as it is.
  int (*vwin_write_value)(int entry, const uint8_t* value, int main_window);
  // Xfct (which 0) or Yfct (1).
  int (*vwin_zoom_factor_write)(int which, const uint8_t* value);
  // Entry 0-2 (start, end, step) of the table range; read 4 when none is stored.
  int (*table_range_read)(uint8_t* start, uint8_t* end, uint8_t* step);
  int (*table_range_write_entry)(int entry, const uint8_t* value);
  // The sequence or recursion variable of the token (0x7F95.., 0xF915..).
  int (*seq_var_write)(uint16_t token, const uint8_t* value);
  // Clears the graph screen's state items.
  void (*clear_state_items)();
  // Resets the graph mode (with 11 after a list store).
  void (*graph_mode_reset)(int how);
};
extern AssignGraphServices g_assign_graph;
