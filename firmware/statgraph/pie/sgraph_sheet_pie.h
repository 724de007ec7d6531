#pragma once
// The Spreadsheet's side of the Pie and Bar graphs, through the services
// the Spreadsheet installs (sgraph_sheet_services.h). Without them each
// answers 0 (and an empty label), as a sheet whose graph items cannot be
// read ends silently.
#include <cstddef>
#include <cstdint>

// The label text of category (sector) i of the graph in `slot`.
int sgraph_sheet_label_text(int slot, uint32_t i, char* out, size_t cap);
// STAT10 into the slot's percentage range of the sheet.
int sgraph_sheet_store_pie_percentages(int slot);
// The display word of the sheet's drawn Pie graph switched.
int sgraph_sheet_toggle_pie_display();
// Slot 4's draw word of the sheet's graph conditions set to 1.
int sgraph_sheet_enable_slot4();
