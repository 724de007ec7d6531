// The picture keys of the statistics graph screens, one helper for both.
#include "firmware/statapp/sgraph_shared/stat_picture_keys.h"

#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/picture/pict_keys.h"
#include "firmware/graph/run/graph_run.h"
#include "host/core/host_message.h"
#include "registry/key_codes.h"

namespace {

// The background keys are open while the graph engine holds the picture of
// the current background setting.
bool background_set() { return g_graph_background.flags & GPICT_CURRENT; }

int background_refresh(GraphScreen* screen, uint32_t key) {
  if (!background_set() || !graph_confirm_popup()) return STAT_PICT_DONE;
  // The copy to a file shows its own failure.
  if (key == KEY_BACKGROUND_FROM_FILE) {
    graph_background_from_file();
  } else if (const int e = graph_background_set(); e > 0) {
    graph_refresh_screen(screen);
    host_send_message(HM_REPAINT);
    gscr_report_error(e);
  }
  return STAT_PICT_BACKGROUND;
}
}  // namespace

int stat_graph_picture_key(GraphScreen* screen, uint32_t key) {
  if (graph_picture_key(screen, key, GPICT_KEYS_ALL)) return STAT_PICT_DONE;
  switch (key) {
    case KEY_FADE_IO:
      graph_background_clear(screen);
      return STAT_PICT_BACKGROUND;
    case KEY_BACKGROUND_FROM_FILE:
    case KEY_BACKGROUND_SET:
      return background_refresh(screen, key);
    default:
      return STAT_PICT_NOT_TAKEN;
  }
}
