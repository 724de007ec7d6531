// FORMAT on the statistical graph screen: which graph, then by Color Link
// and graph type the chooser or row popup, the stores, and the redraw.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/statapp/sgraph_choose/sgraph_choose.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statapp/sgraph_format/standin_sgraph_format_owners.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_format_link.h"
#include "firmware/statgraph/format/sgraph_format_store.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/state/sgraph_graph_state.h"
#include "firmware/statgraph/worklists/stat_worklists.h"

static_assert(kFmtMixed == COLOUR_MIXED && kFmtAuto == COLOUR_AUTO && kFmtClear == COLOUR_CLEAR &&
              kFmtCancelled == COLOUR_CANCELLED);

namespace {
constexpr int kCarryOn = -30, kLeft = -21, kRebuild = 102, kRedrawAgain = 101, kComputed = -30;
constexpr int kFunctionsSlot = 4;

bool cells(const uint8_t* ex) { return ex[kCondExSource] == 1; }

// Rows of a row set with their present values.
struct Rows {
  StyleSettingRow row[5];
  int count;
};
Rows rows_of(FormatRowSet set, const uint8_t* values) {
  const FormatRows r = sgraph_format_rows(set);
  Rows out{};
  out.count = r.count;
  for (int i = 0; i < r.count; ++i) out.row[i] = {r.rows[i].label, r.rows[i].kind, values[i], r.rows[i].mask};
  return out;
}
// The popup: true when something was changed (values then written back).
bool ask(Rows* rows) { return popup_style_rows(rows->row, rows->count) == 1; }

// The graphs drawn again: -30, or 0 after the box of a failed redraw.
int finish(GraphScreen* screen, uint8_t* conds, uint8_t* extended) {
  int e = kRedrawAgain;
  while (e == kRedrawAgain) e = sgraph_redraw_graphs(screen, conds, extended);
  if (e == 0 || e == kRebuild) return kCarryOn;
  sgraph_delete_stat_lists();
  err_report(static_cast<uint32_t>(e));
  return 0;
}

// Written back and redrawn.
int store_and_finish(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int stored) {
  if (stored) return sgraph_format_failed(stored);
  bool failed = false;
  sgraph_format_write_conds(conds, extended, &failed);
  return failed ? 0 : finish(screen, conds, extended);
}

// The editor of the point graphs: its 102 returned, its -21 as -30,
// anything else to Finish.
int point_editor(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int slot) {
  const int r = sgraph_format_xy(extended, nullptr, slot, conds, nullptr);
  if (r == kRebuild) return r;
  if (r == kLeft) return kCarryOn;
  return finish(screen, conds, extended);
}

int format_area(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int slot, bool pie) {
  uint8_t* ex = extended + kCondExSize * slot;
  SgraphColourFields f(ex);
  const uint32_t n = sgraph_format_elements(slot, sgraph_cond_of(conds, slot), ex);
  const SgraphAreaChoice now = pie ? sgraph_pie_current(f, slot, n) : sgraph_hist_current(f, slot);
  const uint8_t values[3] = {now.area, now.paint, now.border};
  Rows rows = rows_of(cells(ex) ? FormatRowSet::kAreaCells : FormatRowSet::kAreaLists, values);
  if (!ask(&rows)) return kLeft;
  const SgraphAreaChoice c{rows.row[0].value, rows.row[1].value, rows.row[2].value};
  return store_and_finish(screen, conds, extended,
                          pie ? sgraph_store_pie(f, slot, n, c) : sgraph_store_hist(f, slot, c));
}

int format_box(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int slot) {
  uint8_t* ex = extended + kCondExSize * slot;
  SgraphColourFields f(ex);
  const SgraphBoxChoice now = sgraph_box_current(f);
  const uint8_t values[5] = {now.box, now.whisker, now.outlier, now.inside, now.paint};
  Rows rows = rows_of(cells(ex) ? FormatRowSet::kBoxCells : FormatRowSet::kBoxLists, values);
  if (!ask(&rows)) return kLeft;
  sgraph_store_box(f, {rows.row[0].value, rows.row[1].value, rows.row[2].value, rows.row[3].value, rows.row[4].value});
  return store_and_finish(screen, conds, extended, 0);
}

// NPPlot and Broken: the chooser with Auto and Clear on the marks' colour.
int format_marks(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int slot, uint16_t type) {
  uint8_t* ex = extended + kCondExSize * slot;
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  SgraphColourFields f(ex);
  const bool broken = type == kSgBroken;
  const uint8_t item = broken ? sgraph_dclist_broken(slot) : sgraph_dclist_npplot(slot);
  const uint32_t n = sgraph_format_elements(slot, cond, ex);
  const uint8_t now = sgraph_dclist_current(item, n, 0, f.graph_colour());
  const uint8_t c = popup_colour_pick_auto(sgraph_auto_chooser_mask(cells(ex)), now);
  if (c == kFmtCancelled) return kCarryOn;
  const int e = broken ? sgraph_store_broken(f, slot, sgraph_lists_of(cond).x, c)
                       : sgraph_store_marks(f, item, kNoFormatItem, n, c);
  return store_and_finish(screen, conds, extended, e);
}

// N-Dist and the regressions: the plain chooser on the line colour.
int format_line(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int slot) {
  uint8_t* ex = extended + kCondExSize * slot;
  SgraphColourFields f(ex);
  const uint8_t c =
      cells(ex) ? popup_colour_pick(f.graph_colour()) : popup_colour_pick_masked(kMaskNoWhite, f.graph_colour());
  if (c == kFmtCancelled) return kCarryOn;
  f.set_graph_colour(c);
  return store_and_finish(screen, conds, extended, 0);
}

int format_unlinked(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int slot) {
  if (sgraph_bar_drawn(conds)) {
    const int r = sgraph_format_bar_all(extended, screen, conds);
    return r == kLeft || r == kRebuild ? r : finish(screen, conds, extended);
  }
  const uint16_t type = sgraph_rec_word(sgraph_cond_of(conds, slot), kCondType);
  switch (type) {
    case kSgScatter:
    case kSgXyLine:
      return point_editor(screen, conds, extended, slot);
    case kSgNpPlot:
    case kSgBroken:
      return format_marks(screen, conds, extended, slot, type);
    case kSgHist:
      return format_area(screen, conds, extended, slot, false);
    case kSgMedBox:
    case kSgMedBoxOutliers:
      return format_box(screen, conds, extended, slot);
    case kSgPie:
      return format_area(screen, conds, extended, slot, true);
    default:
      if (type == kSgNDist || sgraph_type_is_regression(type)) return format_line(screen, conds, extended, slot);
      return kCarryOn;
  }
}

// The linked Pie chart: area to the data's companion, border to the record.
int format_linked_pie(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int slot) {
  uint8_t* ex = extended + kCondExSize * slot;
  SgraphColourFields f(ex);
  const uint8_t values[2] = {sgraph_link_current(sgraph_cond_of(conds, slot), ex),
                             f.pie_clear() ? kFmtClear : f.pie_border()};
  Rows rows = rows_of(cells(ex) ? FormatRowSet::kPieLinkedCells : FormatRowSet::kPieLinkedLists, values);
  if (!ask(&rows)) return kLeft;
  if (const int e = sgraph_link_store_pie(ex, rows.row[0].value)) return sgraph_format_failed(e);
  if (rows.row[1].value == kFmtClear)
    f.set_pie_clear();
  else if (rows.row[1].value != kFmtMixed)
    f.set_pie_border(rows.row[1].value);
  return store_and_finish(screen, conds, extended, 0);
}

int format_linked(GraphScreen* screen, uint8_t* conds, uint8_t* extended, int slot) {
  if (sgraph_bar_drawn(conds)) {
    const int r = sgraph_format_bar_all(extended, screen, conds);
    if (r == kRebuild) return r;
    return r == kLeft ? kCarryOn : finish(screen, conds, extended);
  }
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  uint8_t* ex = extended + kCondExSize * slot;
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  switch (type) {
    case kSgScatter:
    case kSgXyLine:
      return point_editor(screen, conds, extended, slot);
    case kSgPie:
      return format_linked_pie(screen, conds, extended, slot);
    case kSgNpPlot:
    case kSgHist:
    case kSgBroken:
      break;
    default:
      return format_unlinked(screen, conds, extended, slot);
  }
  const uint8_t c = popup_colour_pick_auto(sgraph_auto_chooser_mask(cells(ex)), sgraph_link_current(cond, ex));
  if (c == kFmtCancelled) return kCarryOn;
  const int e = type == kSgNpPlot ? sgraph_link_store_npplot(cond, ex, c) : sgraph_link_store_bars(slot, cond, ex, c);
  if (e == kSgNoData) return e;
  if (e) return sgraph_format_failed(e);
  const int r = sgraph_refresh_auto_window(conds, extended, 0, nullptr);
  return r == kComputed ? finish(screen, conds, extended) : r;
}

// The graph to format: with a Pie or Bar graph drawn the first of slots
// 1-3 drawn (else 0), otherwise the graph choice.
int choose(GraphScreen* screen, const uint8_t* conds, int* slot) {
  if (sgraph_pie_drawn(conds) || sgraph_bar_drawn(conds)) {
    *slot = 0;
    for (int s = 1; s <= 3; ++s)
      if (sgraph_rec_word(sgraph_cond_of(conds, s), kCondDraw) == 1) {
        *slot = s;
        break;
      }
    return 0;
  }
  return sgraph_choose_format_graph(screen, conds, slot);
}
}  // namespace

int sgraph_format_dialog(GraphScreen* screen, uint8_t* conds, uint8_t* extended) {
  int slot = -1;
  if (const int r = choose(screen, conds, &slot)) return r;
  if (slot < 0) return kCarryOn;
  if (slot == kFunctionsSlot) {
    const int r = sgraph_format_graph_function(0);
    return r == kCarryOn ? r : finish(screen, conds, extended);
  }
  const uint8_t* ex = extended + kCondExSize * slot;
  if (cells(ex)) return sgraph_format_sheet_graph();
  if (const int r = sgraph_link_colours_to_work(extended, conds)) return r;
  if (sgraph_pie_drawn(conds)) {
    graph_refresh_screen(screen);
    fkey_draw_bar();
  }
  return (ex[kCondExLink] & 0x0F) != 0 ? format_linked(screen, conds, extended, slot)
                                       : format_unlinked(screen, conds, extended, slot);
}
