/*
 * Gathers the X and Y extremes of several graphs and turns them into a stored view window. The
 * merge methods widen the range held in the struct; the store function then works on its own copy,
 * adding margins, ordering the ends and deriving the dot sizes. The six values are first checked
 * together in a local record and then stored one by one, so a failure during storing leaves the
 * earlier ones written.
 */
#include "firmware/statgraph/autowin/sgraph_view_range.h"

#include <cstring>
#include <utility>

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/storage/graphcond/graphcond.h"

namespace {
// Indices of 12-byte fields: kHalfDot starts at byte 120 and ends exactly at the 132 bytes of the
// local record.
constexpr int kXmin = 0, kXmax = 1, kXdot = 3, kYmin = 4, kYmax = 5, kHalfDot = 10;
constexpr int kFullSteps = 378, kHalfSteps = 186, kRowSteps = 186;

void lower(BcdReal* at, const BcdReal& v) {
  if (reg::holds(v, reg::kRelLt, *at)) *at = v;
}
void raise(BcdReal* at, const BcdReal& v) {
  if (reg::holds(v, reg::kRelGt, *at)) *at = v;
}
BcdReal plain(const BcdReal& v) { return reg::fx(reg::kFnPlain, v); }
void put(uint8_t* record, int index, const BcdReal& v) { std::memcpy(record + 12 * index, v.bytes, 12); }
}  // namespace

void SgraphViewRange::merge_x(const BcdReal& low, const BcdReal& high) {
  if (!started) {
    xmin = low, xmax = high, started = true;
    return;
  }
  lower(&xmin, low);
  raise(&xmax, high);
}

void SgraphViewRange::merge_y(const BcdReal& low, const BcdReal& high) {
  if (!y_started) {
    ymin = low, ymax = high, y_started = true;
    return;
  }
  lower(&ymin, low);
  raise(&ymax, high);
}

int sgraph_store_view_window(SgraphViewRange r, bool y_margin, uint8_t* view_window) {
  // A sixth of the range goes on each side: 0 to 6 becomes -1 to 7. Reversed ends also move
  // outward, since dx is then negative, and are swapped afterwards.
  const BcdReal dx = reg::div(reg::sub(r.xmax, r.xmin), reg::integer(6));
  r.xmin = reg::sub(r.xmin, dx), r.xmax = reg::add(r.xmax, dx);
  if (y_margin) {
    const BcdReal dy = reg::div(reg::sub(r.ymax, r.ymin), reg::integer(3));
    r.ymin = reg::sub(r.ymin, dy), r.ymax = reg::add(r.ymax, dy);
  }
  if (reg::holds(r.xmax, reg::kRelLt, r.xmin)) std::swap(r.xmin, r.xmax);
  if (reg::holds(r.ymax, reg::kRelLt, r.ymin)) std::swap(r.ymin, r.ymax);
  if (reg::holds(r.xmin, reg::kRelEq, r.xmax) || reg::holds(r.ymin, reg::kRelEq, r.ymax)) return kSgRange;
  uint8_t record[132];
  if (var_vwin_read_or_make(record, false)) return kSgNoMemory;
  const BcdReal width = reg::sub(plain(r.xmax), plain(r.xmin));
  const BcdReal values[6] = {reg::div(width, reg::integer(kFullSteps)),
                             reg::div(width, reg::integer(kHalfSteps)),
                             plain(r.xmin),
                             plain(r.xmax),
                             plain(r.ymin),
                             plain(r.ymax)};
  const int order[6] = {kXdot, kHalfDot, kXmin, kXmax, kYmin, kYmax};
  for (int k = 0; k < 6; ++k) put(record, order[k], values[k]);
  if (int c = sgraph_vwin_check_range(record)) return c;
  // The row step is tested here but not stored: a height too small to give a nonzero step is
  // refused like an empty one.
  const BcdReal ydot = reg::div(reg::sub(values[5], values[4]), reg::integer(kRowSteps));
  if (reg::is_zero(ydot)) return kSgRange;
  sgraph_clear_state_items();
  for (int k = 0; k < 6; ++k) {
    if (!var_gcnd_value1_ok(values[k].bytes)) return kSgNoMemory;
    if (sgraph_vwin_store(order[k], values[k].bytes)) return kSgNoMemory;
  }
  return var_vwin_read_or_make(view_window, false) ? kSgNoMemory : 0;
}
