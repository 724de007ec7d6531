// Joining the previous point of a Y- or X-based graph to the current one:
// a graph that leaves the area is drawn as a stroke from its last inside
// point to the edge in that point's column (row), one that comes back as a
// stroke from the edge to its first inside point, an undefined stretch
// ends with the pen dot at the first defined point.
#include <utility>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/shade/graph_shade.h"

namespace {
// Flag classes: inside, beyond the far edge (below / right), beyond the
// near edge (above / left), undefined, any.
enum Side : uint8_t { kIn, kFar, kNear, kUndef, kAny };
enum class Draw : uint8_t { to_edge, from_edge, line, dot, none };
enum class Shade : uint8_t { step_p, step_edge, none, p_only };

struct JoinRule {
  Side p, q;
  Draw draw;
  Shade shade;
};
// In order; the first rule that matches applies. A stroke to or from an edge
// needs its inside point on the inside of that edge, else the next rule.
constexpr JoinRule kJoinRules[] = {
    {kFar, kIn, Draw::to_edge, Shade::step_p},
    {kFar, kAny, Draw::none, Shade::step_p},
    {kNear, kIn, Draw::to_edge, Shade::step_p},
    {kNear, kAny, Draw::none, Shade::step_p},
    {kIn, kFar, Draw::from_edge, Shade::step_edge},
    {kIn, kNear, Draw::from_edge, Shade::step_edge},
    {kIn, kIn, Draw::line, Shade::none},
    {kIn, kUndef, Draw::dot, Shade::p_only},
    {kUndef, kAny, Draw::none, Shade::step_p},
};

// One axis of the join: Y-based graphs step columns and place rows,
// X-based graphs step rows and place columns.
struct Axis {
  bool by_column;
  uint16_t far_flag, near_flag, undefined;
  int32_t far_edge, near_edge;
  int32_t place(const GraphPointRec& r) const { return by_column ? r.row : r.column; }
  int32_t step_of(const GraphPointRec& r) const { return by_column ? r.column : r.row; }
  Side side(int16_t flag) const {
    const uint16_t f = static_cast<uint16_t>(flag);
    return f == 0 ? kIn : f == far_flag ? kFar : f == near_flag ? kNear : f == undefined ? kUndef : kAny;
  }
  bool inside_of(Side edge, int32_t v) const { return edge == kFar ? v <= far_edge : v >= near_edge; }
  int32_t edge(Side s) const { return s == kFar ? far_edge : near_edge; }
  // The pixel at `place` on the stepping line of point r.
  std::pair<int32_t, int32_t> at(const GraphPointRec& r, int32_t place) const {
    return by_column ? std::pair{static_cast<int32_t>(r.column), place} : std::pair{place, static_cast<int32_t>(r.row)};
  }
};

bool matches(Side rule, Side v) { return rule == kAny || rule == v; }

void shade_at(GraphScreen* s, int index, const Axis& axis, int32_t step_pos, int32_t place, uint32_t flag, int colour) {
  const GraphFuncTableEntry* e = &graph_func_table(s)[index];
  if (axis.by_column) {
    if (e->type & GFT_INTEGRAL) graph_shade_integral_column(s, index, step_pos, place, flag, colour);
    if (e->type & 0x80) graph_shade_ineq_column(s, index, step_pos, place, flag, colour);
  } else if (e->type & 0x80) {
    graph_shade_ineq_row(s, index, step_pos, place, flag, colour);
  }
}

void join(GraphScreen* s, int previous, int index, int colour, int step, const Axis& axis) {
  GraphPointRec* rec = graph_point_records(s);
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!rec || !table) return;
  const GraphPointRec& p = rec[kGraphRecCurrent];
  const GraphPointRec& q = rec[previous];
  uint8_t* layer = graph_screen_layer(s);
  const int style = table[index].style;
  const uint32_t flags = s->flags;
  const Side ps = axis.side(p.wide), qs = axis.side(q.wide);
  for (const JoinRule& r : kJoinRules) {
    if (!matches(r.p, ps) || !matches(r.q, qs)) continue;
    if (r.draw == Draw::to_edge && !axis.inside_of(ps, axis.place(q))) continue;
    int32_t shade_place = axis.place(p);
    switch (r.draw) {
      case Draw::to_edge: {
        const auto [c1, r1] = axis.at(q, axis.place(q));
        const auto [c2, r2] = axis.at(q, axis.edge(ps));
        graph_line_pixels(layer, c1, r1, c2, r2, style, flags, colour);
        break;
      }
      case Draw::from_edge: {
        shade_place = axis.edge(qs);
        if (!axis.inside_of(qs, axis.place(p))) break;
        const auto [c1, r1] = axis.at(p, axis.edge(qs));
        graph_draw_segment(layer, c1, r1, p.column, p.row, style, flags, colour);
        break;
      }
      case Draw::line:
        graph_draw_line_shaded(q.column, q.row, p.column, p.row, style, flags, colour, s, index);
        break;
      case Draw::dot:
        graph_pen_counter = 0;
        graph_draw_segment(layer, p.column, p.row, p.column, p.row, style, flags, colour);
        break;
      case Draw::none:
        break;
    }
    const uint32_t flag = static_cast<uint16_t>(p.wide);
    const int32_t first = axis.step_of(p);
    // Columns go left to right, rows of X-based graphs upward.
    const int32_t dir = axis.by_column ? -1 : 1;
    if (r.shade == Shade::p_only)
      shade_at(s, index, axis, first, shade_place, flag, colour);
    else if (r.shade != Shade::none)
      for (int k = 0; k < step; ++k) shade_at(s, index, axis, first + dir * k, shade_place, flag, colour);
    return;
  }
}
}  // namespace

void graph_join_y_points(GraphScreen* s, int previous, int index, int colour, int step) {
  join(s, previous, index, colour, step,
       Axis{true, PLOT_BELOW, PLOT_ABOVE, PLOT_Y_UNDEFINED, kPlotBottomRow, kPlotTopRow});
}

void graph_join_x_points(GraphScreen* s, int previous, int index, int colour, int step) {
  const int32_t right = (s->flags & GAREA_HALF_WIDTH) ? kPlotHalfRightColumn : kPlotRightColumn;
  join(s, previous, index, colour, step, Axis{false, PLOT_RIGHT, PLOT_LEFT, PLOT_X_UNDEFINED, right, kPlotLeftColumn});
}
