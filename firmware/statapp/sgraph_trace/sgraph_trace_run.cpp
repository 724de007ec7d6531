// The trace's start and its moves from graph to graph.
#include <utility>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/glue/stat_functions.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/trace/sgraph_trace_points.h"
#include "registry/error_codes.h"

namespace {
constexpr int kPrevious = -24, kNext = -25, kReported = 0;
constexpr int kTraceMenu = 7;  // the first SHIFT record the graph screen installed
constexpr int32_t kMiddleColumn = 192;
constexpr int kSlots = 4;  // slots 0-3; the graph functions (slot 4) by the graph engine
constexpr int kFunctionsSlot = 4;

int next_drawn(const uint8_t* conds, int slot, int step) {
  for (int n = 0; n < kSlots; ++n) {
    slot = (slot + step + kSlots) % kSlots;
    if (sgraph_slot_drawn(conds, slot)) return slot;
  }
  return slot;
}

// The first series of a Bar graph that has a list.
int first_series(const uint8_t* extended, int slot) {
  const uint8_t* ex = sgraph_condex_of(extended, slot);
  for (int k = 1; k <= 3; ++k)
    if (ex && sgraph_rec_word(ex, kCondExBarData1 + 2 * (k - 1)) != 0) return k;
  return 1;
}

// x clamped into Xmin..Xmax of "VWIN".
void clamp_to_window(BcdReal* x) {
  BcdReal xmin{}, xmax{};
  if (vwin_read_value("VWIN", xmin.bytes, 0, 1) || vwin_read_value("VWIN", xmax.bytes, 1, 1)) return;
  if (reg::holds(xmax, reg::kRelLt, xmin)) std::swap(xmin, xmax);
  if (reg::holds(*x, reg::kRelLt, xmin)) *x = xmin;
  if (reg::holds(*x, reg::kRelGt, xmax)) *x = xmax;
}

// The first element of the current graph: 0, or 77 when it cannot be
// read or reads as an error value.
int first_element(GraphScreen* screen, const uint8_t* conds, const uint8_t* extended, SgraphTraceState* st) {
  const uint16_t type = sgraph_slot_type(conds, st->slot);
  st->index = 1;
  st->series = first_series(extended, st->slot);
  st->pie_row = st->pie_first = 1;
  if (sgraph_trace_is_curve(type)) {
    const uint16_t layout = sgraph_trace_pplot_layout();
    st->column = layout == 1 || layout == 2 ? kMiddleColumn / 2 : kMiddleColumn;
    sgraph_svc_col_to_x(screen, st->column, &st->x);
    return 0;
  }
  // Scatter and xyLine walk their drawn points (those of non-zero
  // frequency): element 1 is the first drawn point.
  if (sgraph_trace_count(st->slot, sgraph_cond_of(conds, st->slot), extended, st->series) == 0) return ERR_NO_DATA;
  BcdReal check{};
  if (type == kSgPie) {
    if (sgraph_read_real(kStatListFileStat, 10, 1, &check) || reg::is_error(check)) return ERR_NO_DATA;
    return 0;
  }
  SgraphTracePoint p{};
  if (sgraph_trace_point(st->slot, sgraph_cond_of(conds, st->slot), extended, st->series, screen, 1, &p))
    return ERR_NO_DATA;
  if (reg::is_error(p.x) || reg::is_error(p.y)) return ERR_NO_DATA;
  st->x = p.x;
  return 0;
}

// On a move to another graph: the element nearest to the previous x, or
// for a curve the column of that x.
void carry_over(GraphScreen* screen, const uint8_t* conds, const uint8_t* extended, SgraphTraceState* st,
                uint32_t count) {
  const uint16_t type = sgraph_slot_type(conds, st->slot);
  st->series = first_series(extended, st->slot);
  st->pie_row = st->pie_first = 1;
  if (sgraph_trace_is_curve(type)) {
    clamp_to_window(&st->x);
    int32_t column = kMiddleColumn;
    if (sgraph_x_to_col_clamped(screen, &st->x, &column) == 0) st->column = column;
    return;
  }
  uint32_t best = 1;
  if (sgraph_trace_nearest_point(st->slot, sgraph_cond_of(conds, st->slot), extended, st->series, st->x, &best) == 0)
    st->index = best;
  if (st->index > count) st->index = count;
  if (st->index < 1) st->index = 1;
}
// The move of `answer` (-24 back, -25 on) from the current slot: the next
// drawn slot, or the graph functions when the move passes the end of slots
// 0-3 and they are drawn. kTraceGoOn to trace the slot reached, or the
// function trace's answer that ends the trace.
int move(GraphScreen* screen, const uint8_t* conds, SgraphTraceState* st, int answer) {
  const int step = answer == kPrevious ? -1 : 1;
  int next = next_drawn(conds, st->slot, step);
  const bool passed_end = step > 0 ? next <= st->slot : next >= st->slot;
  if (passed_end && sgraph_slot_drawn(conds, kFunctionsSlot)) {
    clamp_to_window(&st->x);
    const int r = graph_stat_point_pick(step > 0 ? KEY_DOWN : KEY_UP, screen, &st->x);
    if (r != kPrevious && r != kNext) return r;
    // Back to the last drawn slot, on to the first.
    next = next_drawn(conds, r == kPrevious ? 0 : kSlots - 1, r == kPrevious ? -1 : 1);
  }
  st->slot = next;
  return kTraceGoOn;
}

// Graphs of spreadsheet data need the sheet's graph records for their
// Color Link changes: 0, or the code of reading them (after box 4).
int check_sheet_records(const uint8_t* conds, const uint8_t* extended) {
  bool sheet = false;
  for (int s = 0; s < kSlots; ++s) {
    const uint8_t* ex = sgraph_condex_of(extended, s);
    sheet = sheet || (sgraph_slot_drawn(conds, s) && ex && ex[kCondExSource] == 1);
  }
  if (!sheet) return 0;
  static uint8_t records[kSheetGraphCondRecord * kSheetGraphSlots];
  const int e = sheet_read_graph_cond(records, nullptr);
  if (e) err_report(ERR_MEMORY);
  return e;
}
}  // namespace

int sgraph_trace(GraphScreen* screen, uint8_t* conds, uint8_t* extended) {
  const int32_t base = fkey_level_base();
  fkey_replace_level(kTraceMenu);
  SgraphTraceState st{};
  st.slot = -1;
  for (int s = 0; s < kSlots && st.slot < 0; ++s)
    if (sgraph_slot_drawn(conds, s)) st.slot = s;
  int answer = kReported;
  if (const int e = check_sheet_records(conds, extended)) {
    answer = e;
  } else if (st.slot < 0 || first_element(screen, conds, extended, &st) != 0) {
    err_report(ERR_NO_DATA);
  } else {
    bool first = true;
    for (;;) {
      const uint8_t* cond = sgraph_cond_of(conds, st.slot);
      const uint32_t count = sgraph_trace_count(st.slot, cond, extended, st.series);
      if (!first) carry_over(screen, conds, extended, &st, count);
      first = false;
      answer = sgraph_trace_loop(screen, conds, extended, &st, count);
      if (answer != kPrevious && answer != kNext) break;
      sgraph_trace_clear_band();
      answer = move(screen, conds, &st, answer);
      if (answer != kTraceGoOn) break;
    }
  }
  fkey_replace_level(base);
  return answer;
}
