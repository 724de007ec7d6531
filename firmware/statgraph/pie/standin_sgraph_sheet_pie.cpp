// STAND-IN: see standin_sgraph_sheet_pie.h.
#include "firmware/statgraph/pie/standin_sgraph_sheet_pie.h"

// Leaves an empty label, which the sector drawing skips; a cap of 0 leaves the buffer untouched.
int sgraph_sheet_label_text(int, uint32_t, char* out, size_t cap) {
  if (cap) out[0] = 0;
  return 0;
}
int sgraph_sheet_store_pie_percentages(int) { return 0; }
int sgraph_sheet_toggle_pie_display() { return 0; }
int sgraph_sheet_enable_slot4() { return 0; }
