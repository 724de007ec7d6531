// The conversions, pens and window stores the statistical plotters draw
// with, bound to the graph screen's window and drawing layer, and the value
// edit of their popups.
#include <cstdio>
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/glue/statgraph_services.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/input/input.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "registry/key_codes.h"

namespace {
constexpr int kPlainStyle = 18;
constexpr char kVwinItem[] = "VWIN";
constexpr char kPrompt[] = ":";
// The editor counts columns from 1: its ":" at column 8 lies at x 126, where
// the popup's rows draw theirs (text column 7 from 0), clear of the label.
constexpr int kEditColumn = 8, kRealField = 2;
constexpr size_t kFormatRoom = 64, kLineRoom = 256;

uint16_t x_to_col(GraphScreen* s, const BcdReal* x, int32_t* c) {
  return graph_x_to_col(x, &s->plot_window, c, s->flags);
}
uint16_t x_to_col_wide(GraphScreen* s, const BcdReal* x, int32_t* c) {
  return graph_x_to_col_wide(x, &s->plot_window, c, s->flags);
}
uint16_t y_to_row_wide(GraphScreen* s, const BcdReal* y, int32_t* r) {
  return graph_y_to_row_wide(y, &s->plot_window, r);
}

void mark(GraphScreen* s, int32_t column, int32_t row, int kind, uint8_t mode, int colour) {
  graph_draw_mark(column, row, graph_screen_layer(s), mode, s->flags, colour, kind);
}
void line(GraphScreen* s, int32_t c1, int32_t r1, int32_t c2, int32_t r2, int colour) {
  graph_draw_segment(graph_screen_layer(s), c1, r1, c2, r2, kPlainStyle, s->flags, colour);
}
void dot(GraphScreen* s, int32_t column, int32_t row, int colour) {
  graph_plot_point(graph_screen_layer(s), column, row, 0, s->flags, colour);
}
uint32_t flags(GraphScreen* s) { return s->flags; }
int vwin_store(int index, const uint8_t* value) { return vwin_store_checked(index, kVwinItem, 1, value); }

void format_value(const BcdReal* value, char* out, size_t cap) {
  CalcValue v{};
  std::memcpy(v.b, value->bytes, 12);
  char text[kFormatRoom] = {};
  fmt_value_geometry(&v, text);
  if (cap) str_copy_text(out, static_cast<int>(cap), text);
}

// Starts on the typed key, or empty as after AC; `right` starts it again as
// RIGHT does, on the text of `value` (the value entered last).
int edit_value(int first_key, uint32_t key, int y, int right, BcdReal* value) {
  char line[kLineRoom] = {};
  unsigned k = right ? static_cast<unsigned>(KEY_RIGHT) : first_key ? key : static_cast<unsigned>(KEY_AC);
  uint8_t entered[24] = {};
  std::memcpy(entered, value->bytes, 12);
  const int r = input_edit_expression(kPrompt, &k, line, first_key && !right ? 1 : 0, kEditColumn, y, entered,
                                      kRealField, nullptr, 0);
  if (r == INPUT_ACCEPTED) std::memcpy(value->bytes, entered, 12);
  return r;
}
}  // namespace

void graph_install_statgraph_plot_services() {
  sgraph_install_plot_services({x_to_col, x_to_col_wide, y_to_row_wide, mark, line, dot, flags, vwin_store,
                                vwin_check_range, gscr_clear_state_items, format_value, edit_value});
}
