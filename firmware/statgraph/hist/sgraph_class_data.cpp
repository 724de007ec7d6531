/*
 * Loads a data list with an ascending order over it, then reports for one class at a time how many
 * values it holds, their summed frequencies and their common cell colours. Only the index vector
 * is sorted, so an index still leads to the matching frequency and colour cells. A load must
 * succeed before any walk, because the search range ends at the order's size minus one, which
 * would wrap if it were empty.
 */
#include "firmware/statgraph/hist/sgraph_class_data.h"

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/lists/lists.h"

int sgraph_class_data_load(const SgraphLists& lists, SgraphClassData* data) {
  data->lists = lists;
  const uint32_t n = lists.x ? var_list_dim(0, lists.x) : 0;
  if (n == 0) return kSgNoData;
  data->values.resize(n);
  for (uint32_t i = 0; i < n; ++i)
    if (int c = sgraph_read_real(0, lists.x, i + 1, &data->values[i])) return c;
  return sgraph_sort_ascending(data->values, &data->order);
}

int sgraph_class_walk(const SgraphClassData& data, const BcdReal& left, const BcdReal& right, bool colours,
                      SgraphClassWalk* walk) {
  *walk = SgraphClassWalk{};
  const uint8_t freq = data.lists.freq;
  for (uint32_t p = sgraph_lower_bound(data.values, data.order, 0, static_cast<uint32_t>(data.order.size()) - 1, left);
       p < data.order.size(); ++p) {
    const uint32_t i = data.order[p];
    // The order is ascending, so the first value at or above right ends the class. For values 5,
    // 12, 10, 20 and the class 10 to 20, the walk takes 10 and 12 and stops at 20.
    if (!reg::above(right, data.values[i])) break;
    if (reg_poll()) return kSgBreak;
    ++walk->values;
    // Without a frequency list each value counts once.
    BcdReal f = reg::integer(1);
    if (freq)
      if (int c = sgraph_read_real(0, freq, i + 1, &f)) return c;
    walk->sum = reg::fx(reg::kFnTrim, reg::add(walk->sum, f));
    if (!colours) continue;
    uint8_t cell = 0, fcell = 0;
    if (var_list_companion_get(0, data.lists.x, i + 1, &cell)) {
      walk->data.fail();
    } else {
      walk->data.take(cell);
    }
    if (!freq) continue;
    if (var_list_companion_get(0, freq, i + 1, &fcell)) {
      walk->freq.fail();
      // A frequency cell that cannot be read counts as a disagreement.
      walk->cells_agree = false;
    } else {
      walk->freq.take(fcell);
      if (fcell != cell) walk->cells_agree = false;
    }
  }
  return 0;
}

BcdReal sgraph_class_edge(const BcdReal& start, const BcdReal& width, uint32_t k) {
  if (k == 0) return start;
  return reg::fx(reg::kFnTrim, reg::add(start, reg::mul(reg::integer(static_cast<int32_t>(k)), width)));
}
