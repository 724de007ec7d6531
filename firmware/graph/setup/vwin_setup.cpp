// The working window of a graph screen, read from the stored view window.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_real.h"
#include "registry/error_codes.h"

namespace {
constexpr int kXscl = 2, kYscl = 6, kTpitch = 9;
constexpr int kPrecisionDigits = 12;

BcdReal at(const uint8_t* record, int k) { return vwin_real::at(record, k); }

// The negated value, written back as value `index` when it may be stored
// (and, where asked, is not zero); "PREVWIN" goes with it.
void store_mended(const BcdReal& mended, int index, int which, bool refuse_zero) {
  if (vwin_check_value(mended.bytes) != 0) return;
  if (refuse_zero && plot_real::is_zero(mended)) return;
  vwin_discard_previous();
  vwin_write_value(which ? "VWIN" : "VWINR", mended.bytes, index, which);
}

// The sign turned, every digit kept: the value is the user's, written back.
BcdReal negated(const BcdReal& x) { return vwin_real::exact(vwin_real::kNeg, x); }

// Both ends twelve orders of magnitude or more above their difference.
bool too_close(const BcdReal& lo, const BcdReal& hi) {
  const BcdReal d = plot_real::op(hi, plot_real::kSub, lo);
  const int e = num_exponent(&d);
  // fixed: the digits a real holds, as the window's width needs them
  return num_exponent(&hi) - e >= kPrecisionDigits && num_exponent(&lo) - e >= kPrecisionDigits;
}
}  // namespace

int vwin_setup(GraphScreen* screen, int which) {
  uint8_t record[kViewWindowSize];
  auto read = [&] { return which ? vwin_read(record) : vwin_read_right(record); };
  if (read() != 0) {
    if (vwin_reset_initial(which) != 0 || read() != 0) return ERR_MEMORY;
  }
  PlotWindow& p = screen->plot_window;
  p.xmin = at(record, 0);
  p.xmax = at(record, 1);
  p.xscl = at(record, 2);
  p.xdot = at(record, 3);
  p.half_xdot = at(record, 10);
  p.ymin = at(record, 4);
  p.ymax = at(record, 5);
  p.yscl = at(record, 6);
  p.tmin = at(record, 7);
  p.tmax = at(record, 8);
  p.tpitch = at(record, 9);
  p.tmin_work = p.tmin;
  p.tmax_work = p.tmax;
  // Exact forms kept, as the stored window keeps them.
  p.ydot =
      vwin_real::op(vwin_real::op(p.ymax, vwin_real::kSub, p.ymin), vwin_real::kDiv, vwin_real::integer(kPlotRowSteps));

  using plot_real::holds;
  using plot_real::is_zero;
  if (is_zero(p.xdot) || is_zero(p.half_xdot) || is_zero(p.ydot) || is_zero(p.tpitch) ||
      holds(p.xmax, plot_real::kEqual, p.xmin) || holds(p.ymax, plot_real::kEqual, p.ymin))
    return ERR_INVALID_SETTING;

  const BcdReal zero{};
  if (holds(p.xscl, plot_real::kLess, zero)) {
    p.xscl = negated(p.xscl);
    store_mended(p.xscl, kXscl, which, false);
  }
  if (holds(p.yscl, plot_real::kLess, zero)) {
    p.yscl = negated(p.yscl);
    store_mended(p.yscl, kYscl, which, false);
  }

  screen->flags &= ~(GSCR_X_REVERSED | GSCR_Y_REVERSED);
  if (holds(p.xmax, plot_real::kLess, p.xmin)) screen->flags |= GSCR_X_REVERSED;
  if (holds(p.ymax, plot_real::kLess, p.ymin)) screen->flags |= GSCR_Y_REVERSED;

  const bool falling = holds(p.tmax, plot_real::kLess, p.tmin);
  if ((falling && holds(p.tpitch, plot_real::kGreater, zero)) ||
      (!falling && holds(p.tpitch, plot_real::kLess, zero))) {
    p.tpitch = negated(p.tpitch);
    store_mended(p.tpitch, kTpitch, which, true);
  }

  if (too_close(p.ymin, p.ymax) || too_close(p.xmin, p.xmax)) return ERR_INVALID_SETTING;
  return 0;
}
