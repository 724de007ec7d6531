// Scatter, xyLine and NPPlot drawn from the slot's work lists.
#include <algorithm>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/plot/sgraph_point_colours.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
// Taking the shorter list keeps every index valid in both.
uint32_t point_count(int slot) {
  return std::min(var_list_dim(kStatListFileStat, sgraph_stat(slot, 5)),
                  var_list_dim(kStatListFileStat, sgraph_stat(slot, 6)));
}

// The descriptor carries both colour sources, and its link flag decides which is used. The
// companions named are those of the work lists, so point i and its colour share one index.
SgraphPointColours point_colours(int slot, const uint8_t* extended, SgraphColourList list) {
  return {sgraph_link_on(extended),
          sgraph_link_mode(extended),
          sgraph_graph_colour(extended),
          sgraph_dclist_number(list, slot),
          sgraph_stat(slot, 5),
          sgraph_stat(slot, 6),
          kStatListFileStat};
}

// Points 1..n of STAT(10s + xk) and STAT(10s + yk) to `visit` (i, x, y;
// answers 0 to go on), polling the break key: 0, 1 on break, or a read
// code.
template <typename Visit>
int walk_points(int slot, int xk, int yk, uint32_t n, Visit visit) {
  reg_arm_break();
  for (uint32_t i = 1; i <= n; ++i) {
    // The break key is polled before each point is read, so a long list can be stopped between any
    // two points.
    if (reg_poll()) return kSgBreak;
    sbar_busy_tick();
    BcdReal x, y;
    if (int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, xk), i, &x)) return c;
    if (int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, yk), i, &y)) return c;
    // Any answer but 0 ends the walk and becomes its result, so a visitor that merely skips a
    // point must answer 0.
    if (int c = visit(i, x, y)) return c;
  }
  return 0;
}

// Both lists of the xyLine's points keep their companions: an absent work
// list companion is made through its data list's.
int xyline_companions(int slot, const uint8_t* cond) {
  const SgraphLists l = sgraph_lists_of(cond);
  const uint8_t data[2] = {l.x, l.y ? l.y : l.x};
  for (int k = 0; k < 2; ++k) {
    const int e = sgraph_companion_exists(kStatListFileStat, sgraph_stat(slot, 5 + k));
    if (e < 0) return sgraph_report_colour_failure(-e);
    if (e == 1) continue;
    if (int c = sgraph_ensure_companion(0, data[k])) return sgraph_report_colour_failure(c);
  }
  return 0;
}
}  // namespace

int sgraph_plot_scatter(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen) {
  const SgraphLists l = sgraph_lists_of(cond);
  // This tests the data lists, not the work lists: when every point was left out for a zero
  // frequency the test still passes, and the walk simply has no points.
  if (var_list_dim(0, l.x) == 0 || (l.y && var_list_dim(0, l.y) == 0)) return kSgNoData;
  return sgraph_draw_scatter_marks(slot, cond, extended, screen);
}

int sgraph_draw_scatter_marks(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen) {
  const uint32_t n = point_count(slot);
  const SgraphPointColours pc = point_colours(slot, extended, kClScatter);
  // The colours are prepared before the first mark, so a failure here leaves the screen without
  // any.
  if (int c = sgraph_point_colours_ready(pc, extended, n)) return c;
  const int mark = sgraph_mark_code(sgraph_rec_word(cond, kCondMark));
  return walk_points(slot, 5, 6, n, [&](uint32_t i, const BcdReal& x, const BcdReal& y) {
    int32_t col = 0, row = 0;
    // The single | makes both conversions run, and a flag from either skips the point. Its index
    // is still used up, so later points keep their own colours.
    if (sgraph_x_to_col(screen, &x, &col) | sgraph_svc_y_to_row(screen, &y, &row)) return 0;
    bool mixed = false;
    const uint8_t colour = sgraph_point_colour(pc, i, &mixed);
    // A point whose linked colours disagree gets the mark kMarkMixed in colour 0 in place of the
    // graph's own mark.
    sgraph_draw_mark(screen, col, row, mixed ? kMarkMixed : mark, kMarkModeScatter, colour);
    return 0;
  });
}

// Draws in two passes, the marks through sgraph_plot_scatter and then the lines over them. With
// link off the marks take their colours from the scatter colour list and the lines from the xyLine
// one, so both lists are made.
int sgraph_plot_xyline(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen) {
  const uint32_t n = point_count(slot);
  // No points is not an error here: the answer is 0, not kSgNoData.
  if (n == 0) return 0;
  const SgraphPointColours pc = point_colours(slot, extended, kClXyLine);
  if (int c = pc.link ? xyline_companions(slot, cond) : sgraph_point_colours_ready(pc, extended, n)) return c;
  if (int c = sgraph_plot_scatter(slot, cond, extended, screen)) return c;
  bool chain = false;
  int32_t last_col = 0, last_row = 0;
  return walk_points(slot, 5, 6, n, [&](uint32_t i, const BcdReal& x, const BcdReal& y) {
    int32_t col = 0, row = 0;
    // The wide conversions accept points outside the visible area, so a line towards them is still
    // drawn. A point beyond even the wide range breaks the chain: if point 3 of 4 is such a point,
    // only the line from 1 to 2 appears, and 4 starts a new chain.
    if (sgraph_x_to_col_wide(screen, &x, &col) | sgraph_y_to_row_wide(screen, &y, &row)) {
      chain = false;
      return 0;
    }
    if (chain) {
      bool mixed = false;
      // A segment has the colour of the point it ends at; a mixed colour is not marked here and
      // draws as 0.
      sgraph_draw_line(screen, last_col, last_row, col, row, sgraph_point_colour(pc, i, &mixed));
    }
    chain = true, last_col = col, last_row = row;
    return 0;
  });
}

int sgraph_plot_npplot(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen) {
  const uint32_t n = var_list_dim(kStatListFileStat, sgraph_stat(slot, 0));
  const uint32_t m = var_list_dim(kStatListFileStat, sgraph_stat(slot, 1));
  if (n == 0 || m == 0) return kSgNoData;
  // Data and scores pair up by index, so lists of different length draw nothing and answer 0.
  if (n != m) return 0;
  const SgraphLists l = sgraph_lists_of(cond);
  const bool link = sgraph_link_on(extended);
  if (!link) {
    // With link off only the colour list number and the graph colour are read, so the companion
    // fields stay 0.
    const SgraphPointColours pc{false, 0, sgraph_graph_colour(extended), sgraph_dclist_number(kClNpPlot, slot), 0,
                                0,     0};
    if (int c = sgraph_point_colours_ready(pc, extended, n)) return c;
  }
  // Needed with link on, where the walk below reads its colours from this companion; it is made
  // with link off as well.
  if (int c = sgraph_ensure_companion(0, l.x)) return sgraph_report_colour_failure(c);
  const int mark = sgraph_mark_code(sgraph_rec_word(cond, kCondMark));
  // An unreadable colour ends the plot after its error box, answering 0.
  constexpr int kStop = -1;
  const int c = walk_points(slot, 0, 1, n, [&](uint32_t i, const BcdReal& x, const BcdReal& y) {
    int32_t col = 0, row = 0;
    if (sgraph_x_to_col(screen, &x, &col) | sgraph_svc_y_to_row(screen, &y, &row)) return 0;
    uint8_t colour = 0;
    if (link ? var_list_companion_get(0, l.x, i, &colour)
             : var_dclist_get(sgraph_dclist_number(kClNpPlot, slot), i, &colour)) {
      kglue_error_box(kSgNoMemory);
      return kStop;
    }
    sgraph_draw_mark(screen, col, row, mark, kMarkModeScatter, colour);
    return 0;
  });
  // Only kStop becomes 0; a break or a read code still reaches the caller.
  return c == kStop ? 0 : c;
}
