// The ascending order of a list's values and the search in it.
#include <algorithm>
#include <numeric>

#include "firmware/number/stored/num_stored.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/shared/sgraph_shared.h"

namespace {
constexpr uint16_t kRelLess = 8;
constexpr uint32_t kScanBelow = 5;  // halving stops at five positions or fewer
// Error values count as smaller, so they gather at the front. Plain
// decimal order: a class edge sits between data that differ in their last
// digits only (time stamps), which the relation's tolerance would join.
bool smaller(const BcdReal& a, const BcdReal& b) {
  if (num_is_error_value(&a) || num_is_error_value(&b)) return true;
  return num_compare_exact(&a, &b, kRelLess) == 1;
}
// The same order as a strict weak order for the sort.
bool sort_less(const BcdReal& a, const BcdReal& b) {
  const bool ea = num_is_error_value(&a), eb = num_is_error_value(&b);
  if (ea || eb) return ea && !eb;
  return num_compare_exact(&a, &b, kRelLess) == 1;
}
}  // namespace

int sgraph_sort_ascending(const std::vector<BcdReal>& values, std::vector<uint32_t>* index) {
  index->resize(values.size());
  std::iota(index->begin(), index->end(), 0u);
  if (reg_poll()) return 1;
  std::stable_sort(index->begin(), index->end(),
                   [&](uint32_t a, uint32_t b) { return sort_less(values[a], values[b]); });
  return 0;
}

uint32_t sgraph_lower_bound_scan(const std::vector<BcdReal>& values, const std::vector<uint32_t>& index, uint32_t first,
                                 uint32_t last, const BcdReal& value) {
  uint32_t p = first;
  while (p <= last && p < index.size() && smaller(values[index[p]], value)) ++p;
  return p;
}

uint32_t sgraph_lower_bound(const std::vector<BcdReal>& values, const std::vector<uint32_t>& index, uint32_t first,
                            uint32_t last, const BcdReal& value) {
  if (index.empty() || first > last) return first;
  last = std::min<uint32_t>(last, static_cast<uint32_t>(index.size() - 1));
  while (last - first + 1 > kScanBelow) {
    const uint32_t middle = first + (last - first) / 2;
    if (smaller(values[index[middle]], value))
      first = middle + 1;
    else
      last = middle;
  }
  return sgraph_lower_bound_scan(values, index, first, last, value);
}
