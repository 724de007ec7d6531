// The points of Y- and X-based graphs.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/draw/draw_point.h"
#include "firmware/graph/eval/graph_domain_limit.h"
#include "firmware/graph/eval/graph_eval.h"

namespace {
using namespace plot_real;
// Where a point beyond the wide band is kept: just outside it, so that the
// recorded points tell its side.
constexpr int16_t kBeyondTop = -190, kBeyondBottom = 382, kBeyondLeft = -382, kBeyondRight = 766;
constexpr int16_t kBeyondHalfLeft = -185, kBeyondHalfRight = 377;

// The range test of an entry with its own range: outside it the point is
// undefined.
bool outside_range(const GraphDrawing* d, const R& v) {
  if (!(d->entry->type & GFT_DOMAIN)) return false;
  const GraphFuncTableEntry* table = graph_func_table(d->screen);
  R lo, hi;
  if (!graph_domain_limit(d->index, table, 0, &lo) || !graph_domain_limit(d->index, table, 1, &hi)) return false;
  return holds(v, kLess, lo) || holds(v, kGreater, hi);
}

// The function at `at`, into *out: 0 and true for a defined value, 0 and
// false for an undefined one, or a stopping code.
int evaluate(GraphDrawing* d, const R& at, R* out, bool* defined) {
  *defined = false;
  if (outside_range(d, at)) return 0;
  CalcValue v = {};
  const int code = graph_eval_func_at(&at, &v, d->screen, d->entry, static_cast<uint16_t>(d->graph));
  if (code) return code;
  if (val_is_error(v.b) || val_is_complex(v.b)) return 0;
  std::memcpy(out->bytes, v.b, 12);
  *defined = true;
  return 0;
}
}  // namespace

int graph_y_point(GraphDrawing* d, int32_t column, GraphPointRec* p) {
  const PlotWindow* pw = &d->screen->plot_window;
  *p = GraphPointRec{static_cast<int16_t>(column), 0, PLOT_Y_UNDEFINED, 0, PLOT_Y_UNDEFINED};
  R x, y;
  graph_col_to_world_x(column, pw, d->screen->flags, &x);
  bool defined = false;
  if (const int code = evaluate(d, x, &y, &defined)) return code;
  if (!defined) return 0;
  d->x = x, d->y = y;
  int32_t row = 0, strict_row = 0;
  p->wide = static_cast<int16_t>(graph_y_to_row_wide(&y, pw, &row));
  p->strict = static_cast<int16_t>(graph_y_to_row(&y, pw, &strict_row));
  p->row = static_cast<int16_t>(row);
  if (p->wide == PLOT_ABOVE) p->row = kBeyondTop;
  if (p->wide == PLOT_BELOW) p->row = kBeyondBottom;
  return 0;
}

int graph_x_point(GraphDrawing* d, int32_t row, GraphPointRec* p) {
  const PlotWindow* pw = &d->screen->plot_window;
  *p = GraphPointRec{0, static_cast<int16_t>(row), PLOT_X_UNDEFINED, 0, PLOT_X_UNDEFINED};
  R x, y;
  graph_row_to_world_y(row, pw, &y);
  bool defined = false;
  if (const int code = evaluate(d, y, &x, &defined)) return code;
  if (!defined) return 0;
  d->x = x, d->y = y;
  int32_t column = 0, strict_column = 0;
  p->wide = static_cast<int16_t>(graph_x_to_col_wide(&x, pw, &column, d->screen->flags));
  p->strict = static_cast<int16_t>(graph_x_to_col(&x, pw, &strict_column, d->screen->flags));
  p->column = static_cast<int16_t>(column);
  const bool half = d->screen->flags & GAREA_HALF_WIDTH;
  if (p->wide == PLOT_LEFT) p->column = half ? kBeyondHalfLeft : kBeyondLeft;
  if (p->wide == PLOT_RIGHT) p->column = half ? kBeyondHalfRight : kBeyondRight;
  return 0;
}
