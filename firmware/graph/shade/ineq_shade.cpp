// Inequality shading of one column (Y-based graphs) or one row (X-based):
// the region on the graph's side by its relation, or, in the intersection
// drawing's later graphs, the erasing of everything outside the region.
// Both variants share one table of rules over the near edge (top, left)
// and the far edge (bottom, right) of the area.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/shade/graph_shade.h"
#include "firmware/graph/shade/shade_internal.h"

namespace {
constexpr uint32_t kGreaterKind = 0x10;
constexpr int32_t kBusyColumn = 377, kBusyRow = 7;

// One axis of the graph's position: rows for a column, columns for a row.
struct Axis {
  uint32_t near_flag, far_flag, undefined;
  int32_t near_edge, far_edge;
  bool tested;  // the complement's segment is tested against the edge
};
constexpr Axis kRows{PLOT_ABOVE, PLOT_BELOW, PLOT_Y_UNDEFINED, kPlotTopRow, kPlotBottomRow, true};
constexpr Axis kColumns{PLOT_LEFT, PLOT_RIGHT, PLOT_X_UNDEFINED, kPlotLeftColumn, kPlotRightColumn, false};

// What is drawn: nothing, the whole line from one edge, or from..to.
struct Span {
  enum Kind : uint8_t { none, whole, part } kind;
  int32_t from, to;
};

// The region lies toward the near edge (above, left) or the far edge.
Span region_span(const Axis& ax, bool toward_near, uint32_t f, int32_t pos) {
  if (toward_near) {
    if (f == ax.far_flag) return {Span::whole, ax.far_edge, ax.near_edge};
    if (f != 0 || pos <= ax.near_edge) return {Span::none, 0, 0};
    return pos > ax.far_edge ? Span{Span::whole, ax.far_edge, ax.near_edge} : Span{Span::part, ax.near_edge, pos};
  }
  if (f == ax.near_flag) return {Span::whole, ax.near_edge, ax.far_edge};
  if (f != 0 || pos >= ax.far_edge) return {Span::none, 0, 0};
  return pos < ax.near_edge ? Span{Span::whole, ax.near_edge, ax.far_edge} : Span{Span::part, pos, ax.far_edge};
}

// Everything on the other side of the graph; an undefined point empties
// the whole line.
Span complement_span(const Axis& ax, bool toward_near, uint32_t f, int32_t pos) {
  if (toward_near) {
    if (f == ax.near_flag || f == ax.undefined) return {Span::whole, ax.near_edge, ax.far_edge};
    if (f != 0 || (ax.tested && pos >= ax.far_edge)) return {Span::none, 0, 0};
    return {Span::part, pos, ax.far_edge};
  }
  if (f == ax.far_flag || f == ax.undefined) return {Span::whole, ax.far_edge, ax.near_edge};
  if (f != 0 || (ax.tested && pos <= ax.near_edge)) return {Span::none, 0, 0};
  return {Span::part, ax.tested ? ax.near_edge : pos, ax.tested ? pos : ax.near_edge};
}

Span span_of(const IneqPen& pen, const Axis& ax, bool toward_near, uint32_t f, int32_t pos) {
  if (pen.action == IneqAction::region) return region_span(ax, toward_near, f, pos);
  if (pen.action == IneqAction::complement) return complement_span(ax, toward_near, f, pos);
  return {Span::none, 0, 0};
}

// Rows a..b of column x, the label band's part with its own flags.
void column_segment(uint8_t* layer, int32_t x, int32_t a, int32_t b, int style, uint32_t band, uint32_t flags,
                    int colour) {
  const int32_t last = kShadeBandLastRow;
  if (a <= last && b <= last) {
    graph_draw_segment(layer, x, a, x, b, style, band, colour);
  } else if (a > last && b > last) {
    graph_draw_segment(layer, x, a, x, b, style, flags, colour);
  } else if (a < b) {
    graph_draw_segment(layer, x, a, x, last, style, band, colour);
    graph_draw_segment(layer, x, last + 1, x, b, style, flags, colour);
  } else {
    graph_draw_segment(layer, x, a, x, last + 1, style, flags, colour);
    graph_draw_segment(layer, x, last, x, b, style, band, colour);
  }
}

// Whether the region lies on the greater side of the axis on the screen:
// the relation's side, turned over by the reversed axis.
bool on_greater_side(const GraphFuncTableEntry& e, bool reversed) { return ((e.type & kGreaterKind) != 0) != reversed; }

// What one column or row of an inequality gets: its entry, layer, pen and
// span; false when nothing is drawn.
struct Shading {
  GraphFuncTableEntry* entry;
  uint8_t* layer;
  IneqPen pen;
  Span span;
};
bool shading_of(GraphScreen* s, int index, const Axis& ax, uint32_t reversed_bit, bool greater_is_near, uint32_t f,
                int32_t pos, Shading* out) {
  out->entry = graph_shade_entry(s, index, &out->layer);
  if (!out->entry) return false;
  out->pen = graph_shade_ineq_pen(s, *out->entry);
  const bool near = on_greater_side(*out->entry, s->flags & reversed_bit) == greater_is_near;
  out->span = span_of(out->pen, ax, near, f, pos);
  return out->span.kind != Span::none;
}

void finish(const Shading& sh, bool busy) {
  if (sh.pen.action == IneqAction::complement) graph_shade_note_erased();
  if (busy) graph_shade_busy();
}
}  // namespace

void graph_shade_ineq_column(GraphScreen* s, int entry, int32_t x, int32_t r, uint32_t f, int colour) {
  if (x < kPlotLeftColumn || x > kPlotRightColumn) return;
  Shading sh;
  // "Above" on the screen is the greater side unless Y is reversed.
  if (!shading_of(s, entry, kRows, GSCR_Y_REVERSED, true, f, r, &sh)) return;
  ShadePenKeep keep;
  const uint32_t band = graph_shade_band_flags(s, *sh.entry);
  column_segment(sh.layer, x, sh.span.from, sh.span.to, sh.pen.style, band, s->flags, colour);
  finish(sh, x > kBusyColumn);
}

void graph_shade_ineq_row(GraphScreen* s, int entry, int32_t y, int32_t c, uint32_t f, int colour) {
  Shading sh;
  // The greater side lies right of the graph unless X is reversed: "near"
  // (left) is the other one.
  if (!shading_of(s, entry, kColumns, GSCR_X_REVERSED, false, f, c, &sh)) return;
  ShadePenKeep keep;
  const uint32_t flags = y <= kShadeBandLastRow ? graph_shade_band_flags(s, *sh.entry) : s->flags;
  graph_draw_segment(sh.layer, sh.span.from, y, sh.span.to, y, sh.pen.style, flags, colour);
  finish(sh, y > kBusyRow);
}
