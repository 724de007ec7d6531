#pragma once
// What the stat-graph conditions, the graph memories, the Noterra packs and
// the import take from the graphing application above storage: its view
// windows, function items, colours, Table range and recursion formulas.
// Graphing fills the table (graph_install_storage_services) from the
// start-up list; until then each entry reads as a missing item (error 4),
// writes nothing and gives the default colour 0.
#include <cstdint>

// Record sizes and kinds of graphing's items that storage copies whole.
constexpr uint32_t kViewWindowSize = 132;  // eleven stored reals
constexpr uint8_t kVarKindViewWindow = 5;  // "VWIN", "VWINR", "VMEM"n
constexpr uint32_t kTableRangeSize = 36;
constexpr uint8_t kVarKindGraph = 2;  // the variable kind of graphing's "main" items

struct StorageGraphServices {
  // "VWIN" and "VWINR": 0, or an error code.
  int (*vwin_read)(uint8_t* record);
  int (*vwin_write)(const uint8_t* record);
  int (*vwin_read_right)(uint8_t* record);
  int (*vwin_write_right)(const uint8_t* record);
  void (*vwin_make_initial)(uint8_t* record, bool kept_digits);
  void (*vwin_discard_previous)();
  int (*table_range_write)(const uint8_t* record);
  // Graph function n's stored text and its length.
  const uint8_t* (*func_text_ptr)(int n);
  uint32_t (*func_text_length)(int n);
  uint8_t (*color_item_default)(int n, const char* item, uint8_t kind);
  // The import: an imported function's colour entry reset; the recursion
  // formulas refreshed. 0, or an error that stops the import.
  int (*color_entry_reset)(const char* item, int kind, int entry);
  void (*recursion_refresh)();
};
extern StorageGraphServices g_storage_graph;
