// The Pie and Bar graphs' calls into the Spreadsheet.
#include "firmware/statgraph/pie/sgraph_sheet_pie.h"

#include "firmware/statgraph/calc/sgraph_sheet_services.h"

int sgraph_sheet_label_text(int slot, uint32_t i, char* out, size_t cap) {
  // Cleared before the service is called, so the caller has an empty string even when no service
  // is installed.
  if (cap) out[0] = 0;
  return g_sgraph_sheet.pie_label_text ? g_sgraph_sheet.pie_label_text(slot, i, out, cap) : 0;
}
// A missing service gives 0, the same as success, so sgraph_pie_prepare still succeeds.
int sgraph_sheet_store_pie_percentages(int slot) {
  return g_sgraph_sheet.pie_store_percentages ? g_sgraph_sheet.pie_store_percentages(slot) : 0;
}
int sgraph_sheet_toggle_pie_display() {
  return g_sgraph_sheet.pie_toggle_display ? g_sgraph_sheet.pie_toggle_display() : 0;
}
int sgraph_sheet_enable_slot4() { return g_sgraph_sheet.enable_slot4 ? g_sgraph_sheet.enable_slot4() : 0; }
