#pragma once
// STAND-IN for the Spreadsheet's side of the statistical graphs (owner: the
// sheet's graph condition items and cell ranges, still to come): a
// sheet-sourced graph has no label texts, its percentages are not written
// back into the sheet and the stored display word and slot 4 are left alone;
// each answers 0, as a sheet whose graph items cannot be read ends silently. Delete this pair
// when the owner lands and call its operations.
#include <cstddef>
#include <cstdint>

// The label text of category (sector) i of the graph in `slot`: 0 and an
// empty text.
int sgraph_sheet_label_text(int slot, uint32_t i, char* out, size_t cap);
// STAT10 into the slot's percentage range of the sheet.
int sgraph_sheet_store_pie_percentages(int slot);
// The display word of the sheet's drawn Pie graph switched.
int sgraph_sheet_toggle_pie_display();
// Slot 4's draw word of the sheet's graph conditions set to 1.
int sgraph_sheet_enable_slot4();
