// Keeping a traced point: its record in "COORDVAL", its marker and label,
// and the redraw of every kept point after a refresh.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/gsolv/kept_points.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/print/text_print.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
constexpr int kLabelSize = 64;

bool strict_inequality(uint32_t type) { return (type & 0x80) && !(type & 0x20); }

void put_real(uint8_t* record, uint32_t at, const BcdReal* v) {
  if (v) std::memcpy(record + at, v->bytes, sizeof v->bytes);
}

// A label fits beside a point at x unless the table takes the screen's
// other half, or it would run past the half-width graph.
bool label_fits(const GraphScreen* s, int32_t x, const char* text) {
  if (gscr_arrangement(s) == 2) return false;
  return !(s->flags & GSCR_HALF_WIDTH) || x + 12 + graph_label_width(text) <= 192;
}

// The pixel position of a record inside the graph area.
bool place_of(const GraphScreen* s, const uint8_t* record, int32_t* column, int32_t* row) {
  BcdReal x, y;
  std::memcpy(x.bytes, record + KEPT_X, sizeof x.bytes);
  std::memcpy(y.bytes, record + KEPT_Y, sizeof y.bytes);
  if (graph_x_to_col(&x, &s->plot_window, column, s->flags) | graph_y_to_row(&y, &s->plot_window, row)) return false;
  if (s->flags & GSCR_RIGHT_HALF) *column += 192;
  return true;
}

// Each shown record, copied out: the item may move while one is drawn.
template <typename F>
void each_shown(const GraphScreen* s, F f) {
  const int count = gscr_coordval_count();
  for (int i = 0; i < count; ++i) {
    uint32_t size = 0;
    const uint8_t* item = gitem_data(kGraphWorkFolder, "COORDVAL", 0, &size);
    if (!item || (i + 1) * kGscrCoordRecord > size) return;
    uint8_t record[kGscrCoordRecord];
    std::memcpy(record, item + i * kGscrCoordRecord, sizeof record);
    uint32_t flags = 0;
    std::memcpy(&flags, record + KEPT_FLAGS, 4);
    int32_t column = 0, row = 0;
    if ((flags & 1) && place_of(s, record, &column, &row)) f(record, column, row);
  }
}
}  // namespace

int gscr_point_marker_kind(const GraphScreen* s, int entry, int other, uint32_t command) {
  const GraphFuncTableEntry* table = graph_func_table(s);
  const bool strict = strict_inequality(table[entry].type);
  if (command != KEY_GSOLVE_INTSECT || other < 0 || (table[other].type & 0xFFFF) == 0) return strict ? 0 : 1;
  const bool other_strict = strict_inequality(table[other].type);
  if (g_setup_record[SETUP_INEQ_TYPE] == 0) return strict || other_strict ? 0 : 1;
  return !strict || !other_strict ? 1 : 0;
}

int gsolv_keep_point(GraphScreen* s, const GscrTraceRecord* rec, const GraphCursor* pos, int entry) {
  if (pos->out) return 0;
  uint8_t record[kGscrCoordRecord] = {};
  put_real(record, KEPT_X, rec->x);
  put_real(record, KEPT_Y, rec->y);
  put_real(record, KEPT_R, rec->r);
  put_real(record, KEPT_PARAM, rec->param);
  record[KEPT_FLAGS] = 1;
  record[KEPT_KIND] = rec->kind;
  const int kind = gscr_point_marker_kind(s, entry, -1, rec->command);
  record[KEPT_MARKER] = static_cast<uint8_t>(kind);
  // The new marker alone is drawn, once, over the pixels saved for the undo
  // key; the older ones come back with every refresh.
  gscr_save_under_marker(pos->x, pos->y);
  gscr_draw_marker(nullptr, pos->x, pos->y, kind);
  char text[kLabelSize];
  if (rec->x && rec->y && gsolv_point_label_text(rec->x, rec->y, text) && label_fits(s, pos->x, text))
    gsolv_place_label(s, pos->x, pos->y, record, text, 0);
  if (gscr_coordval_push(record) != 0) {
    gscr_report_error(ERR_MEMORY);
    return ERR_MEMORY;
  }
  return 0;
}

void gsolv_redraw_point_label(const GraphScreen* s, const GscrTraceRecord* rec, const GraphCursor* pos) {
  char text[kLabelSize];
  if (pos->out || !rec->x || !rec->y || !gsolv_point_label_text(rec->x, rec->y, text)) return;
  if (label_fits(s, pos->x, text)) font_print_outlined(pos->x + 9, pos->y + 2, text);
}

void gsolv_redraw_kept_points(GraphScreen* s) {
  const bool guides = g_gscr_guides_on && gscr_arrangement(s) != 2;
  each_shown(s, [&](const uint8_t* record, int32_t column, int32_t row) {
    gscr_draw_marker(nullptr, column, row, record[KEPT_MARKER]);
    if (guides) gscr_draw_guides(s, column, row, nullptr);
  });
}

void gsolv_redraw_kept_points_labels(GraphScreen* s) {
  each_shown(s, [&](const uint8_t* record, int32_t column, int32_t row) {
    BcdReal x, y;
    std::memcpy(x.bytes, record + KEPT_X, sizeof x.bytes);
    std::memcpy(y.bytes, record + KEPT_Y, sizeof y.bytes);
    char text[kLabelSize];
    if (!gsolv_point_label_text(&x, &y, text)) return;
    uint8_t copy[kGscrCoordRecord];
    std::memcpy(copy, record, sizeof copy);
    gsolv_place_label(s, column, row, copy, text, 1);
  });
}
