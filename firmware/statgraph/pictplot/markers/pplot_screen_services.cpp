/*
 * Forwards view, flags and plot mode calls to the graph screen through one table of function
 * pointers, each call going out only when its pointer and the screen are both non-null.
 */
#include "firmware/statgraph/pictplot/markers/pplot_screen_services.h"

namespace {
PplotScreenServices g_screen{};
}  // namespace

void pplot_install_screen_services(const PplotScreenServices& services) { g_screen = services; }

// Zeroing first gives the caller defined values for a null screen too.
void pplot_get_view(const GraphScreen* screen, PplotView* out) {
  *out = PplotView{};
  if (g_screen.get_view && screen) g_screen.get_view(screen, out);
}
void pplot_put_view(GraphScreen* screen, const PplotView& view) {
  if (g_screen.put_view && screen) g_screen.put_view(screen, &view);
}
void pplot_set_screen_flags(GraphScreen* screen, uint32_t flags) {
  if (g_screen.set_flags && screen) g_screen.set_flags(screen, flags);
}
void pplot_set_plot_mode(GraphScreen* screen, uint8_t clear, uint8_t set) {
  if (g_screen.plot_mode && screen) g_screen.plot_mode(screen, clear, set);
}
