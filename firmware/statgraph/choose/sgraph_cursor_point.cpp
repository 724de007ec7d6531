// The cursor point of the graph choice, by graph type.
#include "firmware/statgraph/choose/sgraph_cursor_point.h"

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/cond/sgraph_check.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/statgraph/trace/sgraph_trace_points.h"
#include "registry/error_codes.h"

namespace {
constexpr int kUnreadable = ERR_MEMORY;
constexpr uint8_t kCurrentFile = 0;
constexpr int32_t kMiddleColumn = 192;
constexpr int32_t kBoxChoiceRow = 15;
constexpr uint32_t kMedBoxMedian = 3, kOutlierBoxMedian = 4;

// List numbers are stored as words, while the list readers take a byte.
uint8_t word8(const uint8_t* cond, int offset) { return static_cast<uint8_t>(sgraph_rec_word(cond, offset)); }

// The middle element of two lists as a world point.
int middle_of(uint8_t code, uint8_t xs, uint8_t ys, uint32_t count, BcdReal* x, BcdReal* y) {
  // Integer division keeps the element within 1 to count: 5 elements give 3, 4 also give 3, and 1
  // gives 1.
  const uint32_t n = count / 2 + 1;
  if (const int c = sgraph_read_real(code, xs, n, x)) return c;
  return sgraph_read_real(code, ys, n, y);
}

// False for an error value or a failed conversion, in which case the caller leaves its column and
// row at -1.
int column_of(GraphScreen* screen, const BcdReal& x, int32_t* column) {
  return !reg::is_error(x) && sgraph_x_to_col(screen, &x, column) == 0;
}
}  // namespace

int sgraph_graph_cursor_point(const uint8_t* cond, GraphScreen* screen, int slot, int32_t* column, int32_t* row) {
  *column = *row = -1;
  // Types whose point has both an x and a y break out to the shared conversion at the end. The box
  // and curve types find their pixel in their own way and return from inside the switch.
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  BcdReal x{}, y{};
  switch (type) {
    case kSgScatter:
    case kSgXyLine: {
      const uint8_t xs = word8(cond, kCondXList), ys = word8(cond, kCondYList);
      const int32_t count = sgraph_count_xy(xs, ys);
      if (count <= 0) return kUnreadable;
      // These points come from the user's own lists in the current file, while the cases below
      // read the slot's work lists.
      if (const int c = middle_of(kCurrentFile, xs, ys, static_cast<uint32_t>(count), &x, &y)) return c;
      break;
    }
    case kSgNpPlot:
    case kSgHist:
    case kSgBroken: {
      const uint32_t count = sgraph_slot_dim0(slot);
      if (count == 0) return kUnreadable;
      if (const int c = middle_of(kStatListFileStat, sgraph_stat(slot, 0), sgraph_stat(slot, 1), count, &x, &y))
        return c;
      // The stored x is moved by half a bar width to reach the bar's middle. An error value is
      // left as it is, so no arithmetic is done on it.
      if (type != kSgNpPlot && !reg::is_error(x)) x = reg::fx(reg::kFnTrim, reg::add(x, sgraph_hist_half_width()));
      break;
    }
    case kSgMedBox:
    case kSgMedBoxOutliers: {
      // The median sits at element 3 of the work list for a plain box and at element 4 for a box
      // with outliers.
      const uint32_t median = type == kSgMedBox ? kMedBoxMedian : kOutlierBoxMedian;
      if (const int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), median, &x)) return c;
      int32_t c = -1;
      // Row and column are set together or not at all. Slot 2 gets row 30, which the caller
      // multiplies by kBoxCursorRowFactor to reach row 90.
      if (column_of(screen, x, &c)) {
        *column = c;
        *row = kBoxChoiceRow * slot;
      }
      return 0;
    }
    default: {
      // A type that is no curve returns 0 with both coordinates still -1, so a caller has to look
      // at the coordinates as well as the code.
      if (!sgraph_trace_is_curve(type)) return 0;
      if (type == kSgNDist) {
        if (const int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), 1, &x)) return c;
      } else {
        sgraph_svc_col_to_x(screen, kMiddleColumn, &x);
      }
      SgraphTracePoint p{};
      p.x = x;
      // Only x is given; the trace computes the rest of the point. On failure its code is passed
      // on and the outputs stay at -1.
      if (const int c = sgraph_trace_point(slot, cond, nullptr, 0, screen, 0, &p)) return c;
      *column = p.column;
      *row = p.row;
      return 0;
    }
  }
  sgraph_trace_pixel(screen, x, y, column, row);
  return 0;
}

int sgraph_bar_cursor_point(const uint8_t* extended, GraphScreen* screen, int series, int32_t* column, int32_t* row) {
  *column = *row = -1;
  return sgraph_bar_trace_start(series, extended, screen, column, row);
}
