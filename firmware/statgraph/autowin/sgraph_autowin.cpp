// The preparation pass before the statistical graphs are drawn, and the
// view window fitted to their data.
#include "firmware/statgraph/autowin/sgraph_autowin.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/autowin/sgraph_view_range.h"
#include "firmware/statgraph/box/sgraph_box.h"
#include "firmware/statgraph/cond/sgraph_check.h"
#include "firmware/statgraph/curve/sgraph_curve.h"
#include "firmware/statgraph/data/sgraph_bar_window.h"
#include "firmware/statgraph/data/sgraph_extremes.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/statgraph/model/sgraph_model.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"

namespace {
// Slots are numbered from 1 and index the per-slot arrays directly, so those have kLastSlot + 1
// entries and entry 0 stays unused. The same number is the record's position in conds.
constexpr int kFirstSlot = 1, kLastSlot = 3;

// The classes of one histogram or broken line.
struct Classes {
  BcdReal start{}, width{};
};

// State of one run, filled slot by slot in the first pass and read by the later steps: the merged
// window, which slots still need points or classes built, and the Start and Width each class slot
// asked for.
struct Pass {
  SgraphViewRange range;
  bool automatic = false;
  bool points[kLastSlot + 1] = {};
  bool classes[kLastSlot + 1] = {};
  Classes own[kLastSlot + 1];
  bool y_margin = false;
};

uint8_t* cond_at(uint8_t* conds, int slot) { return conds + kCondSize * slot; }
void clear_frequency(uint8_t* cond) { cond[kCondFreq] = cond[kCondFreq + 1] = 0; }

int point_range(const SgraphLists& l, Pass* p) {
  BcdReal x0, x1, y0, y1;
  // Without a Y list the X list stands in, so the helpers still get two lists.
  const uint8_t y = l.y ? l.y : l.x;
  int c = l.freq ? sgraph_paired_min_freq(l.x, y, l.freq, &x0) : sgraph_paired_min(l.x, y, &x0);
  if (!c) c = l.freq ? sgraph_paired_max_freq(l.x, y, l.freq, &x1) : sgraph_paired_max(l.x, y, &x1);
  // With the first two lists swapped, the same helpers give the extremes of Y, X being the partner
  // list.
  if (!c) c = l.freq ? sgraph_paired_min_freq(y, l.x, l.freq, &y0) : sgraph_paired_min(y, l.x, &y0);
  if (!c) c = l.freq ? sgraph_paired_max_freq(y, l.x, l.freq, &y1) : sgraph_paired_max(y, l.x, &y1);
  if (c) return c;
  // The extremes are read even with a manual window, so a list that cannot be read fails in both
  // settings; only the merge depends on the setting.
  if (p->automatic) p->range.merge_x(x0, x1), p->range.merge_y(y0, y1);
  return 0;
}

int list_range(uint8_t list, uint8_t freq, BcdReal* low, BcdReal* high) {
  if (int c = freq ? sgraph_list_min_freq(list, freq, low) : sgraph_list_min(list, low)) return c;
  return freq ? sgraph_list_max_freq(list, freq, high) : sgraph_list_max(list, high);
}

int npplot_range(int slot, uint8_t* cond, Pass* p) {
  // Cleared in the caller's own record, and before the preparation is handed that record, so the
  // change outlasts this call.
  clear_frequency(cond);
  if (int c = sgraph_prepare_npplot(slot, cond)) return c;
  BcdReal x0, x1, y0, y1;
  for (auto [mode, out] : {std::pair{0, &x0}, {1, &x1}, {10, &y0}, {11, &y1}})
    if (int c = sgraph_slot_list_extreme(slot, out, mode)) return c;
  if (p->automatic) p->range.merge_x(x0, x1), p->range.merge_y(y0, y1);
  return 0;
}

int box_range(int slot, uint16_t type, const uint8_t* cond, Pass* p) {
  if (int c = type == kSgMedBox ? sgraph_prepare_box(slot, cond) : sgraph_prepare_box_outliers(slot, cond)) return c;
  BcdReal low, high;
  if (int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), 1, &low)) return c;
  // The span runs from element 1 of the slot's first work list to element 5, or to element 7 in
  // the outlier form. Only X is merged, which is why run has to supply a Y range for boxes alone.
  if (int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), type == kSgMedBox ? 5 : 7, &high)) return c;
  if (p->automatic) p->range.merge_x(low, high);
  return 0;
}

int ndist_range(int slot, const uint8_t* cond, Pass* p) {
  BcdReal low, high, c[kModelCoefficients] = {};
  if (int e = sgraph_prepare_ndist(slot, cond, &low, &high)) return e;
  if (int e = sgraph_read_slot_pair(slot, c[0].bytes, c[1].bytes)) return e;
  // Preset to an error, so a peak that the evaluation leaves unwritten is caught below and not
  // merged into the window. The curve is evaluated at the first value of the slot's pair.
  BcdReal peak = reg::error(3);
  sgraph_regression_value(kSgNDist, &c[0], c, &peak);
  if (reg::is_error(peak)) return peak.bytes[1];
  if (p->automatic) p->range.merge_x(low, high), p->range.merge_y(reg::integer(0), peak);
  return 0;
}

int regression_range(int slot, uint16_t type, uint8_t* cond, Pass* p) {
  if (type == kSgSin || type == kSgLogistic) clear_frequency(cond);
  if (int c = sgraph_prepare_regression(slot, cond)) return c;
  const SgraphLists l = sgraph_lists_of(cond);
  BcdReal x0, x1, y0, y1;
  if (int c = list_range(l.x, l.freq, &x0, &x1)) return c;
  if (int c = list_range(l.y, l.freq, &y0, &y1)) return c;
  if (p->automatic) p->range.merge_x(x0, x1), p->range.merge_y(y0, y1);
  return 0;
}

// Start and Width of one histogram: "G_CND"'s, else the view window's Xmin
// and 1 (manual) or the data's defaults (automatic).
int class_setting(const uint8_t* cond, const uint8_t* view_window, const Pass& p, Classes* out) {
  const bool read = var_gcnd_read_field(out->start.bytes, out->width.bytes) == 0;
  // A Width of 0 cannot step from one class to the next, so a stored 0 counts as no setting and
  // the fallbacks below apply.
  if (read && !reg::is_zero(out->width)) return 0;
  if (p.automatic) return sgraph_hist_default_range(&out->start, &out->width, cond);
  std::memcpy(out->start.bytes, view_window, 12);
  out->width = reg::integer(1);
  return 0;
}

// One drawn slot of the first pass; 0, or the code that ends the call
// (*done for a Pie graph, whose preparation ends it either way).
int first_pass_slot(int slot, uint8_t* cond, const uint8_t* ex, const uint8_t* view_window, Pass* p, bool* done) {
  if (int c = sgraph_check_graph_data(slot, cond, ex)) return c;
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  const SgraphLists l = sgraph_lists_of(cond);
  // One drawn slot of another type is enough to ask for the Y margin for the whole window, even
  // when boxes share it.
  if (type != kSgMedBox && type != kSgMedBoxOutliers) p->y_margin = true;
  switch (type) {
    case kSgScatter:
    case kSgXyLine:
      p->points[slot] = true;
      return point_range(l, p);
    case kSgNpPlot:
      return npplot_range(slot, cond, p);
    case kSgHist:
    case kSgBroken:
      p->classes[slot] = true;
      return class_setting(cond, view_window, *p, &p->own[slot]);
    case kSgMedBox:
    case kSgMedBoxOutliers:
      return box_range(slot, type, cond, p);
    case kSgNDist:
      return ndist_range(slot, cond, p);
    // done makes run return even on code 0, so slots after a pie are not looked at, and points or
    // classes noted for earlier slots are not built.
    case kSgPie: {
      *done = true;
      const auto list = static_cast<uint8_t>(sgraph_rec_word(ex, kCondExPieList));
      if (int c = sgraph_ensure_companion(0, list)) return c;
      return sgraph_pie_prepare(slot, cond, ex);
    }
    case kSgBar: {
      BcdReal x0, x1, y0, y1;
      if (int c = sgraph_bar_auto_window(ex, &x0, &x1, &y0, &y1)) return c;
      if (p->automatic) p->range.merge_x(x0, x1), p->range.merge_y(y0, y1);
      return 0;
    }
    default:
      return sgraph_type_is_regression(type) ? regression_range(slot, type, cond, p) : 0;
  }
}

// The range of one histogram's classes: X from Start to the last class's
// end, Y from its smallest to its largest frequency, and 0.
int class_range(int slot, const Classes& common, Pass* p) {
  const uint32_t n = var_list_dim(kStatListFileStat, sgraph_stat(slot, 0));
  // low and high both begin at 0, which keeps 0 in the Y range. For X, last class 20 and Width 10
  // give an end of 30, so with Start 0 the range is 0 to 30.
  BcdReal last, low = reg::integer(0), high = reg::integer(0);
  if (int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), n, &last)) return c;
  for (uint32_t k = 1; k <= n; ++k) {
    BcdReal f;
    if (int c = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 1), k, &f)) return c;
    if (reg::holds(f, reg::kRelLt, low)) low = f;
    if (reg::holds(f, reg::kRelGt, high)) high = f;
  }
  p->range.merge_x(common.start, reg::fx(reg::kFnTrim, reg::add(last, common.width)));
  p->range.merge_y(low, high);
  return 0;
}

// Step 4: the common classes confirmed (or read) and built.
int class_pass(int quiet, uint8_t* conds, int* status, int stored, const uint8_t* extended, Pass* p) {
  bool any = false;
  Classes common;
  for (int s = kFirstSlot; s <= kLastSlot; ++s) {
    if (!p->classes[s]) continue;
    // The graphs share one setting: the smallest Start and, separately, the smallest Width. Starts
    // 5 and 2 with Widths 4 and 10 give 2 and 4, a pair that neither slot asked for.
    if (!any || reg::holds(p->own[s].start, reg::kRelLt, common.start)) common.start = p->own[s].start;
    if (!any || reg::holds(p->own[s].width, reg::kRelLt, common.width)) common.width = p->own[s].width;
    any = true;
  }
  if (!any) return 0;
  if (stored) {
    if (int c = var_gcnd_read_field(common.start.bytes, common.width.bytes)) return c;
  } else {
    if (int c = var_gcnd_validate(common.start.bytes, common.width.bytes, 0)) return c;
    if (!quiet) {
      if (sgraph_hist_setting_popup(&common.start, &common.width) != 0) {
        *status = kHistSettingLeft;
        // Leaving the popup is no failure: the code is 0, and *status is what tells run to skip
        // the window fit and the caller that no bins were built.
        return 0;
      }
      // The popup edits both values in place, so the check made before it no longer covers them.
      if (int c = var_gcnd_validate(common.start.bytes, common.width.bytes, 0)) return c;
    }
  }
  for (int s = kFirstSlot; s <= kLastSlot; ++s) {
    if (!p->classes[s]) continue;
    const uint8_t* cond = cond_at(conds, s);
    if (int c = sgraph_prepare_bins(s, cond, sgraph_condex_of(extended, s), common.start, common.width)) return c;
    if (p->automatic)
      if (int c = class_range(s, common, p)) return c;
  }
  if (!p->automatic) return 0;
  // This needs a loop of its own: range.xmax is final only after the last class slot has been
  // merged. Extending inside the loop above would use an xmax that a later histogram could still
  // raise.
  for (int s = kFirstSlot; s <= kLastSlot; ++s)
    if (p->classes[s])
      if (int c = sgraph_extend_bins(s, p->range.xmax, common.width)) return c;
  return 0;
}

int run(int quiet, uint8_t* conds, int* status, int stored, const uint8_t* extended, uint8_t* view_window) {
  Pass p;
  p.automatic = g_setup_record[SETUP_STAT_WIND] == 0;
  reg_arm_break();
  sbar_busy_show_once();
  for (int s = kFirstSlot; s <= kLastSlot; ++s) {
    uint8_t* cond = cond_at(conds, s);
    if (sgraph_rec_word(cond, kCondDraw) != 1) continue;
    if (!extended) return kSgCondition;
    bool done = false;
    const int c = first_pass_slot(s, cond, sgraph_condex_of(extended, s), view_window, &p, &done);
    if (c || done) return c;
  }
  // Points wait until the first pass is through, so an error or a pie in a later slot ends the run
  // before this work is done.
  for (int s = kFirstSlot; s <= kLastSlot; ++s)
    if (p.points[s])
      if (int c = sgraph_prepare_points(s, cond_at(conds, s), sgraph_condex_of(extended, s))) return c;
  if (int c = class_pass(quiet, conds, status, stored, extended, &p)) return c;
  if (*status == kHistSettingLeft || !p.automatic || !p.range.started) return 0;
  // The view window is a row of 12-byte reals: Ymin is the fifth, at byte 48, and Ymax the sixth,
  // at byte 60.
  if (!p.range.y_started) {
    // A window of boxes alone keeps the caller's Y range.
    std::memcpy(p.range.ymin.bytes, view_window + 12 * 4, 12);
    std::memcpy(p.range.ymax.bytes, view_window + 12 * 5, 12);
  }
  return sgraph_store_view_window(p.range, p.y_margin, view_window);
}
}  // namespace

// Gives the many early returns of run one place for cleanup. On an error the work lists are
// deleted before the message is shown; with quiet set they are left as they are and the caller
// only gets the code. A popup that was left comes back as code 0, so it takes neither step and
// shows only in *status.
int sgraph_auto_view_window(int quiet, uint8_t* conds, int* status, int stored, const uint8_t* extended,
                            uint8_t* view_window) {
  *status = 0;
  const int c = run(quiet, conds, status, stored, extended, view_window);
  if (c && !quiet) {
    sgraph_delete_stat_lists();
    sgraph_report_error(c);
  }
  return c;
}
