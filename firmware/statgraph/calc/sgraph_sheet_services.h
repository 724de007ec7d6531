#pragma once
// What the statistics ask of the Spreadsheet, which lies above them, when
// their data are cell ranges: filled at start-up by the install list. A
// range is 8 bytes, two cell references (column, row; little-endian words).
// An empty entry answers 4, as a condition item that cannot be read.
#include <cstddef>
#include <cstdint>

struct SgraphSheetServices {
  // "@SC_CND" (42 bytes): 0, or the lookup code.
  int (*read_calc_cond)(uint8_t* out42);
  // The five records of "@SG_CND" and, when asked, of "@SG_CDX".
  int (*read_graph_cond)(uint8_t* records160, uint8_t* extended1020);
  // The range into list `list` of the current list file: 0 or its code.
  int (*range_to_list)(const uint8_t* range8, int list);
  // The Pie percentages (STAT10) into the target range: 0 or a code.
  int (*store_pie_percentages)(const uint8_t* target8, const uint8_t* data8, const uint8_t* labels8);
  // The number of cells along the range.
  int (*range_length)(const uint8_t* range8);
  // 1 when a cell of the range is empty.
  int (*range_has_empty)(const uint8_t* range8);
  // The label text of sector (category) i of graph `slot`: 0, an empty text
  // when there is none.
  int (*pie_label_text)(int slot, uint32_t i, char* out, size_t cap);
  // STAT10 into the slot's percentage range: 0 or a code.
  int (*pie_store_percentages)(int slot);
  // The display word of the drawn Pie graph switched: 0 or a code.
  int (*pie_toggle_display)();
  // Slot 4's draw word set to 1: 0 or a code.
  int (*enable_slot4)();
};
extern SgraphSheetServices g_sgraph_sheet;
