// Where the Bar graph's bars and label slots lie in world units, and the
// small look-ups the trace and the labels make.
#include <utility>

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/services/sgraph_view_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr uint8_t kCurrentFile = 0;
constexpr int32_t kLeft = 3, kRight = 381, kTop = 3, kBottom = 189;

// The constants, parsed from their texts once.
struct Constants {
  // A lone series starts at 0.4 whichever of the three places it holds, hence the three equal
  // offsets. With two series each keeps the offset of its own place: series 1 and 3 start at 0.4
  // and 1.4, leaving the middle free.
  BcdReal one[kBarSeriesMax], one_width, one_step;
  BcdReal many[kBarSeriesMax], many_width, many_step;
  BcdReal label_start;
  Constants()
      : one{reg::parse("0.4"), reg::parse("0.4"), reg::parse("0.4")},
        one_width(reg::parse("0.7")),
        one_step(reg::parse("1")),
        many{reg::parse("0.4"), reg::parse("0.9"), reg::parse("1.4")},
        many_width(reg::parse("0.3")),
        many_step(reg::parse("1.6")),
        label_start(reg::parse("0.25")) {}
};
const Constants& constants() {
  // Built on the first call, so the texts are parsed when a geometry is first needed and not at
  // program start.
  static const Constants c;
  return c;
}

BcdReal tidy(const BcdReal& x) { return reg::fx(reg::kFnTrim, x); }

// A series number outside 1 to 3 reads series 1, and the low byte of the word is the list number.
uint8_t series_list(const uint8_t* ex, int series) {
  if (series < 1 || series > kBarSeriesMax) series = 1;
  return static_cast<uint8_t>(sgraph_rec_word(ex, kBarData + 2 * (series - 1)));
}
}  // namespace

// Both layouts centre the bars in the label slot: one bar covers 0.4 to 1.1 in the slot 0.25 to
// 1.25, three bars cover 0.4 to 1.7 in 0.25 to 1.85.
BarGeometry sgraph_bar_geometry(int series) {
  const Constants& c = constants();
  if (series <= 1) return {{c.one[0], c.one[1], c.one[2]}, c.one_width, c.one_step};
  return {{c.many[0], c.many[1], c.many[2]}, c.many_width, c.many_step};
}

// The array is filled by place, with zeros for absent series, so the count is no bound for
// indexing it: lists 1, 0, 3 return 2, yet the last one sits at index 2.
int sgraph_bar_series_lists(const uint8_t* extended, uint8_t* lists) {
  int n = 0;
  for (int s = 1; s <= kBarSeriesMax; ++s) {
    lists[s - 1] = series_list(extended, s);
    if (lists[s - 1]) ++n;
  }
  return n;
}

int sgraph_x_reversed(const GraphScreen* screen) {
  const SgraphView v = sgraph_view_of(screen);
  return reg::holds(v.xmax, reg::kRelLt, v.xmin) ? 1 : 0;
}
int sgraph_y_reversed(const GraphScreen* screen) {
  const SgraphView v = sgraph_view_of(screen);
  return reg::holds(v.ymax, reg::kRelLt, v.ymin) ? 1 : 0;
}

// The sign is turned on a reversed axis, so going from a smaller to a larger x gives a positive
// distance either way. Because both ends are clamped, a partly visible span counts with its
// visible pixels.
int32_t sgraph_x_span_pixels(GraphScreen* screen, const BcdReal& a, const BcdReal& b) {
  auto column = [screen](const BcdReal& x) {
    int32_t c = 0;
    const uint16_t f = sgraph_x_to_col(screen, &x, &c);
    return (f & kPlotOutRight) ? kRight : (f & kPlotOutLeft) ? kLeft : c;
  };
  const int32_t d = column(b) - column(a);
  return sgraph_x_reversed(screen) ? -d : d;
}

int32_t sgraph_y_area_row(GraphScreen* screen, const BcdReal& y) {
  int32_t r = 0;
  const uint16_t f = sgraph_svc_y_to_row(screen, &y, &r);
  return (f & kPlotOutAbove) ? kTop : (f & kPlotOutBelow) ? kBottom : r;
}

int32_t sgraph_y_span_pixels(GraphScreen* screen, const BcdReal& a, const BcdReal& b) {
  // Rows grow downward, so the order of subtraction is the opposite of the one for columns.
  const int32_t d = sgraph_y_area_row(screen, a) - sgraph_y_area_row(screen, b);
  return sgraph_y_reversed(screen) ? -d : d;
}

// Returning 0 leaves every output unwritten. The count is the length of series 1's list, whichever
// series are drawn.
uint32_t sgraph_bar_first_label(const uint8_t* extended, const BcdReal& axis_min, BcdReal* start, BcdReal* step,
                                BcdReal* width, uint32_t* count) {
  uint8_t lists[kBarSeriesMax];
  const int series = sgraph_bar_series_lists(extended, lists);
  if (series == 0) return 0;
  const BarGeometry g = sgraph_bar_geometry(series);
  *step = g.step, *width = g.width;
  *count = var_list_dim(kCurrentFile, series_list(extended, 1));
  BcdReal s = constants().label_start;
  for (uint32_t i = 1; i <= *count; ++i) {
    const BcdReal end = tidy(reg::add(s, g.step));
    // A slot ending exactly at axis_min still counts. With one series and axis_min 2.5, the slots
    // end at 1.25, 2.25 and 3.25, so the third is returned with its start 2.25.
    if (!reg::holds(s, reg::kRelLt, axis_min) || !reg::holds(end, reg::kRelLt, axis_min)) {
      *start = s;
      return i;
    }
    s = end;
  }
  *start = s;
  return *count + 1;
}

int sgraph_bar_centre(int series, const uint8_t* extended, uint32_t i, BcdReal* out) {
  uint8_t lists[kBarSeriesMax];
  // Offset and width depend on how many series are drawn, not on which one is asked for. With two
  // series, category 3 of series 2 starts at 0.9 + 2 * 1.6 = 4.1 and has its centre at 4.25.
  const BarGeometry g = sgraph_bar_geometry(sgraph_bar_series_lists(extended, lists));
  if (series < 1 || series > kBarSeriesMax) series = 1;
  // Category 0 must be refused before i - 1 is formed, as the unsigned subtraction would wrap.
  if (i == 0 || i > var_list_dim(kCurrentFile, series_list(extended, series))) return 0;
  const BcdReal left =
      tidy(reg::add(g.offset[series - 1], tidy(reg::mul(reg::integer(static_cast<int32_t>(i - 1)), g.step))));
  *out = tidy(reg::add(left, reg::div(g.width, reg::integer(2))));
  return 1;
}

int sgraph_bar_element(const uint8_t* extended, int series, uint32_t i, BcdReal* out) {
  return sgraph_list_element(kCurrentFile, series_list(extended, series), i, out->bytes);
}

int sgraph_bar_next_series(int current, int direction, const uint8_t* extended) {
  uint8_t lists[kBarSeriesMax];
  // The loop below stops at a place with a list, so it relies on this test having found at least
  // two.
  if (current > kBarSeriesMax || sgraph_bar_series_lists(extended, lists) <= 1) return 1;
  int s = current < 1 ? 1 : current;
  do {
    // Going back adds 3 before the remainder to stay non-negative: from 1, (1 + 3 - 2) % 3 + 1 =
    // 3.
    s = direction ? s % kBarSeriesMax + 1 : (s + kBarSeriesMax - 2) % kBarSeriesMax + 1;
  } while (!lists[s - 1]);
  return s;
}

int sgraph_bar_trace_start(int series, const uint8_t* extended, GraphScreen* screen, int32_t* column, int32_t* row) {
  // Five categories give 3, four also give 3, and one gives 1. An empty list gives 1 too, which
  // lies past its end.
  const uint32_t i = var_list_dim(kCurrentFile, series_list(extended, series)) / 2 + 1;
  BcdReal value, centre;
  if (int c = sgraph_bar_element(extended, series, i, &value)) return c;
  if (!sgraph_bar_centre(series, extended, i, &centre)) return kSgNoMemory;
  BcdReal x = centre, y = value;
  if (extended[kBarDirection] != 0) std::swap(x, y);
  int32_t c = -1, r = -1;
  // The single | makes both conversions run, and either one being outside turns both outputs into
  // -1.
  const uint16_t out = sgraph_x_to_col(screen, &x, &c) | sgraph_svc_y_to_row(screen, &y, &r);
  *column = out ? -1 : c;
  *row = out ? -1 : r;
  return 0;
}
