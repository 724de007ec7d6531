// STAND-IN: see standin_sgraph_sort.h.
#include "firmware/statgraph/hist/standin_sgraph_sort.h"

#include <algorithm>
#include <numeric>

#include "firmware/number/stored/num_stored.h"
#include "firmware/statcalc/regress/reg_poll.h"

namespace {
constexpr uint16_t kRelLess = 8;
// Only a result of 1 counts as less; every other outcome of the comparison is treated as not less.
bool less(const BcdReal& a, const BcdReal& b) { return num_compare(&a, &b, kRelLess) == 1; }
}  // namespace

// Only the index is ordered, values stay in place: 5, 1, 3 gives 1, 2, 0. Break is polled once,
// before the sort, which then runs to its end.
int sgraph_sort_ascending(const std::vector<BcdReal>& values, std::vector<uint32_t>* index) {
  index->resize(values.size());
  std::iota(index->begin(), index->end(), 0u);
  if (reg_poll()) return 1;
  std::stable_sort(index->begin(), index->end(), [&](uint32_t a, uint32_t b) { return less(values[a], values[b]); });
  return 0;
}

// Needs the index that sgraph_sort_ascending made for these same values, since it searches by
// halving. For 5, 1, 3 the bound 3 gives position 1, and the bound 6 gives 3, one past the end.
uint32_t sgraph_lower_bound(const std::vector<BcdReal>& values, const std::vector<uint32_t>& index,
                            const BcdReal& bound) {
  const auto it = std::partition_point(index.begin(), index.end(), [&](uint32_t i) { return less(values[i], bound); });
  return static_cast<uint32_t>(it - index.begin());
}
