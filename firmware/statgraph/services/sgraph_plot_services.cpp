/*
 * Calls from the statistical plotters are forwarded through one table of function pointers, which
 * an install replaces as a whole. Each wrapper tests its own pointer, so a partly filled table
 * works for the entries it has. Calls that take a screen also need it non-null and otherwise give
 * the same fallback as a missing entry. The fallbacks are ordinary results of each call, so
 * callers need no separate test for an absent service.
 */
#include "firmware/statgraph/services/sgraph_plot_services.h"

namespace {
SgraphPlotServices g_plot{};
constexpr int kNoService = 4;
constexpr int kEditLeft = -2;

uint16_t undefined_x() { return kPlotOutXUndefined; }
}  // namespace

void sgraph_install_plot_services(const SgraphPlotServices& services) { g_plot = services; }

uint16_t sgraph_x_to_col(GraphScreen* screen, const BcdReal* x, int32_t* column) {
  // The fallback leaves *column unwritten, so the outcome must be tested before the column is
  // used.
  return g_plot.x_to_col && screen ? g_plot.x_to_col(screen, x, column) : undefined_x();
}
uint16_t sgraph_x_to_col_wide(GraphScreen* screen, const BcdReal* x, int32_t* column) {
  return g_plot.x_to_col_wide && screen ? g_plot.x_to_col_wide(screen, x, column) : undefined_x();
}
uint16_t sgraph_y_to_row_wide(GraphScreen* screen, const BcdReal* y, int32_t* row) {
  return g_plot.y_to_row_wide && screen ? g_plot.y_to_row_wide(screen, y, row) : kPlotOutYUndefined;
}

void sgraph_draw_mark(GraphScreen* screen, int32_t column, int32_t row, int kind, uint8_t mode, int colour) {
  if (g_plot.mark && screen) g_plot.mark(screen, column, row, kind, mode, colour);
}
void sgraph_draw_line(GraphScreen* screen, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int colour) {
  if (g_plot.line && screen) g_plot.line(screen, c1, r1, c2, r2, colour);
}
void sgraph_draw_dot(GraphScreen* screen, int32_t column, int32_t row, int colour) {
  if (g_plot.dot && screen) g_plot.dot(screen, column, row, colour);
}
uint32_t sgraph_screen_flags(GraphScreen* screen) { return g_plot.flags && screen ? g_plot.flags(screen) : 0; }

int sgraph_vwin_store(int index, const uint8_t* value) {
  return g_plot.vwin_store ? g_plot.vwin_store(index, value) : kNoService;
}
int sgraph_vwin_check_range(const uint8_t* record) {
  // Unlike the store, a missing range check answers 0, not kNoService.
  return g_plot.vwin_check_range ? g_plot.vwin_check_range(record) : 0;
}
void sgraph_clear_state_items() {
  if (g_plot.clear_state_items) g_plot.clear_state_items();
}

void sgraph_format_value(const BcdReal& value, char* out, size_t cap) {
  // With no room even for the terminator, out must not be touched.
  if (cap == 0) return;
  out[0] = 0;
  if (g_plot.format_value) g_plot.format_value(&value, out, cap);
}

int sgraph_edit_value(int first_key, uint32_t key, int y, int right, BcdReal* value) {
  // The fallback is the EXIT answer, so a caller sees an edit that was left, with *value
  // unchanged.
  return g_plot.edit_value ? g_plot.edit_value(first_key, key, y, right, value) : kEditLeft;
}
