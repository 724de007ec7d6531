// Y= graphs stepping the column and X= graphs stepping the row. Y= graphs
// step by 3 columns (1 at normal speed), X= graphs by 3 rows from the
// bottom up; a step whose strict flags change is refined to single
// columns (rows) so that strokes to the edges stay near the crossing.
#include <utility>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/draw/draw_point.h"
#include "firmware/graph/draw/draw_stepper.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/shade/graph_shade.h"

namespace {
constexpr int kStylePlain = 11;
constexpr int kRefinedSteps = 3;

bool is_ineq(const GraphFuncTableEntry* e) { return e->type & 0x80; }
}  // namespace

GraphStepping graph_y_stepping(const GraphScreen* s, const GraphFuncTableEntry* e) {
  const bool high_speed = !(s->flags & GSCR_NORMAL_SPEED);
  GraphStepping c{kPlotLeftColumn,     kPlotRightColumn, high_speed ? 3 : 1, true,         graph_y_point,
                  graph_join_y_points, PLOT_Y_UNDEFINED, high_speed,         kRefinedSteps};
  if (s->flags & GAREA_HALF_WIDTH) c.end = kPlotHalfRightColumn;
  if (s->flags & GAREA_STRIP) {
    if (s->flags & GAREA_RIGHT_STRIP)
      c.start = 339, c.end = 381;
    else
      c.start = 3, c.end = 44;
  }
  if (e->style == kStylePlain && (s->readout & 0x20) && !(s->flags & GAREA_STRIP)) c.step = 6;
  return c;
}

GraphStepping graph_x_stepping(const GraphScreen* s) {
  return GraphStepping{kPlotBottomRow,
                       kPlotTopRow,
                       -3,
                       false,
                       graph_x_point,
                       graph_join_x_points,
                       PLOT_X_UNDEFINED,
                       !(s->flags & GSCR_NORMAL_SPEED),
                       kRefinedSteps};
}

void GraphStepper::shade(int32_t at, const GraphPointRec& p) {
  const uint32_t f = static_cast<uint16_t>(p.wide);
  if (!how.by_column) {
    if (is_ineq(d.entry)) graph_shade_ineq_row(d.screen, d.index, at, p.column, f, d.colour);
  } else if (is_ineq(d.entry)) {
    graph_shade_ineq_column(d.screen, d.index, at, p.row, f, d.colour);
  } else if (d.entry->type & GFT_INTEGRAL) {
    graph_shade_integral_column(d.screen, d.index, at, p.row, f, d.colour);
  }
}

// The auto-window pass takes the evaluated point (an undefined one is
// flagged) and keeps the window's own range on the stepped axis.
void GraphStepper::track(const GraphPointRec& p) {
  const uint32_t keep = how.by_column ? PLOT_X_UNDEFINED : PLOT_Y_UNDEFINED;
  graph_auto_track_point(&d.x, &d.y, static_cast<uint16_t>(p.wide) | keep, d.screen);
}

int GraphStepper::record(const GraphPointRec& p) {
  if (p.wide & how.undefined) {
    graph_drawing_break(&d);
    return 0;
  }
  return graph_drawing_record(&d, p.column, p.row);
}

// The Plot draw type: the point is recorded and dotted when strictly inside.
int GraphStepper::plot_dot(const GraphPointRec& p) {
  if (const int e = record(p)) return e;
  if (p.strict == 0 && !(p.wide & how.undefined)) graph_plot_dot3(p.column, p.row, d.layer, d.screen->flags, d.colour);
  return 0;
}

// Joins the previous point to record 0 with the strict or the wide flags in
// the flag places.
int GraphStepper::join(int step, bool strict) {
  if (const int e = record(cur())) return e;
  if (strict) std::swap(cur().wide, cur().strict), std::swap(prev().wide, prev().strict);
  how.join(d.screen, d.slot, d.index, d.colour, step);
  if (strict) std::swap(cur().wide, cur().strict), std::swap(prev().wide, prev().strict);
  return 0;
}

// The last columns (rows) of the step one by one.
int GraphStepper::refine(int32_t at) {
  const int32_t dir = how.step > 0 ? 1 : -1;
  for (int32_t k = how.refined - 1; k >= 0; --k) {
    GraphPointRec p;
    if (const int e = how.point(&d, at - k * dir, &p)) return e;
    cur() = p;
    if (graph_drawing_plots(&d)) {
      if (const int e = plot_dot(p)) return e;
    } else if (!graph_flag_not_opposite(static_cast<uint16_t>(prev().strict), static_cast<uint16_t>(p.strict))) {
      graph_drawing_break(&d);
    } else if (const int e = join(1, false)) {
      return e;
    }
    prev() = p;
  }
  return 0;
}

int GraphStepper::first(int32_t at) {
  GraphPointRec p;
  if (const int e = how.point(&d, at, &p)) return e;
  if (graph_auto_pass(d.screen)) {
    track(p);
    return 0;
  }
  prev() = p;
  graph_pen_counter = 0;
  if (const int e = record(p)) return e;
  if (p.strict == 0) {
    if ((d.screen->arrangement & 0x40) && d.entry->expression != kGraphEmptyExpression)
      graph_plot_dot3(p.column, p.row, d.layer, d.screen->flags, d.colour);
    else
      graph_pen_dot(d.layer, p.column, p.row, d.entry->style, d.screen->flags, d.colour);
  }
  shade(at, p);
  return 0;
}

int GraphStepper::next(int32_t at) {
  GraphPointRec p;
  if (const int e = how.point(&d, at, &p)) return e;
  if (graph_auto_pass(d.screen)) {
    track(p);
    return 0;
  }
  if (how.by_column && (d.entry->type & GFT_INTEGRAL) && how.high_speed) {
    // A change of the shading state refines the step too.
    const uint8_t state = static_cast<uint8_t>(d.entry->cell_tail);
    shade(at, p);
    if (static_cast<uint8_t>(d.entry->cell_tail) != state) {
      d.entry->cell_tail = (d.entry->cell_tail & ~0xFFu) | state;
      return refine(at);
    }
  }
  cur() = p;
  if (graph_drawing_plots(&d)) {
    if (const int e = plot_dot(p)) return e;
  } else if (!graph_flag_same(static_cast<uint16_t>(prev().strict), static_cast<uint16_t>(p.strict)) &&
             how.high_speed) {
    return refine(at);
  } else if (!graph_flag_not_opposite(static_cast<uint16_t>(prev().wide), static_cast<uint16_t>(p.wide))) {
    graph_drawing_break(&d);
  } else if (const int e = join(how.step < 0 ? -how.step : how.step, true)) {
    return e;
  }
  prev() = p;
  return 0;
}

namespace {
int draw(GraphScreen* screen, int index, int graph, int colour, bool by_column) {
  GraphStepper dr;
  int code = 0;
  if (!graph_drawing_begin(&dr.d, screen, index, graph, colour, &code)) return code;
  if (is_ineq(dr.d.entry)) graph_ineq_count_next(screen, dr.d.entry);
  dr.how = by_column ? graph_y_stepping(screen, dr.d.entry) : graph_x_stepping(screen);
  int32_t at = dr.how.start;
  if (const int e = dr.first(at)) return e;
  while (!dr.how.ended(at)) {
    at += dr.how.step;
    if (const int e = dr.next(at)) return e;
  }
  return 0;
}
}  // namespace

int graph_draw_y(GraphScreen* screen, int index, int graph, int colour) {
  return draw(screen, index, graph, colour, true);
}
int graph_draw_x(GraphScreen* screen, int index, int graph, int colour) {
  return draw(screen, index, graph, colour, false);
}
