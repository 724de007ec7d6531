// The background commands of the graph screens' menus: the current view
// window and the fade stored into the background picture's file, and the
// fade adjusted with the fade popup.
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/picture/numberboxes/number_boxes.h"

namespace {
bool is_protected(StoragePath path) {
  const int bits = fls_get_attributes(path);
  return bits > 0 && (bits & 1);
}
}  // namespace

int graph_background_set() {
  StorageUnit path[kBackgroundPathUnits];
  if (!graph_background_source(path) || is_protected(path)) return 0;
  uint8_t window[kViewWindowSize];
  if (vwin_read(window)) return 0;
  return graph_pict_store_vwin(path, window);
}

int graph_background_fade_store() {
  StorageUnit path[kBackgroundPathUnits];
  if (!graph_background_source(path)) return 0;
  return graph_pict_store_fade(path, g_graph_background.fade);
}

int graph_background_clear(GraphScreen* screen) {
  if (g_setup_record[SETUP_BACKGROUND] == 0) return -2;
  const uint8_t original = g_graph_background.fade;
  while (true) {
    graph_pict_background(screen, screen ? screen->flags : 0);
    int32_t fade = g_graph_background.fade;
    const int r = popup_fade_slider(&fade);
    if (fade >= 0 && fade <= 100) g_graph_background.fade = static_cast<uint8_t>(fade);
    if (r == 0) {
      graph_background_fade_store();
      return 0;
    }
    if (r == -2) {
      g_graph_background.fade = original;
      return -2;
    }
  }
}
