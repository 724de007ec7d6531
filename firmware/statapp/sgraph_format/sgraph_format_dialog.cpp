// FORMAT on the statistical graph screen: which graph, then by Color Link
// and graph type the chooser or row popup, the stores, and the redraw.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/statapp/sgraph_choose/sgraph_choose.h"
#include "firmware/statapp/sgraph_format/sgraph_format.h"
#include "firmware/statapp/sgraph_format/sgraph_format_cells.h"
#include "firmware/statapp/sgraph_format/sgraph_format_function.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/format/sgraph_format_link.h"
#include "firmware/statgraph/format/sgraph_format_store.h"
#include "firmware/statgraph/format/sgraph_format_tables.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/state/sgraph_graph_state.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "registry/error_codes.h"

static_assert(kFmtMixed == COLOUR_MIXED && kFmtAuto == COLOUR_AUTO && kFmtClear == COLOUR_CLEAR &&
              kFmtCancelled == COLOUR_CANCELLED);

namespace {
constexpr int kCarryOn = -30, kLeft = -21, kRebuild = 102, kRedrawAgain = 101, kComputed = -30;
constexpr int kFunctionsSlot = 4;
// Selectors of sgraph_sheet_paint_auto.
constexpr int kAutoFive = 1, kAutoSix = 2;

// The graph being formatted.
struct Target {
  GraphScreen* screen;
  uint8_t* conds;
  uint8_t* extended;
  int slot;
  uint8_t* ex() const { return extended + kCondExSize * slot; }
  const uint8_t* cond() const { return sgraph_cond_of(conds, slot); }
  uint16_t type() const { return sgraph_rec_word(cond(), kCondType); }
  bool cells() const { return ex()[kCondExSource] == 1; }
  SgraphColourFields fields() const { return SgraphColourFields(ex()); }
};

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

// The sheet saved (a spreadsheet graph) and the graphs drawn again: -30,
// or the code after a box.
int finish(const Target& t) {
  if (const int e = sgraph_format_save_sheet(t.ex())) return e;
  int e = kRedrawAgain;
  while (e == kRedrawAgain) e = sgraph_redraw_graphs(t.screen, t.conds, t.extended);
  if (e == 0 || e == kRebuild) return kCarryOn;
  sgraph_delete_stat_lists();
  err_report(static_cast<uint32_t>(e));
  return 0;
}

// Written back and redrawn.
int store_and_finish(const Target& t, int stored) {
  if (stored) return sgraph_format_failed(stored);
  return sgraph_format_write_conds(t.conds, t.extended, t.slot) ? finish(t) : 0;
}

// The editor of the point graphs: its 102 returned, its -21 as -30,
// anything else to Finish.
int point_editor(const Target& t) {
  const int r = sgraph_format_xy(t.extended, nullptr, t.slot, t.conds, nullptr);
  if (r == kRebuild) return r;
  if (r == kLeft) return kCarryOn;
  return finish(t);
}

int format_area(const Target& t, bool pie) {
  SgraphColourFields f = t.fields();
  const uint32_t n = sgraph_format_elements(t.slot, t.cond(), t.ex());
  const SgraphAreaChoice now = pie ? sgraph_pie_current(f, t.slot, n) : sgraph_hist_current(f, t.slot);
  const uint8_t values[3] = {now.area, now.paint, now.border};
  Rows rows = rows_of(t.cells() ? FormatRowSet::kAreaCells : FormatRowSet::kAreaLists, values);
  if (!ask(&rows)) return kLeft;
  const SgraphAreaChoice c{rows.row[0].value, rows.row[1].value, rows.row[2].value};
  return store_and_finish(t, pie ? sgraph_store_pie(f, t.slot, n, c) : sgraph_store_hist(f, t.slot, c));
}

int format_box(const Target& t) {
  const SgraphBoxChoice now = sgraph_box_current(t.fields());
  const uint8_t values[5] = {now.box, now.whisker, now.outlier, now.inside, now.paint};
  Rows rows = rows_of(t.cells() ? FormatRowSet::kBoxCells : FormatRowSet::kBoxLists, values);
  if (!ask(&rows)) return kLeft;
  sgraph_store_box(t.fields(),
                   {rows.row[0].value, rows.row[1].value, rows.row[2].value, rows.row[3].value, rows.row[4].value});
  return store_and_finish(t, ERR_NONE);
}

// NPPlot and Broken: the chooser with Auto and Clear on the marks' colour.
int format_marks(const Target& t) {
  SgraphColourFields f = t.fields();
  const bool broken = t.type() == kSgBroken;
  const uint8_t item = broken ? sgraph_dclist_broken(t.slot) : sgraph_dclist_npplot(t.slot);
  const uint32_t n = sgraph_format_elements(t.slot, t.cond(), t.ex());
  const uint8_t now = sgraph_dclist_current(item, n, 0, f.graph_colour());
  const uint8_t c = popup_colour_pick_auto(sgraph_auto_chooser_mask(t.cells()), now);
  if (c == kFmtCancelled) return kCarryOn;
  const int e = broken ? sgraph_store_broken(f, t.slot, sgraph_lists_of(t.cond()).x, c)
                       : sgraph_store_marks(f, item, kNoFormatItem, n, c);
  return store_and_finish(t, e);
}

// N-Dist and the regressions: the plain chooser on the line colour.
int format_line(const Target& t) {
  SgraphColourFields f = t.fields();
  const uint8_t c =
      t.cells() ? popup_colour_pick(f.graph_colour()) : popup_colour_pick_masked(kMaskNoWhite, f.graph_colour());
  if (c == kFmtCancelled) return kCarryOn;
  f.set_graph_colour(c);
  return store_and_finish(t, ERR_NONE);
}

int format_unlinked(const Target& t) {
  if (sgraph_bar_drawn(t.conds)) {
    const int r = sgraph_format_bar_all(t.extended, t.screen, t.conds);
    return r == kLeft || r == kRebuild ? r : finish(t);
  }
  switch (t.type()) {
    case kSgScatter:
    case kSgXyLine:
      return point_editor(t);
    case kSgNpPlot:
    case kSgBroken:
      return format_marks(t);
    case kSgHist:
      return format_area(t, false);
    case kSgMedBox:
    case kSgMedBoxOutliers:
      return format_box(t);
    case kSgPie:
      return format_area(t, true);
    default:
      if (t.type() == kSgNDist || sgraph_type_is_regression(t.type())) return format_line(t);
      return kCarryOn;
  }
}

// The linked Pie chart: area to the data's companion, border to the record.
int format_linked_pie(const Target& t) {
  SgraphColourFields f = t.fields();
  const uint8_t values[2] = {sgraph_link_current(t.cond(), t.ex()), f.pie_clear() ? kFmtClear : f.pie_border()};
  Rows rows = rows_of(t.cells() ? FormatRowSet::kPieLinkedCells : FormatRowSet::kPieLinkedLists, values);
  if (!ask(&rows)) return kLeft;
  const uint8_t area = rows.row[0].value;
  // A spreadsheet Pie in mode 2 keeps its colours in the column after its data.
  const SgraphCellRange range{kSheetRangeX, sgraph_link_pie_list(t.ex()),
                              sgraph_link_mode(t.ex()) == kLinkOnlyX ? 1 : 0, kAutoSix};
  const bool paint = t.cells() && area != kFmtMixed;
  if (paint && sgraph_format_cells_confirm(t.slot, t.conds, t.extended, &range, 1) != 1) return finish(t);
  if (const int e = sgraph_link_store_pie(t.ex(), area)) return sgraph_format_failed(e);
  if (paint)
    if (const int e = sgraph_format_cells_paint(t.slot, t.conds, t.extended, &range, 1, area)) return e;
  if (rows.row[1].value == kFmtClear)
    f.set_pie_clear();
  else if (rows.row[1].value != kFmtMixed)
    f.set_pie_border(rows.row[1].value);
  return store_and_finish(t, ERR_NONE);
}

// The cells an NPPlot, histogram or Broken graph colours: its X range
// (NPPlot in link modes 1 and 2; Auto in the five-colour sequence), and
// for the bars, in mode 1, the Frequency range; the bars' colours follow
// the classes, so their cells take the companions' entries.
int cell_ranges(const Target& t, SgraphCellRange* out) {
  const SgraphLists l = sgraph_lists_of(t.cond());
  const uint8_t mode = sgraph_link_mode(t.ex());
  if (t.type() == kSgNpPlot) {
    if (mode == kLinkOnlyY) return 0;
    out[0] = {kSheetRangeX, l.x, 0, kAutoFive};
    return 1;
  }
  int n = 0;
  out[n++] = {kSheetRangeX, l.x, 0, 0};
  if (mode == kLinkBoth && l.freq) out[n++] = {kSheetRangeFreq, l.freq, 0, 0};
  return n;
}

int format_linked(const Target& t) {
  if (sgraph_bar_drawn(t.conds)) {
    const int r = sgraph_format_bar_all(t.extended, t.screen, t.conds);
    if (r == kRebuild) return r;
    return r == kLeft ? kCarryOn : finish(t);
  }
  switch (t.type()) {
    case kSgScatter:
    case kSgXyLine:
      return point_editor(t);
    case kSgPie:
      return format_linked_pie(t);
    case kSgNpPlot:
    case kSgHist:
    case kSgBroken:
      break;
    default:
      return format_unlinked(t);
  }
  const uint8_t c = popup_colour_pick_auto(sgraph_auto_chooser_mask(t.cells()), sgraph_link_current(t.cond(), t.ex()));
  if (c == kFmtCancelled) return kCarryOn;
  SgraphCellRange ranges[2];
  const int n = t.cells() ? cell_ranges(t, ranges) : 0;
  if (n && sgraph_format_cells_confirm(t.slot, t.conds, t.extended, ranges, n) != 1) return finish(t);
  const int e = t.type() == kSgNpPlot ? sgraph_link_store_npplot(t.cond(), t.ex(), c)
                                      : sgraph_link_store_bars(t.slot, t.cond(), t.ex(), c);
  if (e == kSgNoData) return e;
  if (e) return sgraph_format_failed(e);
  if (n)
    if (const int p = sgraph_format_cells_paint(t.slot, t.conds, t.extended, ranges, n, c)) return p;
  const int r = sgraph_refresh_auto_window(t.conds, t.extended, 0, nullptr);
  return r == kComputed ? finish(t) : r;
}

// The graph to format: with a Pie or Bar graph drawn the first of slots
// 1-3 drawn (else 0), otherwise the graph choice, which answers the number
// of a graph function chosen on slot 4.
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
  Target t{screen, conds, extended, -1};
  const int chosen = choose(screen, conds, &t.slot);
  if (t.slot == kFunctionsSlot && chosen > 0) {
    const int r = sgraph_format_graph_function(chosen);
    return r == kCarryOn ? r : finish({screen, conds, extended, 0});
  }
  if (chosen) return chosen;
  if (t.slot < 0 || t.slot == kFunctionsSlot) return kCarryOn;
  const bool linked = t.fields().link() != 0;
  if (t.cells() && !sgraph_format_sheet_readable()) return 0;
  if (const int r = sgraph_link_colours_to_work(extended, conds)) return r;
  if (sgraph_pie_drawn(conds)) {
    graph_refresh_screen(screen);
    fkey_draw_bar();
  }
  return linked ? format_linked(t) : format_unlinked(t);
}
