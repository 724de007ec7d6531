#pragma once
// The Spreadsheet's side of the statistical graphs beyond reading its
// items: storing the chosen graph's cell ranges as the calculation
// conditions and the regression slot's draw and type words, the Pie
// graph's label cells, percentages and display word, and slot 4's draw
// word. Records as in cond_items.h. Firmware thread only.
#include <cstddef>
#include <cstdint>

// The cell ranges of graph `slot` into "@SC_CND" with the code word of the
// 12-byte statistics calculation condition: kind 1 the one-variable X and
// frequency ranges (data 1-3: the Bar slot's Data1-Data3 range and no
// frequency), kind 2 the two-variable X, Y and frequency ranges. 0, or the
// read or write code.
int sheet_store_calc_ranges(const uint8_t* calc_cond12, int slot, int data, int kind);
// The draw and type words of the given slot-0 record (of five 32-byte
// records) into "@SG_CND", then both items written: 0 or the code.
int sheet_store_regression_slot(const uint8_t* records160);
// The label text of sector (category) i, 1-based, of the graph in `slot`:
// the cell of the slot's Pie label range (down its column, or along its
// row), a string without its opening quote or a number as the list editor
// shows it without leading blanks; empty when there is none. Always 0.
int sheet_pie_label_text(int slot, uint32_t i, char* out, size_t cap);
// The Pie percentages (STAT10) into the slot's percentage range: 0 also
// when the items cannot be read, else sheet_store_pie_percentages' code.
int sheet_pie_store_percentages(int slot);
// The display word of the first drawn Pie graph switched (0 <-> 1) in
// "@SG_CDX": 0 or the write's code; 0 when there is none.
int sheet_pie_toggle_display();
// Slot 4's draw word of "@SG_CND" set to 1: the write's code, 0 when the
// item cannot be read.
int sheet_enable_slot4();
