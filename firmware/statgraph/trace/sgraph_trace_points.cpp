// The elements of each statistical graph type as the trace walks them.
#include "firmware/statgraph/trace/sgraph_trace_points.h"

#include "firmware/kernel/kern_state.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/box/sgraph_box.h"
#include "firmware/statgraph/cond/sgraph_check.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/model/sgraph_model.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kUnreadable = 4;
constexpr uint8_t kCurrentFile = 0;
constexpr uint32_t kBoxPoints = 5;

// Picture Plot traces its points on the record's own lists.
bool pplot() { return kern_is_current_app("@PICTPLT") != 0; }
uint8_t list_word(const uint8_t* record, int offset) { return static_cast<uint8_t>(sgraph_rec_word(record, offset)); }

// The data list of a Pie chart and of Bar series 1-3.
uint8_t pie_list(const uint8_t* ex) { return ex ? list_word(ex, kCondExPieList) : 0; }
uint8_t bar_list(const uint8_t* ex, int series) {
  // The series words lie two bytes apart in the extended record. No record, or a series outside
  // 1-3, gives list 0, which sgraph_trace_count takes as no elements.
  return ex && series >= 1 && series <= 3 ? list_word(ex, kCondExBarData1 + 2 * (series - 1)) : 0;
}

// Outliers below and above of a type-6 slot (0 when none are shown).
uint32_t lower_outliers(int slot) { return sgraph_box_has_outliers(slot, 0) ? 1 + sgraph_slot_dim1(slot) : 0; }
// The added 1 is the extreme itself, which is kept in STAT(10s) and not in the outlier list: two
// elements in STAT(10s+2) make three points.
uint32_t upper_outliers(int slot) { return sgraph_box_has_outliers(slot, 1) ? 1 + sgraph_slot_dim2(slot) : 0; }

// The value of point n of a box graph, walked left to right: for type 6
// the minimum and the lower outliers, the whisker ends, quartiles and
// median (elements 2-6), then the upper outliers and the maximum.
int box_value(int slot, uint16_t type, uint32_t n, BcdReal* x) {
  // This type's points are elements 1-5 of STAT(10s) as they stand, so the index needs no shift.
  if (type == kSgMedBox) return sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), n, x);
  const uint32_t low = lower_outliers(slot), high = upper_outliers(slot);
  // With 3 lower and 2 upper points, n runs from 1 to 10: 1 is the minimum, 2-3 are elements 1-2
  // of STAT(10s+1), 4-8 are elements 2-6 of STAT(10s), 9 is element 1 of STAT(10s+2) and 10 is the
  // maximum. The subtractions below are unsigned and rely on this check.
  if (n == 0 || n > low + kBoxPoints + high) return kUnreadable;
  if (low && n == 1) return sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), 1, x);
  if (n <= low) return sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 1), n - 1, x);
  n -= low;
  if (n <= kBoxPoints) return sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), n + 1, x);
  n -= kBoxPoints;
  // The maximum comes last although it is element 7 of STAT(10s). With no upper outliers the range
  // check has already turned away any n that would get here.
  if (n == high) return sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), 7, x);
  return sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 2), n, x);
}

int read_pair(uint8_t code, uint8_t xs, uint8_t ys, uint32_t n, SgraphTracePoint* p) {
  // A failed x read returns before y is touched, so the caller must not use the point on a
  // non-zero code.
  if (const int c = sgraph_read_real(code, xs, n, &p->x)) return c;
  return sgraph_read_real(code, ys, n, &p->y);
}

int world_point(int slot, const uint8_t* cond, const uint8_t* extended, int series, uint32_t n, SgraphTracePoint* p) {
  const uint16_t type = sgraph_cond_type(cond);
  const uint8_t* ex = sgraph_condex_of(extended, slot);
  switch (type) {
    case kSgScatter:
    case kSgXyLine:
      if (pplot()) return read_pair(kCurrentFile, list_word(cond, kCondXList), list_word(cond, kCondYList), n, p);
      return read_pair(kStatListFileStat, sgraph_stat(slot, 5), sgraph_stat(slot, 6), n, p);
    case kSgNpPlot:
      return read_pair(kStatListFileStat, sgraph_stat(slot, 0), sgraph_stat(slot, 1), n, p);
    case kSgHist:
    case kSgBroken: {
      if (const int c = read_pair(kStatListFileStat, sgraph_stat(slot, 0), sgraph_stat(slot, 1), n, p)) return c;
      // Moves x from the bar's start to its middle: x 10 with Width 4 becomes 12. An error value
      // is passed on unchanged, so the caller still sees it as the element's value.
      if (!reg::is_error(p->x)) p->x = reg::fx(reg::kFnTrim, reg::add(p->x, sgraph_hist_half_width()));
      return 0;
    }
    case kSgMedBox:
    case kSgMedBoxOutliers:
      // The y is the slot's row band; only the pixel row is used.
      p->y = BcdReal{};
      return box_value(slot, type, n, &p->x);
    case kSgBar: {
      BcdReal value{}, centre{};
      if (const int c = sgraph_bar_element(ex, series, n, &value)) return c;
      if (!sgraph_bar_centre(series, ex, n, &centre)) return kUnreadable;
      // Direction 1 swaps the axes: the data value then runs along x and the bar's centre along y.
      // Without an extended record the bar counts as vertical.
      const bool horizontal = ex && ex[kCondExBarDirection] == 1;
      p->x = horizontal ? value : centre;
      p->y = horizontal ? centre : value;
      return 0;
    }
    case kSgPie:
      // The Pie chart is traced over its value list; x is the value.
      return sgraph_read_real(kCurrentFile, pie_list(ex), n, &p->x);
    default:
      return kUnreadable;
  }
}
}  // namespace

BcdReal sgraph_hist_half_width() {
  BcdReal start{}, width{};
  var_gcnd_read_field(start.bytes, width.bytes);
  return reg::div(width, reg::integer(2));
}

// The outputs start at -1 and are set only after both conversions succeed, so a caller cannot get
// a valid column with an invalid row.
bool sgraph_trace_pixel(GraphScreen* screen, const BcdReal& x, const BcdReal& y, int32_t* column, int32_t* row) {
  *column = *row = -1;
  if (reg::is_error(x) || reg::is_error(y)) return false;
  int32_t c = -1, r = -1;
  if (sgraph_x_to_col(screen, &x, &c) != 0 || sgraph_svc_y_to_row(screen, &y, &r) != 0) return false;
  *column = c;
  *row = r;
  return true;
}

// For these types sgraph_trace_point works from the x already in the point and ignores n and
// series.
int sgraph_trace_is_curve(uint16_t type) { return type == kSgNDist || sgraph_type_is_regression(type) ? 1 : 0; }

uint32_t sgraph_trace_count(int slot, const uint8_t* cond, const uint8_t* extended, int series) {
  const uint16_t type = sgraph_cond_type(cond);
  const uint8_t* ex = sgraph_condex_of(extended, slot);
  switch (type) {
    case kSgScatter:
    case kSgXyLine: {
      const int32_t n =
          sgraph_count_xy_work(slot, sgraph_rec_word(cond, kCondXList), sgraph_rec_word(cond, kCondYList));
      // A zero or negative count means nothing to trace; converting a negative one directly would
      // give a huge unsigned count.
      return n > 0 ? static_cast<uint32_t>(n) : 0;
    }
    case kSgNpPlot:
    case kSgHist:
    case kSgBroken:
      return sgraph_slot_dim0(slot);
    case kSgMedBox:
      return kBoxPoints;
    case kSgMedBoxOutliers:
      // This sum must agree with the range check in box_value, or the trace would step onto points
      // that cannot be read.
      return kBoxPoints + lower_outliers(slot) + upper_outliers(slot);
    case kSgPie:
      // List number 0 stands for no list, so the dimension is not asked for.
      return pie_list(ex) ? var_list_dim(kCurrentFile, pie_list(ex)) : 0;
    case kSgBar:
      return bar_list(ex, series) ? var_list_dim(kCurrentFile, bar_list(ex, series)) : 0;
    default:
      return 0;
  }
}

int sgraph_trace_point(int slot, const uint8_t* cond, const uint8_t* extended, int series, GraphScreen* screen,
                       uint32_t n, SgraphTracePoint* point) {
  // Every path starts with no pixel, so a return before the placement leaves -1, -1 in the point.
  point->column = point->row = -1;
  const uint16_t type = sgraph_cond_type(cond);
  if (sgraph_trace_is_curve(type)) {
    // The preset error stands if the model leaves y unset. Only code 4 ends the call; after other
    // codes the point is still placed by its x.
    point->y = reg::error(kUnreadable);
    if (sgraph_model_value(slot, cond, &point->x, &point->y) == kUnreadable) return kUnreadable;
    const int32_t row = sgraph_curve_row_at_x(slot, type, screen, &point->x);
    int32_t column = -1;
    // The column is worked out only for a usable row, and both are stored together, so a curve off
    // the graph area keeps -1, -1.
    if (row >= 0 && sgraph_x_to_col(screen, &point->x, &column) == 0) {
      point->column = column;
      point->row = row;
    }
    return 0;
  }
  if (const int c = world_point(slot, cond, extended, series, n, point)) return c;
  // The Pie point has only a value in x and no place in world coordinates, so it must leave before
  // the pixel step.
  if (type == kSgPie) return 0;
  // The y of a box point is a zero placeholder, so only x is converted and the row comes from the
  // slot.
  if (type == kSgMedBox || type == kSgMedBoxOutliers) {
    // The figure of slot s lies on row 45 s of the graph area.
    int32_t column = -1;
    if (!reg::is_error(point->x) && sgraph_x_to_col(screen, &point->x, &column) == 0) {
      point->column = column;
      point->row = kBoxRowStep * slot;
    }
    return 0;
  }
  // The result is not checked because a point that cannot be placed is no failure: the caller gets
  // 0, the world values and the pixel -1, -1.
  sgraph_trace_pixel(screen, point->x, point->y, &point->column, &point->row);
  return 0;
}

int sgraph_trace_nearest_point(int slot, const uint8_t* cond, const uint8_t* extended, int series, const BcdReal& x,
                               uint32_t* best) {
  // With no elements the loop does not run and the answer is 0 with *best 1, so a caller must
  // check the count itself before using the element.
  const uint32_t count = sgraph_trace_count(slot, cond, extended, series);
  *best = 1;
  BcdReal best_distance{};
  for (uint32_t n = 1; n <= count; ++n) {
    SgraphTracePoint p{};
    const uint16_t type = sgraph_cond_type(cond);
    // Hist and Broken compare the bar's own x, element n of STAT(10s).
    const int c = type == kSgHist || type == kSgBroken
                      ? sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), n, &p.x)
                      : world_point(slot, cond, extended, series, n, &p);
    // One failed read ends the search, even when a nearer element was already found.
    if (c) return c;
    const BcdReal d = reg::fn(reg::kFnAbs, reg::sub(p.x, x));
    // An error value in the element or in x makes the distance an error, which cannot be compared.
    if (reg::is_error(d)) continue;
    // The strict comparison keeps the earlier of two equal distances: from x 4, elements at 2 and
    // 6 both lie 2 away and the first one stays.
    if (n == 1 || reg::holds(d, reg::kRelLt, best_distance)) {
      best_distance = d;
      *best = n;
    }
    // No later element can be nearer than distance 0, so the remaining reads are saved.
    if (reg::is_zero(d)) break;
  }
  return 0;
}

int sgraph_trace_box_point_name(int slot, uint16_t type, uint32_t n) {
  if (type == kSgMedBox) return static_cast<int>(n);
  const uint32_t low = lower_outliers(slot);
  // With 3 lower points, n 3 is still an outlier and gives 0, n 4 gives 1 and n 8 gives 5; from 9
  // on the upper outliers give 0 again.
  if (n <= low || n > low + kBoxPoints) return 0;
  return static_cast<int>(n - low);
}

void sgraph_trace_pie_move(uint32_t* row, uint32_t* first, uint32_t count, bool up) {
  // An empty list leaves both values alone, since there is no row to select.
  if (count == 0) return;
  // Going up from row 1 wraps and shows the last page: 20 rows give row 20 with first 12, while 5
  // rows all fit and give first 1.
  if (up && *row <= 1) {
    *row = count;
    *first = count > kPieVisibleRows - 1 ? count - (kPieVisibleRows - 1) : 1;
  } else if (up) {
    --*row;
  } else {
    *row = *row >= count ? 1 : *row + 1;
  }
  // Needed above all after DOWN wraps to row 1, where the window has to jump back to the top.
  if (*row < *first) *first = *row;
  // Scrolls just far enough to make the selection the last visible row: row 10 with first 1 gives
  // first 2.
  if (*row >= *first + kPieVisibleRows) *first = *row - (kPieVisibleRows - 1);
}
