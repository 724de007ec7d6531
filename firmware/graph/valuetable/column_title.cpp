// The top line of the value table: the name of a derivative column, or
// the formula line of the column's function.
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/valuetable/value_table.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"

namespace {
const char* derivative_label(const GraphScreen* s, int n) {
  if (!(s->arrangement & 0x80)) return nullptr;
  // Each function fills a fixed group of columns, so the remainder picks the label: in kind 3
  // columns 1 and 2 are plain values, 3 and 4 the T derivatives, 5 dY/dX. Column 8 is again dX/dT.
  switch (graph_table_kind(s)) {
    case 1:
      return n % 2 == 0 ? "dY/dX" : nullptr;
    case 3:
      return n % 5 == 0 ? "dY/dX" : n % 5 == 3 ? "dX/dT" : n % 5 == 4 ? "dY/dT" : nullptr;
    case 4:
      return n % 3 == 0 ? "dY/dX" : n % 3 == 2 ? "dr/d\xE6\x47" : nullptr;
    default:
      return nullptr;
  }
}
}  // namespace

void graph_table_column_title(GraphScreen* s, int n) {
  // The variable's column has no function, so the line is only blanked, which removes the previous
  // title.
  if (n == 0) {
    disp_fill_rect_area(0, 0, 383, 24, 1, 7);
    return;
  }
  if (const char* label = derivative_label(s, n)) {
    if (s->flags & GSCR_HALF_WIDTH) {
      font_print_medium_at(0, 0, 0, label, 0, 7, 0, 0, 0x8011, nullptr);
    } else {
      disp_set_cursor(0, 0);
      disp_print_field(label, 0, 21);
    }
    return;
  }
  // Sum columns of recursion tables also come here, showing their sequence's formula.
  graph_show_formula(s, graph_table_column_func(s, n), 1, 0);
}
