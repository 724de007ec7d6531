// FORMAT during the trace: the colour of the traced element chosen and
// written to its colour item or, with Color Link on, to its data.
#include <vector>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace_sheet.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/statgraph/trace/sgraph_trace_colour_items.h"
#include "firmware/statgraph/trace/sgraph_trace_link.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kGoOn = kTraceGoOn, kRebuild = 102, kRedrawAgain = 101, kComputed = -30;
constexpr uint32_t kMaskNoWhite = 0x80, kMaskNoAuto = 0x8000;

bool sheet_data(const uint8_t* ex) { return ex && ex[kCondExSource] == 1; }
uint32_t white_mask(const uint8_t* ex) { return sheet_data(ex) ? 0 : kMaskNoWhite; }

// The single-colour chooser on the present colour; 255 when cancelled.
uint8_t choose_colour(const uint8_t* ex, uint8_t present) {
  return sheet_data(ex) ? popup_colour_pick(present) : popup_colour_pick_masked(kMaskNoWhite, present);
}

uint8_t dclist(int item, uint32_t n) {
  uint8_t c = 0;
  var_dclist_get(static_cast<uint8_t>(item), n, &c);
  return c;
}
int set_dclist(int item, uint32_t n, uint8_t value) {
  return var_dclist_set(static_cast<uint8_t>(item), n, value) ? ERR_MEMORY : 0;
}

// The row popup of Hist, Pie and Bar: area, paint style and (not for the
// Pie) border colour with its Clear flag. 1 with the items written, 0
// left without an edit, or -code when a write failed.
int row_popup(const SgraphTraceColourItems& items, const uint8_t* ex, uint32_t n) {
  const bool border = items.border != kNoColourItem;
  const bool clear = border && dclist(items.clear, n) != 0;
  StyleSettingRow rows[3] = {
      {MSG_AREA, EDIT_COLOUR8_MASKED, dclist(items.area, n), static_cast<uint16_t>(white_mask(ex))},
      {MSG_PAINT, EDIT_PAINT, dclist(items.paint, n), 0},
      {MSG_BORDER, EDIT_COLOUR10,
       static_cast<uint8_t>(clear    ? COLOUR_CLEAR
                            : border ? dclist(items.border, n)
                                     : 0),
       static_cast<uint16_t>(kMaskNoAuto | white_mask(ex))},
  };
  if (popup_style_rows(rows, border ? 3 : 2) != 1) return 0;
  int e = set_dclist(items.area, n, rows[0].value);
  if (!e) e = set_dclist(items.paint, n, rows[1].value);
  if (!e && border) {
    const bool now_clear = rows[2].value == COLOUR_CLEAR;
    e = set_dclist(items.clear, n, now_clear ? 1 : 0);
    if (!e && !now_clear) e = set_dclist(items.border, n, rows[2].value);
  }
  return e ? -e : 1;
}

// Color Link off: 1 changed, 0 nothing, -code a failed write.
int format_unlinked(uint16_t type, int slot, const uint8_t* ex, const SgraphTraceState& st, uint32_t n) {
  const SgraphTraceColourItems items = sgraph_trace_colour_items(type, slot, st.series);
  if (items.area == kNoColourItem) return 0;
  if (items.paint != kNoColourItem) return row_popup(items, ex, n);
  const uint8_t present = dclist(items.area, n);
  const uint8_t chosen = choose_colour(ex, present);
  if (chosen == COLOUR_CANCELLED || chosen == present) return 0;
  int e = set_dclist(items.area, n, chosen);
  if (!e && items.also != kNoColourItem) e = set_dclist(items.also, n, chosen);
  return e ? -e : 1;
}

// The point work lists of every drawn Scatter or xyLine slot made again.
int rebuild_points(const uint8_t* conds, const uint8_t* extended) {
  for (int s = 1; s <= 3; ++s) {
    const uint8_t* cond = sgraph_cond_of(conds, s);
    const uint16_t type = sgraph_rec_word(cond, kCondType);
    if (sgraph_rec_word(cond, kCondDraw) != 1 || (type != kSgScatter && type != kSgXyLine)) continue;
    sgraph_delete_slot_lists(s);
    if (const int e = sgraph_prepare_points(s, cond, extended)) return e;
  }
  return 0;
}

// Color Link on: 1 changed, 0 nothing, -code a failure, or an answer that
// ends the trace (returned through *answer).
int format_linked(uint8_t* conds, const uint8_t* extended, const SgraphTraceState& st, uint32_t n, int* answer) {
  const int slot = st.slot;
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  const uint8_t* ex = sgraph_condex_of(extended, slot);
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  SgraphLinkColour present{};
  sgraph_trace_link_colour(slot, cond, ex, st.series, n, &present);
  const uint8_t chosen = choose_colour(ex, present.colour);
  if (chosen == COLOUR_CANCELLED) return 0;
  if (sheet_data(ex)) g_sgraph_pending_conditions = g_sgraph_pending_cells = 0;
  std::vector<SgraphLinkElement> written;
  if (const int e = sgraph_trace_link_write(slot, cond, ex, st.series, n, chosen, &written)) return -e;
  if (sheet_data(ex) && !sgraph_trace_sheet_colours(slot, conds, extended, written, chosen, answer)) return 0;
  if (type == kSgScatter || type == kSgXyLine) {
    if (const int e = rebuild_points(conds, extended)) return -e;
  } else if (type == kSgNpPlot || type == kSgHist || type == kSgBroken) {
    const int r = sgraph_refresh_auto_window(conds, extended, 0, nullptr);
    if (r != kComputed) {
      *answer = r;
      return 0;
    }
  }
  return 1;
}

// The graphs drawn again after a change: 0 to go on, or 102.
int redraw(GraphScreen* screen, uint8_t* conds, uint8_t* extended) {
  int e = kRedrawAgain;
  while (e == kRedrawAgain) e = sgraph_redraw_graphs(screen, conds, extended);
  if (e == 0) return kGoOn;
  if (e != kRebuild) {
    sgraph_delete_stat_lists();
    err_report(static_cast<uint32_t>(e));
  }
  return kRebuild;
}
}  // namespace

int sgraph_trace_format(GraphScreen* screen, uint8_t* conds, uint8_t* extended, SgraphTraceState* state) {
  const int slot = state->slot;
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  const uint8_t* ex = sgraph_condex_of(extended, slot);
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  const uint32_t n = type == kSgPie ? state->pie_row : state->index;
  if (n == 0) return kGoOn;
  int answer = kGoOn;
  int r = 0;
  if (sgraph_link_on(ex) && sgraph_type_links_colour(type))
    r = format_linked(conds, extended, *state, n, &answer);
  else
    r = format_unlinked(type, slot, ex, *state, n);
  if (answer != kGoOn) return answer;
  if (r < 0) {
    // A failed colour write ends the trace after its box.
    err_report(ERR_MEMORY);
    return 0;
  }
  if (r == 0) return kGoOn;
  const int after = redraw(screen, conds, extended);
  sgraph_trace_clear_band();
  if (type == kSgPie || fkey_top_menu() != fkey_level_base()) fkey_draw_bar();
  return after;
}
