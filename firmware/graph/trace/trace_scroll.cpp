// The trace's scroll: the window moves by 24 dots and the screen is drawn
// afresh. The drawing layer holds the axes and graphs with the sketches,
// so the whole screen is drawn for the new window rather than the layers
// moved (which would carry the old axes along).
#include "firmware/graph/trace/trace_scroll.h"
#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/trace/pan_window.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/keys/key_read.h"

namespace {
constexpr int32_t kColumnBack = 21;
}

int gscr_trace_scroll(GraphScreen* s, uint32_t key, int32_t* column) {
  if (graph_pan_window_x(key) != 0) return 0;
  *column += key == KEY_RIGHT ? -kColumnBack : kColumnBack;
  int code = vwin_setup(s, 1);
  if (!code) code = graph_draw_screen(s);
  if (!code) code = graph_draw_run(s);
  if (code) {
    gscr_report_error(code);
    gscr_clear_state_items();
    return GLOOP_ERROR;
  }
  graph_refresh_screen(s);
  int graphs = 0;
  graph_count_graphs(s, &graphs);
  g_gscr_redraw_request = 1;
  return 0;
}
