// Every entry of the table of functions to draw, in table order; a
// list-valued entry as one graph per element in the list colour cycle.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/draw/draw_internal.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_message.h"

namespace {
constexpr uint32_t kSelected = 0x20000;
constexpr uint8_t kBlue = 1;

// The mode is a two-bit field in bits 4 and 5, so 0x10 matches while 0x20 and 0x30 do not.
bool label_mode(const GraphScreen* s) { return ((s->arrangement >> 4) & 3) == 1; }

// The redraw with the formula line of the entry about to be drawn.
void show_label(GraphScreen* s, int index) {
  // The screen is refreshed before the formula goes over it, and the host is told to repaint last,
  // when the rows are complete.
  graph_refresh_screen(s);
  graph_show_formula(s, index, 1, 0);
  HostRowRange rows{kWorkTop, 215};
  host_send_message(HM_REPAINT_ROWS, 0, reinterpret_cast<intptr_t>(&rows));
}

// An entry with type bit 0x04 starts the cycle from its stored colour; any other starts from the
// colour item of its function, or from blue when its number is -1.
int list_start(const GraphFuncTableEntry& e) {
  if (e.type & 0x04) return graph_list_colour_start(e.colour, 1);
  const uint8_t own = e.number == -1 ? kBlue : graph_color_item_default(e.number, "GCOLOR", 2);
  return graph_list_colour_start(own, e.number);
}

int draw_entry(GraphScreen* s, int index) {
  const GraphFuncTableEntry& e = graph_func_table(s)[index];
  // A table plot is handed over whole, so it never enters the loop over graphs. In that loop the
  // type bits are tested in the order 0x100, 0x400, 0x200; an entry with none of them draws
  // nothing and still gives 0.
  if (e.type & 0x800) return graph_draw_table_plot(s, index, e.colour);
  const int graphs = graph_entry_graphs(e);
  for (int g = 1; g <= graphs; ++g) {
    const int colour = graph_entry_colour(e, g);
    int r = 0;
    if (e.type & 0x100)
      r = graph_draw_y(s, index, g, colour);
    else if (e.type & 0x400)
      r = graph_draw_param(s, index, g, colour);
    else if (e.type & 0x200)
      r = graph_draw_x(s, index, g, colour);
    if (r) return r;
  }
  return 0;
}

// The auto-window pass keeps the window's X range for Y= graphs and its Y
// range for X= graphs.
void track_window(GraphScreen* s, uint32_t type) {
  // The flag marks the coordinate that must not count, so a Y= graph contributes xmin and xmax
  // alone. Types without either bit get 0 and leave the tracked range as it is.
  const uint32_t keep = (type & 0x100) ? PLOT_Y_UNDEFINED : (type & 0x200) ? PLOT_X_UNDEFINED : 0;
  if (!keep) return;
  graph_auto_track_point(&s->plot_window.xmin, &s->plot_window.ymin, keep, s);
  graph_auto_track_point(&s->plot_window.xmax, &s->plot_window.ymax, keep, s);
}
}  // namespace

int graph_draw_all(GraphScreen* s) {
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!table) return 0;
  // A style of 0 ends the table, so entries behind the first such one are not reached.
  for (int k = 0; k < kGraphTableMax && table[k].style != 0; ++k) {
    // The selected bit filters entries only while both selection fields are nonzero; otherwise
    // every entry up to the end mark is drawn.
    if (s->selection[0] && s->selection[1] && !(table[k].type & kSelected)) continue;
    if (label_mode(s)) show_label(s, k);
    if (const int r = draw_entry(s, k)) return r;
    if (graph_auto_pass(s)) track_window(s, table[k].type);
  }
  return 0;
}

int graph_entry_graphs(const GraphFuncTableEntry& e) {
  return (e.type & (GFT_LIST | GFT_SUBST)) ? static_cast<int>(e.count) : 1;
}

int graph_entry_colour(const GraphFuncTableEntry& e, int graph) {
  if (!(e.type & (GFT_LIST | GFT_SUBST))) return e.colour;
  // Graph 1 takes the starting colour itself: with a start of 2, graph 3 uses position 4, and the
  // remainder wraps longer lists to the beginning of the cycle.
  return kGraphListColourCycle[(list_start(e) + graph - 1) % kGraphListColours];
}

void graph_ineq_count_next(GraphScreen* s, const GraphFuncTableEntry* e) {
  // With a union the count grows by one per inequality. In the other case, and for entries with
  // type bit 0x04, it goes from 0 to 1 and then stays at 2.
  const bool union_drawing = g_setup_record[SETUP_INEQ_TYPE] != 0;
  if (union_drawing && !(e->type & 0x04))
    ++s->inequality_count;
  else
    s->inequality_count = s->inequality_count == 0 ? 1 : 2;
}
