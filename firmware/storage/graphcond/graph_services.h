#pragma once
// What the stat-graph conditions and graph memories take from the graphing
// application: its view windows, function items, colours and Table range.
#include <cstdint>

constexpr uint32_t kViewWindowSize = 132;  // eleven stored reals
constexpr int kVwinPresetInitial = 304;
constexpr uint8_t kVarKindGraph = 2;       // function items "1".."20" of "main"
constexpr uint8_t kVarKindViewWindow = 5;  // "VWIN", "VWINR", "VMEM"n

// 0, or 4 when "VWIN" (resp. "VWINR") of "main" is missing.
int vwin_read(uint8_t* record);
int vwin_read_right(uint8_t* record);
// 0 after writing (the item made when missing), 4 on failure.
int vwin_write(const uint8_t* record);
int vwin_write_right(const uint8_t* record);
// Fills values 0-6 and 10 of a record from a preset; the T values stay.
void vwin_load_preset(uint8_t* record, int code);
// Deletes the previous-window item "PREVWIN" of "@APLWORK".
void vwin_discard_previous();
// The text of graph function n (1..20) behind its 4-byte header, or null
// when the item is missing; its room is the item size less 4.
const uint8_t* graph_func_text_ptr(int n);
uint32_t graph_func_text_length(int n);
// The colour byte of function n from the colour item (kind `code`), or its
// default colour when the item is missing.
uint8_t graph_color_item_default(int n, int code, const char* item);
// Writes the Table range "RANGE" of "@TABLE": start, end, step.
int table_range_write(const uint8_t* start, const uint8_t* end, const uint8_t* step);
