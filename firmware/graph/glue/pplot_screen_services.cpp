// The graph screen's fields that Picture Plot's markers set: the window's
// view values, the flags word and the plot mode bits.
#include <cstring>

#include "firmware/graph/glue/statgraph_services.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/statgraph/pictplot/markers/pplot_screen_services.h"

namespace {
static_assert(sizeof(PlotWindow) == sizeof(PplotView), "the view values are the window's");

void get_view(const GraphScreen* s, PplotView* out) { std::memcpy(out, &s->plot_window, sizeof *out); }
void put_view(GraphScreen* s, const PplotView* view) { std::memcpy(&s->plot_window, view, sizeof *view); }
void set_flags(GraphScreen* s, uint32_t flags) { s->flags = flags; }
void plot_mode(GraphScreen* s, uint8_t clear, uint8_t set) {
  s->arrangement = static_cast<uint8_t>((s->arrangement & ~clear) | set);
}
}  // namespace

void graph_install_pplot_screen_services() {
  pplot_install_screen_services({get_view, put_view, set_flags, plot_mode});
}
