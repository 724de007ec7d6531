// The trace's point set apart on Picture Plot's planes: the current point
// and the mark, then the markers of one graph or of both halves again.
#include "firmware/statgraph/pictplot/markers/pplot_draw.h"
#include "firmware/statgraph/pictplot/markers/pplot_screen_services.h"

namespace {
// Plot mode bits of the graph view: bit 3 cleared, bit 2 set.
constexpr uint8_t kModeClear = 0x08, kModeSet = 0x04;

void draw_half(PictPlotState& s, uint32_t flags) {
  pplot_set_screen_flags(s.view, flags);
  pplot_set_plot_mode(s.view, kModeClear, kModeSet);
  pplot_draw_markers(s);
}
}  // namespace

void pplot_show_trace_point(int point, int mark) {
  if (!g_pplot_state) return;
  PictPlotState& s = *g_pplot_state;
  const uint32_t m = mark ? 1 : 0;
  s.layer = m;
  if (s.layout == PPLOT_ONE_GRAPH) {
    s.current_point = static_cast<uint16_t>(point);
    s.moving = s.moving_copy = m;
    pplot_draw_markers(s);
    return;
  }
  // The left half is drawn with every point, the traced one included.
  s.moving = s.moving_copy = 0;
  pplot_put_view(s.view, s.left_view);
  draw_half(s, kPplotHalfWidth);
  s.moving = s.moving_copy = s.layer = m;
  s.current_point = static_cast<uint16_t>(point);
  pplot_set_time_window(s);
  draw_half(s, kPplotRightGraph);
}
