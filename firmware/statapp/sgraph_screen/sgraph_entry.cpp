// The graph entry: the drawn graphs checked, the view window fitted to
// their data, the empty screen prepared, the graphs drawn, then the key
// loop run. Mode 0 shows the last graphs again without recomputing.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/statapp/sgraph_screen/sgraph_link_icon.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen_state.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/statgraph/cond/sgraph_draw.h"
#include "firmware/statgraph/pictplot/items/pplot_state.h"
#include "firmware/statgraph/state/sgraph_graph_state.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

// Takes the conditions of the statistical graphs from check to finished screen. sgraph_graph_entry
// sets up the shared screen record, then either shows the last graphs again from the kept work
// lists or runs the full path: check kinds and Pie lists, fit the window, set the icon, prepare
// the empty screen, draw the graphs and enter the key loop. On return it gives back the function
// table and the layers. The checks and the icon functions are exported as well.
SgraphScreenState g_sgraph_screen;

namespace {
// Both paths clear these bits after vwin_setup and before the screen is drawn; an arrangement of
// 0x2D becomes 0x21.
constexpr uint8_t kPlotModeBits = 0x0C;
constexpr uint32_t kIconAttribute = 0x10002;
constexpr int kFirstGraph = 1, kLastGraph = 3;

uint16_t word(const uint8_t* p, int offset) { return static_cast<uint16_t>(p[offset] | p[offset + 1] << 8); }
// Only the value 1 counts as drawn.
bool drawn(const uint8_t* conds, int slot) { return word(sgraph_cond_of(conds, slot), kCondDraw) == 1; }
uint16_t type_of(const uint8_t* conds, int slot) { return word(sgraph_cond_of(conds, slot), kCondType); }
bool in_picture_plot() { return kern_is_current_app("@PICTPLT") != 0; }

// A fresh record with its function table and drawing layers; the blocks of
// an abandoned screen went with the heap emptied since.
bool make_record(GraphScreen* s) {
  *s = GraphScreen{};
  graph_layers_forget();
  return graph_func_table_take(s) && graph_layers_take(s);
}

// The kind of the drawn graphs of slots 1-3 in order; a type outside the
// kinds stops the scan with kind 0.
int kind_again(const uint8_t* conds) {
  // Mixed kinds are not looked for here: the last drawn slot decides, which is enough for graphs
  // that passed sgraph_check_kinds when first drawn.
  int kind = kKindNone;
  for (int slot = kFirstGraph; slot <= kLastGraph; ++slot) {
    if (!drawn(conds, slot)) continue;
    kind = sgraph_kind_of_type(type_of(conds, slot));
    if (kind == kKindNone) break;
  }
  return kind;
}

// Deletes the work lists before the box is shown; the returned code tells callers not to report
// the error again.
int failed(int e) {
  sgraph_delete_stat_lists();
  err_report(static_cast<uint32_t>(e));
  return kSgReported;
}

int show_again(uint8_t* extended, uint8_t* conds) {
  GraphScreen* s = &g_sgraph_screen.screen;
  // This call and its partner with 1 enclose the loading of the display options, here and around
  // sgraph_prepare_screen; keep them as a pair.
  sgraph_hold_display_options(conds, 0);
  graph_load_display_options(s);
  sgraph_hold_display_options(conds, 1);
  if (const int e = vwin_setup(s, 1)) {
    err_report(static_cast<uint32_t>(e));
    return kSgReported;
  }
  s->arrangement = static_cast<uint8_t>(s->arrangement & ~kPlotModeBits);
  // The layers of the last screen went with it: the graphs are drawn again
  // from the kept work lists, without a new window.
  int e = graph_draw_screen(s);
  if (!e) e = sgraph_draw_graphs(s, conds, extended);
  // Runs even after a drawing error, so the refresh comes before the error box.
  graph_refresh_screen(s);
  if (e) return failed(e);
  int error = 0;
  return sgraph_graph_screen(extended, s, &error, conds, kind_again(conds));
}

int compute_and_draw(uint8_t* extended, uint8_t* conds, int* error) {
  GraphScreen* s = &g_sgraph_screen.screen;
  int kind = kKindNone;
  // Runs before anything is computed and also yields the kind that the key loop needs at the end.
  if (const int e = sgraph_check_kinds(conds, &kind)) return failed(e);
  if (sgraph_check_pie_store(extended, conds)) {
    err_report(ERR_DATA_IN_USE);
    return kSgLeft;
  }
  uint8_t window[kViewWindowSize];
  if (var_vwin_read_or_make(window, false) != 0) return failed(ERR_MEMORY);
  int status = 0;
  if (const int e = sgraph_auto_view_window(0, conds, &status, 0, extended, window)) {
    *error = e;
    return kSgReported;
  }
  // Status is looked at only when no error came back: -2 leaves, -1 cancels and other values go on
  // to draw.
  if (status == -2) return kSgLeft;
  if (status == -1) return kSgCancelled;
  // sgraph_link_icon_by_conds can set the icon but never removes it, so an icon of an earlier
  // graph has to be cleared first.
  g_sbar_app_icons[0] = {};
  sgraph_link_icon_by_conds(conds, extended);
  sbar_redraw();
  sgraph_hold_display_options(conds, 0);
  int e = sgraph_prepare_screen(s);
  // Stands before the error test, so the pair is completed even when preparing the screen failed.
  sgraph_hold_display_options(conds, 1);
  // Each step runs only if the ones before it succeeded; the window is saved after its setup and
  // before the key loop starts.
  if (!e) e = vwin_save_original();
  if (!e) e = sgraph_draw_graphs(s, conds, extended);
  if (e) return failed(e);
  return sgraph_graph_screen(extended, s, error, conds, kind);
}
}  // namespace

// The numbers have gaps: 19 to 24 belong to no kind, so type 20 gives kKindNone although 18 and 25
// are two-variable types.
int sgraph_kind_of_type(uint16_t type) {
  if (type >= 3 && type <= 8) return kKindOneVar;
  if (type == 1 || type == 2 || (type >= 9 && type <= 18) || type == 25 || type == 26) return kKindTwoVar;
  if (type == kSgPie || type == kSgBar) return kKindPieBar;
  return kKindNone;
}

// On success *kind is the common kind of the drawn slots; after an error it should not be used, as
// it may hold the kind of an earlier slot. Type 3 with type 9 gives ERR_CONDITION, and so do two
// Pie charts.
int sgraph_check_kinds(const uint8_t* conds, int* kind) {
  *kind = kKindNone;
  int drawn_count = 0;
  for (int slot = kFirstGraph; slot <= kLastGraph; ++slot) {
    if (!drawn(conds, slot)) continue;
    const int k = sgraph_kind_of_type(type_of(conds, slot));
    if (k == kKindNone) return ERR_SYNTAX;
    // A Pie or Bar chart stands alone; other kinds may not mix.
    if (drawn_count > 0 && (k != *kind || k == kKindPieBar)) return ERR_CONDITION;
    *kind = k;
    ++drawn_count;
  }
  return drawn_count ? 0 : ERR_NO_ITEM_SELECTED;
}

// Starts at slot 0, unlike the kind check, which looks at slots 1 to 3 only.
int sgraph_check_pie_store(const uint8_t* extended, const uint8_t* conds) {
  for (int slot = 0; slot <= kLastGraph; ++slot) {
    if (!drawn(conds, slot) || type_of(conds, slot) != kSgPie) continue;
    const uint8_t* ex = sgraph_condex_of(extended, slot);
    const uint16_t target = word(ex, kCondExPieTarget), data = word(ex, kCondExPieList);
    // With source byte 1 the list after the data list is refused too: data 4 and target 5 give an
    // error then, but pass with any other source.
    if (target == data || (ex[kCondExSource] == 1 && target == data + 1)) return ERR_DATA_IN_USE;
  }
  return 0;
}

int sgraph_prepare_screen(GraphScreen* s) {
  graph_load_display_options(s);
  int e = 0;
  if (in_picture_plot() && pplot_time_layout() != 0) {
    // With a time layout the setup may not change the flags, so they are put back, and its result
    // does not count as an error.
    const uint32_t flags = s->flags;
    vwin_setup(s, 1);
    s->flags = flags;
  } else {
    e = vwin_setup(s, 1);
  }
  s->arrangement = static_cast<uint8_t>(s->arrangement & ~kPlotModeBits);
  if (!e) e = graph_draw_screen(s);
  graph_refresh_screen(s);
  return e;
}

void sgraph_show_link_icon() {
  // The attribute is split into halves: 0x10002 gives 2 from the low half and 1 from the high
  // half.
  g_sbar_app_icons[0] = {kLinkIconWidth, kLinkIconHeight, kLinkIcon, static_cast<int16_t>(kIconAttribute & 0xFFFF),
                         static_cast<int16_t>(kIconAttribute >> 16)};
}

int sgraph_type_links_colour(uint16_t type) {
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
    case kSgPie:
    case kSgBar:
      return 1;
    default:
      return 0;
  }
}

void sgraph_link_icon_by_conds(const uint8_t* conds, const uint8_t* extended) {
  if (!extended) return;
  for (int slot = 0; slot <= kLastGraph; ++slot) {
    if (!drawn(conds, slot) || !sgraph_type_links_colour(type_of(conds, slot))) continue;
    // Only the low four bits of byte 16 count: 0x21 links, 0x10 does not. One linked graph is
    // enough to show the icon.
    if ((sgraph_condex_of(extended, slot)[16] & 0x0F) == 1) {
      sgraph_show_link_icon();
      return;
    }
  }
}

int sgraph_graph_entry(uint8_t* extended, uint8_t* conds, int* error, int mode) {
  *error = 0;
  if (!make_record(&g_sgraph_screen.screen)) {
    err_report(ERR_MEMORY);
    return kSgReported;
  }
  const int r = mode == 0 ? show_again(extended, conds) : compute_and_draw(extended, conds, error);
  GraphScreen* s = &g_sgraph_screen.screen;
  // Both modes pass through here, so their early returns need no clean-up of the function table or
  // layers.
  graph_func_table_release(s);
  // The handle is tested before it is freed, and the layer state is forgotten right after so that
  // nothing refers to the freed block.
  if (s->layer_block) {
    host_heap_free(hnd_to_ptr(s->layer_block));
    graph_layers_forget();
  }
  return r;
}
