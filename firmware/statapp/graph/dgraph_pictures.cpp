// The picture and background keys of the statistics graph. Files are chosen
// in the storage browser and read and written only through the graph
// engine's picture commands, which check every name and report a damaged
// picture, leaving the screen as it was.
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/statapp/graph/stat_dgraph_menus.h"
#include "firmware/statapp/sgraph_shared/stat_picture_keys.h"
#include "registry/key_codes.h"

void stat_dgraph_picture_key(StatDgraph* g, uint32_t key) {
  GraphScreen* s = &g->screen;
  // The file browser takes the function keys.
  if (key == KEY_PICT_OPEN || key == KEY_PICT_OPEN_PICT || key == KEY_PICT_SAVE_AS) fkey_clear_level();
  // The picture memory key of the OPTN menu stores.
  const int r = stat_graph_picture_key(s, key == KEY_PICT_MEMORY ? KEY_PICT_STORE : key);
  if (r == STAT_PICT_BACKGROUND)
    graph_pict_background(s, s->flags);
  else if (r == STAT_PICT_DONE)
    graph_refresh_screen(s);
  if (key == KEY_PICT_MEMORY) stat_dgraph_optn_rebuild();
}
