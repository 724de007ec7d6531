#pragma once
// What Picture Plot's markers take from the graph screen of graphing, which
// lies above: its view values, its flags word as a whole and its plot mode
// bits. The start-up list installs them; until then the view reads as
// zeros and nothing is written.
#include <cstdint>

#include "firmware/statgraph/pictplot/items/pplot_state.h"

struct GraphScreen;

struct PplotScreenServices {
  void (*get_view)(const GraphScreen* screen, PplotView* out);
  void (*put_view)(GraphScreen* screen, const PplotView* view);
  void (*set_flags)(GraphScreen* screen, uint32_t flags);
  // The plot mode byte: the `clear` bits cleared, then the `set` bits set.
  void (*plot_mode)(GraphScreen* screen, uint8_t clear, uint8_t set);
};
void pplot_install_screen_services(const PplotScreenServices& services);

void pplot_get_view(const GraphScreen* screen, PplotView* out);
void pplot_put_view(GraphScreen* screen, const PplotView& view);
void pplot_set_screen_flags(GraphScreen* screen, uint32_t flags);
void pplot_set_plot_mode(GraphScreen* screen, uint8_t clear, uint8_t set);
