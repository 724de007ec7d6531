// The automatic scale: a spacing of 1, 2 or 5 times a power of ten that
// gives between about 5 and 18 divisions of the window.
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_real.h"

using namespace plot_real;
using vwin_real::at;
using vwin_real::put;

namespace {
constexpr int kXmin = 0, kXmax = 1, kXscl = 2, kYmin = 4, kYmax = 5, kYscl = 6;

}  // namespace

// Starts from the power of ten of the width and refines it. Width 12.6 gives step 10 and q = 1.26,
// so the step drops to 1; width 19 also gets 1, but 19 divisions are too many and it becomes 2.
// Width 20 has q = 2 and gets 5. An error value is returned unchanged.
BcdReal graph_nice_scale(const BcdReal& width) {
  if (is_error(width)) return width;
  const BcdReal one = integer(1);
  BcdReal step;
  num_scale10(&one, static_cast<int16_t>(num_exponent(&width)), &step);
  const BcdReal q = op(width, kDiv, step);
  if (holds(q, kLess, integer(2)))
    step = op(step, kDiv, integer(10));
  else if (holds(q, kEqual, integer(2)))
    step = op(step, kDiv, integer(2));
  if (holds(op(width, kDiv, step), kGreaterEqual, integer(18))) step = op(step, kMul, integer(2));
  return tidy(step);
}

int graph_auto_scale(PlotWindow* plot) {
  uint8_t record[kViewWindowSize];
  if (const int r = vwin_read(record)) return r;
  const BcdReal xscl = graph_nice_scale(op(at(record, kXmax), kSub, at(record, kXmin)));
  const BcdReal yscl = graph_nice_scale(op(at(record, kYmax), kSub, at(record, kYmin)));
  // plot may be null, in which case only the stored window is updated. Otherwise it has the new
  // scales even if the write below fails.
  if (plot) {
    plot->xscl = xscl;
    plot->yscl = yscl;
  }
  // Only the two scales are replaced; the rest of the record goes back as it was read.
  put(record, kXscl, xscl);
  put(record, kYscl, yscl);
  return vwin_write(record);
}
