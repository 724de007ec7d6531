// The picture and background keys of the statistics graph. Files are chosen
// in the storage browser and read and written only through the graph
// engine's picture commands, which check every name and report a damaged
// picture, leaving the screen as it was.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/statapp/graph/stat_dgraph_menus.h"

namespace {
// The background keys are open while the graph engine holds the picture of
// the current background setting.
bool background_allowed() { return g_graph_background.flags & GPICT_CURRENT; }
}  // namespace

void stat_dgraph_picture_key(StatDgraph* g, uint32_t key) {
  GraphScreen* s = &g->screen;
  switch (key) {
    case DGK_BG_CLEAR:
      graph_background_clear(s);
      graph_pict_background(s, s->flags);
      return;
    case DGK_PICT_OPEN:
    case DGK_PICT_OPEN_PICT:
    case DGK_PICT_SAVE_AS: {
      fkey_clear_level();
      uint32_t code = key;
      gscr_pict_file_command(s, &code);
      graph_refresh_screen(s);
      return;
    }
    case DGK_PICT_MEMORY:
      // The picture memories have no store or recall of their own yet.
      graph_refresh_screen(s);
      stat_dgraph_optn_rebuild();
      return;
    case DGK_BG_FROM_FILE:
    case DGK_BG_SET:
      if (!background_allowed() || !graph_confirm_popup()) return;
      if (const int e = key == DGK_BG_FROM_FILE ? graph_background_from_file() : graph_background_set())
        if (e > 0) err_report(static_cast<uint32_t>(e));
      graph_pict_background(s, s->flags);
      return;
    default:
      return;
  }
}
