// The view values of the right (time) graph of a split layout: the time
// axis across, the value axis from the value-axis source.
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statgraph/pictplot/markers/pplot_draw.h"
#include "firmware/statgraph/pictplot/markers/pplot_screen_services.h"

namespace {
constexpr uint16_t kSub = 1, kDiv = 3, kTidy = 44;

enum TimeValue : int { kTimeMin, kTimeMax, kTimeScale, kTimeDot, kTimeHalfDot };

// a op b, then the trailing digits rounded.
BcdReal tidy_op(const BcdReal& a, uint16_t code, const BcdReal& b) {
  BcdReal r{}, out{};
  num_binop_plain(&a, &b, code, &r);
  num_func_exact(kTidy, &r, &out);
  return out;
}
}  // namespace

void pplot_set_time_window(PictPlotState& state) {
  if (state.layout != PPLOT_TIME_Y && state.layout != PPLOT_TIME_X) return;
  PplotView view{};
  pplot_get_view(state.view, &view);
  view.v[PPLOT_XMIN] = state.time_axis[kTimeMin];
  view.v[PPLOT_XMAX] = state.time_axis[kTimeMax];
  view.v[PPLOT_XDOT] = state.time_axis[kTimeDot];
  view.v[PPLOT_HALF_XDOT] = state.time_axis[kTimeHalfDot];
  const BcdReal* source = state.value_source.v;
  if (state.layout == PPLOT_TIME_Y) {
    for (int k = PPLOT_YMIN; k <= PPLOT_YDOT; ++k) view.v[k] = source[k];
  } else {
    view.v[PPLOT_YMIN] = source[PPLOT_XMIN];
    view.v[PPLOT_YMAX] = source[PPLOT_XMAX];
    const BcdReal width = tidy_op(source[PPLOT_XMAX], kSub, source[PPLOT_XMIN]);
    view.v[PPLOT_YDOT] = tidy_op(width, kDiv, num_real_from_text("186"));
  }
  pplot_put_view(state.view, view);
}
