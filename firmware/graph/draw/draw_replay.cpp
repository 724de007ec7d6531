// Redrawing one piece of a graph from its recorded points, into the
// layers only and without shading (the highlight of the graph selection).
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/draw/draw_internal.h"

namespace {
constexpr int kStyleThin = 18;

// The out-of-area flag of a recorded point on the axis its graph places:
// drawn points lie within the wide band, those beyond it just outside.
int16_t flag_of(const GraphPoint& p, uint32_t type, uint32_t flags) {
  if (type & 0x100) return static_cast<int16_t>(p.row < -189 ? PLOT_ABOVE : p.row > 381 ? PLOT_BELOW : 0);
  if (type & 0x200) {
    const bool half = flags & GAREA_HALF_WIDTH;
    const int32_t left = half ? -184 : -381, right = half ? 376 : 765;
    return static_cast<int16_t>(p.column < left ? PLOT_LEFT : p.column > right ? PLOT_RIGHT : 0);
  }
  return 0;
}

struct Replay {
  GraphScreen* s;
  GraphFuncTableEntry* e;
  int index;
  int colour;
  uint8_t* layer;
  GraphPointRec* rec;

  bool table() const { return e->type & 0x800; }
  bool plots() const { return (s->arrangement & 0x40) && e->expression != kGraphEmptyExpression; }
  uint8_t connect() const { return static_cast<uint8_t>(e->count); }
  uint8_t mark() const { return static_cast<uint8_t>(e->count >> 8); }

  void first(const GraphPointRec& p) {
    graph_pen_counter = 0;
    if (table()) {
      if (connect() == 0 && e->style == kStyleThin)
        graph_plot_point(layer, p.column, p.row, kStyleThin, s->flags, colour);
      else
        graph_draw_mark(p.column, p.row, layer, e->style, s->flags, colour, mark());
      if (connect() == 0) graph_pen_dot(layer, p.column, p.row, e->style, s->flags, colour);
    } else if (plots()) {
      graph_plot_dot3(p.column, p.row, layer, s->flags, colour);
    } else if (p.wide == 0) {
      graph_pen_dot(layer, p.column, p.row, e->style, s->flags, colour);
    }
  }

  void next(const GraphPointRec& q, const GraphPointRec& p) {
    rec[kGraphRecPrevious] = q;
    rec[kGraphRecCurrent] = p;
    if (table()) {
      if (e->style == 2 || connect() != 0) graph_draw_mark(p.column, p.row, layer, e->style, s->flags, colour, mark());
      if (connect() == 0) graph_line_pixels(layer, q.column, q.row, p.column, p.row, e->style, s->flags, colour);
    } else if (plots()) {
      graph_plot_dot3(p.column, p.row, layer, s->flags, colour);
    } else if (e->type & 0x100) {
      graph_join_y_points(s, kGraphRecPrevious, index, colour, p.column > q.column ? p.column - q.column : 1);
    } else if (e->type & 0x200) {
      graph_join_x_points(s, kGraphRecPrevious, index, colour, q.row > p.row ? q.row - p.row : 1);
    } else {
      graph_line_pixels(layer, q.column, q.row, p.column, p.row, e->style, s->flags, colour);
    }
  }
};
}  // namespace

void graph_replay_points(GraphScreen* s, int index, int piece, int colour) {
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!table || index < 0 || index >= kGraphTableMax || table[index].points.count == 0) return;
  // The run's records are gone after it (the graph choice replays between
  // runs): a pair of its own then, for the joins.
  const bool own_records = !graph_point_records(s);
  if (own_records && graph_point_records_take(s, 1) != 0) return;
  GraphPointRec* rec = graph_point_records(s);
  GraphFuncTableEntry* e = &table[index];
  const uint32_t saved_flags = s->flags, saved_type = e->type;
  // The replay's own record pair: the run's records stay as they were.
  const GraphPointRec saved[2] = {rec[0], rec[1]};
  s->flags |= GAREA_LAYERS_ONLY;
  e->type &= ~0xC0u;
  if (saved_type & 0x80) graph_ineq_count_next(s, e);
  Replay r{s, e, index, colour, graph_screen_layer(s), rec};
  int at_piece = 1;
  bool started = false;
  GraphPointRec prev{};
  for (uint32_t k = 0; k < e->points.count; ++k) {
    GraphPoint p;
    if (!graph_points_get(&e->points, k, &p)) break;
    if (p.brk) {
      if (at_piece == piece && started) break;
      ++at_piece;
      continue;
    }
    if (at_piece != piece) continue;
    const int16_t f = flag_of(p, e->type, s->flags);
    const GraphPointRec cur{static_cast<int16_t>(p.column), static_cast<int16_t>(p.row), f, 0, f};
    if (!started)
      r.first(cur);
    else
      r.next(prev, cur);
    started = true;
    prev = cur;
  }
  rec[0] = saved[0], rec[1] = saved[1];
  e->type = saved_type;
  s->flags = saved_flags;
  if (own_records) graph_point_records_release(s);
}
