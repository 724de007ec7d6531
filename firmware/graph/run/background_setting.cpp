// The graph screens' SET UP key through the hook of the SET UP screen.
#include "firmware/graph/run/background_setting.h"

int (*g_graph_app_setup_screen)(const char* folder, int32_t* changed) = nullptr;

int pict_background_setting(const char* folder) {
  if (!g_graph_app_setup_screen) return 0;
  int32_t changed = 0;
  g_graph_app_setup_screen(folder, &changed);
  return changed ? 1 : 0;
}
