// Integral shading of one column: whether the column lies in the X range
// (a small state machine over the entry's range state byte, advanced as
// the columns go by), then the stroke between the graph and the other
// boundary, the x-axis or the table's second graph.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/shade/graph_shade.h"
#include "firmware/graph/shade/shade_internal.h"
#include "host/core/calc_ram.h"

namespace {
using namespace plot_real;
constexpr uint32_t kSecondGraph = 0x10000;
constexpr uint8_t kStyleMaskedLine = 19;
constexpr int kStylePlainPixels = 0x20, kStyleMaskedChecker = 20, kStyleChecker = 64;
// Far beyond any column, for a bound too far off to convert.
constexpr int32_t kFarColumn = 1 << 20;

// The column of a bound; one far beyond the edge when it cannot be placed.
int32_t column_of(const R& v, const GraphScreen* s) {
  int32_t col = kFarColumn;
  const uint16_t f = graph_x_to_col(&v, &s->plot_window, &col, s->flags);
  if (col == kFarColumn && (f & PLOT_LEFT)) col = -kFarColumn;
  return col;
}

// The range test of one column: a rule per range kind and state bit, in
// the order they are tried.
enum Test : uint8_t {
  kUpToBound0,  // shaded while x <= col(bound 0)
  kFromBound0,  // shaded from col(bound 0) on
  kFromStart,   // shaded from col(start) on
  kUpToEnd,     // shaded while x <= col(end), or to the edge when the end lies beyond
  kFromEnd,     // shaded from col(end) on, or never when the end lies beyond
  kUpToStart,   // shaded while x <= col(start)
  kAlways,
};
struct RangeRule {
  uint32_t kind;
  uint8_t state;  // the state bit the rule needs, 0 for any
  Test test;
  // The state bits cleared, toggled and set at the change; whether the
  // changing column is shaded.
  uint8_t clear, toggle, set;
  bool shade_at_change;
};
constexpr RangeRule kRangeRules[] = {
    {0x00, 0, kUpToBound0, 0, GRANGE_SHADING, GRANGE_NOTHING, false},
    {0x10, 0, kFromBound0, 0, GRANGE_WAITING, GRANGE_ALL, true},
    {0x20, GRANGE_WAITING, kFromStart, GRANGE_WAITING, 0, GRANGE_SHADING, true},
    {0x20, GRANGE_SHADING, kUpToEnd, GRANGE_SHADING, 0, GRANGE_NOTHING, false},
    {0x30, GRANGE_WAITING, kFromEnd, GRANGE_WAITING, 0, GRANGE_ALL, true},
    {0x30, GRANGE_SHADING, kUpToStart, GRANGE_SHADING, 0, GRANGE_WAITING, false},
    {0x20, 0, kAlways, 0, 0, 0, true},
    {0x30, 0, kAlways, 0, 0, 0, true},
};

struct Bounds {
  R b0, b1, start, end;
  bool end_beyond;
};

// Whether column x is shaded, advancing the state byte.
bool in_range(uint8_t* state, uint32_t kind, int32_t x, const Bounds& b, const GraphScreen* s) {
  if (*state & GRANGE_NOTHING) return false;
  if (*state & GRANGE_ALL) return true;
  for (const RangeRule& rule : kRangeRules) {
    if (rule.kind != kind || (rule.state && !(*state & rule.state))) continue;
    bool before_change = false;  // the column lies on the rule's first side
    switch (rule.test) {
      case kUpToBound0:
        before_change = x <= column_of(b.b0, s);
        break;
      case kFromBound0:
        before_change = x < column_of(b.b0, s);
        break;
      case kFromStart:
        before_change = x < column_of(b.start, s);
        break;
      case kUpToEnd:
        if (b.end_beyond) {
          *state = static_cast<uint8_t>((*state & ~GRANGE_SHADING) | GRANGE_ALL);
          return true;
        }
        before_change = x <= column_of(b.end, s);
        break;
      case kFromEnd:
        if (b.end_beyond) {
          *state = static_cast<uint8_t>((*state & ~GRANGE_WAITING) | GRANGE_NOTHING);
          return false;
        }
        before_change = x < column_of(b.end, s);
        break;
      case kUpToStart:
        before_change = x <= column_of(b.start, s);
        break;
      case kAlways:
        return true;
    }
    if (before_change) return !rule.shade_at_change;
    *state = static_cast<uint8_t>(((*state & ~rule.clear) ^ rule.toggle) | rule.set);
    return rule.shade_at_change;
  }
  return false;
}

// The other boundary's row and out-of-area flag; false when the second
// graph cannot be evaluated there.
bool other_boundary(GraphScreen* s, const GraphFuncTableEntry& e, int32_t x, int32_t* ro, uint16_t* fo) {
  R y = zero();
  if (e.type & kSecondGraph) {
    GraphFuncTableEntry* table = graph_func_table(s);
    R at;
    graph_col_to_world_x(x, &s->plot_window, s->flags, &at);
    CalcValue v = {};
    if (table[1].style == 0 || graph_eval_func_at(&at, &v, s, &table[1], 1) != 0) return false;
    if (val_is_error(v.b) || val_is_complex(v.b)) return false;
    std::memcpy(y.bytes, v.b, 12);
  }
  *ro = 0;
  *fo = graph_y_to_row(&y, &s->plot_window, ro);
  return true;
}

// The stroke in column x from the graph (row r, flag f) to the other
// boundary (row ro, flag fo).
void draw_column(uint8_t* layer, int32_t x, int32_t r, uint32_t f, int32_t ro, uint32_t fo, int style, uint32_t flags,
                 int colour) {
  auto segment = [&](int32_t a, int32_t b) { graph_draw_segment(layer, x, a, x, b, style, flags, colour); };
  const int32_t top = kPlotTopRow, bottom = kPlotBottomRow;
  if (f == 0) {
    graph_plot_point(layer, x, r, GPLOT_SHADE, flags, colour);
    if (fo == 0) {
      graph_pen_dot(layer, x, r, style, flags, colour);
      graph_line_pixels(layer, x, r, x, ro, style, flags, colour);
    } else if (fo == PLOT_ABOVE) {
      segment(r, top);
    } else if (fo == PLOT_BELOW) {
      segment(r, bottom);
    }
  } else if (f == PLOT_ABOVE) {
    if (fo == 0) segment(top, ro);
    if (fo == PLOT_BELOW) segment(top, bottom);
  } else if (f == PLOT_BELOW) {
    if (fo == 0) segment(bottom, ro);
    if (fo == PLOT_ABOVE) segment(top, bottom);
  }
}
}  // namespace

void graph_shade_integral_column(GraphScreen* s, int entry, int32_t x, int32_t r, uint32_t f, int colour) {
  uint8_t* layer = nullptr;
  GraphFuncTableEntry* found = graph_shade_entry(s, entry, &layer);
  if (!found) return;
  GraphFuncTableEntry& e = *found;
  const auto* stored = e.rows ? static_cast<const uint8_t*>(hnd_to_ptr(e.rows)) : nullptr;
  if (!stored) return;
  ShadePenKeep keep;
  Bounds b;
  std::memcpy(b.b0.bytes, stored, 12);
  std::memcpy(b.b1.bytes, stored + 12, 12);
  const bool reversed = s->flags & GSCR_X_REVERSED;
  b.start = reversed ? b.b1 : b.b0;
  b.end = reversed ? b.b0 : b.b1;
  b.end_beyond = holds(b.end, reversed ? kLess : kGreater, s->plot_window.xmax);
  const uint32_t kind = e.type & GFT_RANGE_KIND;
  uint8_t state = static_cast<uint8_t>(e.cell_tail);
  const bool shaded = in_range(&state, kind, x, b, s);
  e.cell_tail = (e.cell_tail & ~0xFFu) | state;
  if (!shaded) return;
  int32_t ro = 0;
  uint16_t fo = 0;
  if (!other_boundary(s, e, x, &ro, &fo)) return;
  int style = e.style == kStyleMaskedLine ? kStyleMaskedChecker : kStyleChecker;
  if (kind == 0x20 && holds(b.b0, kEqual, b.b1)) style = kStylePlainPixels;
  draw_column(layer, x, r, f, ro, fo, style, s->flags, colour);
}
