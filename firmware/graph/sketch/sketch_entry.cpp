// The entry of every sketch command: the screen's sketch colour and style,
// Cls, and the free-cursor loop for the point and line commands.
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/tangent/graph_tangent.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "registry/key_codes.h"

namespace {
constexpr char kComClr[] = "COMCLR";
constexpr uint32_t kPictPlotFlag = 1u << 6;

uint8_t program_colour() {
  if (const uint8_t* item = gitem_data(kGraphWorkFolder, kComClr, 0)) return item[0];
  return g_setup_record[SETUP_PLOT_COLOUR];
}
}  // namespace

int graph_sketch_entry(GraphScreen* screen, uint32_t command) {
  const bool pictplot = kern_is_current_app("@PICTPLT");
  // Only this level's sub-menus go: the screens that called this one keep
  // their levels.
  fkey_show_level_base();
  if (pictplot) fkey_replace_level(0);
  gscr_refresh_func_flags(screen);
  const uint8_t setting = command == GSK_PLOT_PROGRAM ? program_colour() : g_setup_record[SETUP_PLOT_COLOUR];
  screen->colour = gscr_sketch_colour(setting);
  screen->line_style = gscr_sketch_style(g_setup_record[SETUP_SKETCH_LINE]);
  GraphCursorDesc desc = gscr_cursor_desc(screen);

  if (command == KEY_SKETCH_CLS) {
    gscr_boxzoom_delete();
    gscr_clear_coordval();
    return gscr_cls(screen, pictplot && (screen->flags & kPictPlotFlag) ? 3 : 0);
  }
  if (command == KEY_SKETCH_TANGENT || command == KEY_SKETCH_NORMAL) {
    // The point is taken on a graph by the trace, which shows the line's
    // equation on EXE.
    graph_refresh_screen(screen);
    return gscr_trace_dispatch(screen, command, &desc);
  }
  if (command == KEY_SKETCH_INVERSE) {
    GscrSelection selection = {};
    const int chosen = gscr_select_graph(screen, &selection, command, static_cast<int32_t>(command), 0);
    if (chosen) return chosen;
    const int code = gsolv_draw_inverse(screen, static_cast<int>(selection.index1), screen->colour);
    if (!code) return 0;
    gscr_report_error(code);
    return pictplot ? GLOOP_CHANGED : GLOOP_ERROR;
  }
  graph_refresh_screen(screen);
  const int r = graph_cursor_loop(screen, command, &desc);
  if (command == GSK_PLOT_PROGRAM) {
    screen->colour = gscr_sketch_colour(g_setup_record[SETUP_PLOT_COLOUR]);
    gscr_comclr_delete();
  }
  return r;
}
