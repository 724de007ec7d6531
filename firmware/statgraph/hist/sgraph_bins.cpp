// The classes of a histogram or broken line: left edges and frequencies
// into the slot's work lists, and the empty classes appended up to the
// view window's right end.
#include <vector>

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/data/sgraph_extremes.h"
#include "firmware/statgraph/hist/sgraph_class_data.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/storage/lists/lists.h"

namespace {
struct ClassRow {
  BcdReal edge, frequency;
  uint8_t data_colour, freq_colour;
};

// Collects the classes in memory only, so an error found halfway has written none of them to the
// slot's lists. Values below start fall in no class and are not counted.
int build(const uint8_t* cond, const uint8_t* extended, const BcdReal& start, const BcdReal& width,
          std::vector<ClassRow>* rows) {
  const SgraphLists l = sgraph_lists_of(cond);
  const uint32_t n = var_list_dim(0, l.x);
  if (n == 0) return kSgNoData;
  // Frequencies are paired with data by position, so both lists need the same count.
  if (l.freq && var_list_dim(0, l.freq) != n) return 9;
  BcdReal largest;
  if (int c = sgraph_list_max(l.x, &largest)) return c;
  const bool link = sgraph_link_on(extended);
  // The walk below reads the cell colours from these companions, so they have to be in place
  // before the first class.
  if (link) {
    if (int c = sgraph_ensure_companion(0, l.x)) return c;
    if (l.freq)
      if (int c = sgraph_ensure_companion(0, l.freq)) return c;
  }
  SgraphClassData data;
  if (int c = sgraph_class_data_load(l, &data)) return c;
  reg_arm_break();
  BcdReal left = start;
  for (uint32_t k = 1;; ++k) {
    // Each edge is worked out from start and k, not from the edge before it, so rounding does not
    // add up over many classes.
    const BcdReal right = sgraph_class_edge(start, width, k);
    if (reg::is_error(right)) return right.bytes[1];
    SgraphClassWalk walk;
    if (int c = sgraph_class_walk(data, left, right, link, &walk)) return c;
    if (reg::is_error(walk.sum)) return walk.sum.bytes[1];
    rows->push_back({left, walk.sum, walk.data.colour, walk.freq.colour});
    // The test follows the push, so the last class starts at or past the largest value. With start
    // 0, width 10 and largest 25, the left edges are 0, 10, 20 and 30, the last class being empty;
    // with largest 20 they end at 20, which holds that value.
    if (!reg::above(largest, left)) return 0;
    // This also ends the loop when the width is 0 or negative and the edges never reach the
    // largest value.
    if (k + 1 > kMaxClasses) return kSgInvalidSetting;
    left = right;
  }
}

int store(int slot, bool link, const std::vector<ClassRow>& rows) {
  const uint8_t edges = sgraph_stat(slot, 0), freqs = sgraph_stat(slot, 1);
  const auto n = static_cast<uint32_t>(rows.size());
  // Both lists get the same count, which is at least 1 because build adds a row before it can
  // succeed.
  if (var_list_create(kStatListFileStat, edges, n) || var_list_create(kStatListFileStat, freqs, n)) return kSgNoMemory;
  if (link && (var_list_companion_create(kStatListFileStat, edges, n) ||
               var_list_companion_create(kStatListFileStat, freqs, n)))
    return kSgNoMemory;
  for (uint32_t k = 1; k <= n; ++k) {
    const ClassRow& r = rows[k - 1];
    if (sgraph_store_real(kStatListFileStat, edges, k, r.edge) ||
        sgraph_store_real(kStatListFileStat, freqs, k, r.frequency))
      return kSgNoMemory;
    if (link && (var_list_companion_set(kStatListFileStat, edges, k, r.data_colour) ||
                 var_list_companion_set(kStatListFileStat, freqs, k, r.freq_colour)))
      return kSgNoMemory;
  }
  return 0;
}
}  // namespace

// Old lists go first, then the classes are built and stored. A failure in either stage deletes the
// slot's lists again, so no partly filled pair remains to be plotted.
int sgraph_prepare_bins(int slot, const uint8_t* cond, const uint8_t* extended, const BcdReal& start,
                        const BcdReal& width) {
  sgraph_delete_slot_lists(slot);
  std::vector<ClassRow> rows;
  int c = build(cond, extended, start, width, &rows);
  if (c == 0) c = store(slot, sgraph_link_on(extended), rows);
  if (c) sgraph_delete_slot_lists(slot);
  return c;
}

int sgraph_extend_bins(int slot, const BcdReal& right, const BcdReal& width) {
  const uint8_t edges = sgraph_stat(slot, 0), freqs = sgraph_stat(slot, 1);
  const uint32_t n = var_list_dim(kStatListFileStat, edges);
  // Classes without width would never reach the end.
  if (n == 0 || !reg::holds(width, reg::kRelGt, reg::integer(0))) return 0;
  BcdReal last_left;
  if (int c = sgraph_read_real(kStatListFileStat, edges, n, &last_left)) return c;
  // The limit is the left edge of the class that ends at the window's right side. With right 100,
  // width 10 and a last edge of 70, the limit is 90, so 80 and 90 are appended.
  const BcdReal limit = reg::fx(reg::kFnTrim, reg::sub(right, width));
  const CalcValue zero = reg::value_of(reg::integer(0));
  reg_arm_break();
  BcdReal last = last_left;
  for (uint32_t j = 1, count = n; reg::above(limit, last); ++j) {
    if (reg_poll()) return kSgBreak;
    last = sgraph_class_edge(last_left, width, j);
    if (reg::is_error(last)) return last.bytes[1];
    const CalcValue edge = reg::value_of(last);
    ++count;
    // count is the position just past the present end, so each edge is appended together with its
    // frequency of 0 and the two lists keep equal lengths.
    if (var_list_insert_element(&edge, kStatListFileStat, edges, count) ||
        var_list_insert_element(&zero, kStatListFileStat, freqs, count))
      return kSgNoMemory;
  }
  return 0;
}
