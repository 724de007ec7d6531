// The zoom entry: the centre or the box picked with the free cursor where
// the command needs one, then the window arithmetic, its errors shown.
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/graph/zoom/graph_zoom.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

int graph_zoom_entry(GraphScreen* screen, uint32_t code) {
  // Only this level's sub-menus go: the screens that called this one keep
  // their levels.
  fkey_show_level_base();
  if (code != KEY_ZOOM_FACTOR) gscr_boxzoom_delete();
  if (code == GZOOM_KEY_IN || code == GZOOM_KEY_OUT) gscr_cursor_centre(screen);
  if (code == KEY_ZOOM_FACTOR) {
    popup_zoom_factor();
    return GLOOP_NOTHING;
  }
  if (code == KEY_ZOOM_BOX || code == KEY_ZOOM_IN || code == KEY_ZOOM_OUT || code == KEY_ZOOM_INTEGER) {
    graph_refresh_screen(screen);
    GraphCursorDesc desc = gscr_cursor_desc(screen);
    if (const int r = graph_cursor_loop(screen, code, &desc)) return r;
  }
  const int r = graph_zoom_apply(code, screen);
  if (r == 0) return 0;
  if (r != ERR_NOT_FOUND) {
    gscr_boxzoom_delete();
    gscr_report_error(r);
  }
  return GLOOP_NOTHING;
}
