// Drawing the statistics graph's table: the curve through the graph
// engine's function plotter, and the two-way ANOVA's cell means as one
// broken line a level of factor B, with a mark at every mean inside the
// graph area.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/graph/stat_curve.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"

namespace {
constexpr int kPlainStyle = 18;
constexpr int kMarkSquare = 2;
// Only the lengths of these two lists are read here; they set how far i and j run in the means
// plot.
constexpr int32_t kLevelsA = 101, kLevelsB = 102;

// column and row come from the wide conversion, while strict is 0 only when neither strict
// conversion raised a flag. wide keeps the flags that tell an undefined coordinate.
struct Pixel {
  int32_t column = 0, row = 0;
  uint16_t wide = 0, strict = 0;
};

// The level number itself is the x coordinate, so level 3 of A sits at x = 3. The strict pair c
// and r is dropped; only its flags are kept.
Pixel place(GraphScreen* s, uint32_t i, const BcdReal& y) {
  const BcdReal x = plot_real::integer(static_cast<int32_t>(i));
  Pixel p;
  int32_t c = 0, r = 0;
  p.strict = graph_x_to_col(&x, &s->plot_window, &c, s->flags) | graph_y_to_row(&y, &s->plot_window, &r);
  p.wide =
      graph_x_to_col_wide(&x, &s->plot_window, &p.column, s->flags) | graph_y_to_row_wide(&y, &s->plot_window, &p.row);
  return p;
}

void mark(GraphScreen* s, const Pixel& p, int colour) {
  if (p.strict == 0) graph_draw_mark(p.column, p.row, graph_screen_layer(s), 0, s->flags, colour, kMarkSquare);
}
}  // namespace

uint32_t stat_anova_levels_a() { return stat_list_length(kLevelsA); }
uint32_t stat_anova_levels_b() { return stat_list_length(kLevelsB); }

// Row i is the level of A and column j the level of B. out is written only on success, so a caller
// must not use it after false.
bool stat_anova_cell(uint32_t i, uint32_t j, BcdReal* out) {
  CalcValue v = {};
  if (var_mat_get(kMatAns, &v, i, j, 1) != 0) return false;
  std::memcpy(out->bytes, v.b, sizeof out->bytes);
  return true;
}

int stat_dgraph_plot_means(GraphScreen* s, int, int colour) {
  const uint32_t a = stat_anova_levels_a(), b = stat_anova_levels_b();
  uint8_t* layer = graph_screen_layer(s);
  // A level of B whose first mean cannot be read gets no line, and a later failed read ends the
  // line there; either way the next level still follows.
  for (uint32_t j = 1; j <= b; ++j) {
    BcdReal m;
    if (!stat_anova_cell(1, j, &m)) continue;
    Pixel last = place(s, 1, m);
    if (last.strict == 0) graph_plot_point(layer, last.column, last.row, 0, s->flags, colour);
    mark(s, last, colour);
    for (uint32_t i = 2; i <= a; ++i) {
      if (reg_poll()) return 1;
      if (!stat_anova_cell(i, j, &m)) break;
      const Pixel next = place(s, i, m);
      // Only an undefined end drops the segment; a mean that merely fails the strict test is still
      // joined, though it gets no mark. As last moves on regardless, an undefined mean 2 of 4
      // loses segments 1-2 and 2-3, and 3-4 is drawn.
      if (!(last.wide & (PLOT_X_UNDEFINED | PLOT_Y_UNDEFINED)) && !(next.wide & (PLOT_X_UNDEFINED | PLOT_Y_UNDEFINED)))
        graph_draw_segment(layer, last.column, last.row, next.column, next.row, kPlainStyle, s->flags, colour);
      mark(s, next, colour);
      last = next;
    }
  }
  return 0;
}

int stat_dgraph_plot(GraphScreen* s) {
  StatParams p;
  StatParamsX x;
  if (stat_params_read(&p, &x) != 0) {
    err_report(ERR_MEMORY);
    return 0;
  }
  const int colour = stat_get_x(&x, STATX_COLOR) & 0xFF;
  sbar_busy_show();
  break_arm();
  reg_arm_break();
  gscr_refresh_func_flags(s);
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!table) return ERR_MEMORY;
  int count = 0;
  if (const int r = graph_count_graphs(s, &count)) return r;
  if (const int r = graph_point_records_take(s, count)) return r;
  host_request_repaint();
  // From here on errors and breaks leave through result instead of a return, so the point records
  // taken above are released in those cases too.
  int result = 0;
  for (int k = 0; k < kGraphTableMax && table[k].style != 0 && !result; ++k) {
    if (table[k].number == SGN_ANOVA) {
      result = stat_dgraph_plot_means(s, k, colour);
      continue;
    }
    s->flags |= GSCR_NORMAL_SPEED;
    result = graph_draw_y(s, k, 1, colour);
    s->flags &= ~static_cast<uint32_t>(GSCR_NORMAL_SPEED);
  }
  graph_point_records_release(s);
  return result;
}
