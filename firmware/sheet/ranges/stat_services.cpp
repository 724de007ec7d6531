// The statistics' view of the Spreadsheet: their services filled with the
// condition items and the range operations over 8-byte ranges.
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/sheet/conditems/graph_sides.h"
#include "firmware/sheet/ranges/sheet_ranges.h"
#include "firmware/statgraph/calc/sgraph_sheet_services.h"

namespace {
int range_to_list(const uint8_t* range8, int list) { return sheet_range_to_list(sheet_range_from_bytes(range8), list); }
// All three parameters have the same type, so a swapped order would still compile; it has to stay
// target, data, labels.
int store_pie_percentages(const uint8_t* target8, const uint8_t* data8, const uint8_t* labels8) {
  return sheet_store_pie_percentages(sheet_range_from_bytes(target8), sheet_range_from_bytes(data8),
                                     sheet_range_from_bytes(labels8));
}
// An unset range of all zeros has equal columns and gives 0 - 0 + 1 = 1, not 0, so the length
// alone does not tell whether a range is set.
int range_length(const uint8_t* range8) { return sheet_range_length(sheet_range_from_bytes(range8), nullptr); }
int range_has_empty(const uint8_t* range8) { return sheet_range_has_empty(sheet_range_from_bytes(range8)); }
}  // namespace

void sheet_install_stat_services() {
  // The entries are matched to the fields by position. range_length and range_has_empty share a
  // signature, so exchanging them would go unnoticed by the compiler.
  g_sgraph_sheet = {sheet_read_calc_cond,
                    sheet_read_graph_cond,
                    range_to_list,
                    store_pie_percentages,
                    range_length,
                    range_has_empty,
                    sheet_pie_label_text,
                    sheet_pie_store_percentages,
                    sheet_pie_toggle_display,
                    sheet_enable_slot4};
}
