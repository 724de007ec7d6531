#include <algorithm>
#include <vector>

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/tests/anova2/anova_two_way.h"
#include "firmware/statcalc/tests/test_cells.h"
#include "firmware/statcalc/tests/test_fine.h"
#include "firmware/statcalc/tests/test_real.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

constexpr uint32_t kMaxElements = 999;
constexpr uint16_t kRelEqual = 5;
constexpr int32_t kLevelsA = 101, kLevelsB = 102, kLevelA = 103, kLevelB = 104, kValues = 105;

// Deletes the lists it names unless released.
struct ListsGuard {
  std::vector<int32_t> lists;
  ~ListsGuard() {
    for (int32_t n : lists) stat_delete_list(n);
  }
};

// The value of observation k (0-based) of a factor: its code for an error
// value.
uint16_t value_of(const TestList& list, uint32_t k, R* v) {
  if (uint16_t e = test_list_get(list, k + 1, v)) return e;
  return error_of(*v);
}

// Numbers the distinct values of a factor in the sorted order: level[k] of
// each position k (1-based levels) and the distinct values into list
// `levels`. Returns the number of levels through *count. Values differ digit
// for digit, as the sort orders them.
uint16_t number_levels(const TestList& factor, const uint16_t* index, uint32_t n, std::vector<uint32_t>* level,
                       int32_t levels, uint32_t* count, TestCells* c) {
  R previous{};
  uint32_t k = 0;
  std::vector<R> distinct;
  for (uint32_t m = 0; m < n; ++m) {
    R v;
    if (c->fail(value_of(factor, index[m], &v))) return c->code();
    if (m == 0 || holds_exact(v, kRelGreater, previous)) {
      ++k;
      distinct.push_back(v);
    }
    previous = v;
    (*level)[m] = k;
    if (c->poll()) return c->code();
  }
  if (stat_make_list(levels, k)) c->fail(ERR_MEMORY);
  for (uint32_t j = 0; j < k; ++j) c->set(levels, j + 1, distinct[j]);
  *count = k;
  return c->code();
}

}  // namespace

uint16_t anova_sort_by_list(const TestList& list, uint16_t* index, uint32_t n) {
  std::vector<uint16_t> copy(n);
  TestCells c;
  for (uint32_t width = 1; width < n; width *= 2) {
    copy.assign(index, index + n);
    for (uint32_t left = 0; left < n; left += 2 * width) {
      const uint32_t mid = std::min(left + width, n), end = std::min(left + 2 * width, n);
      uint32_t i = left, j = mid, out = left;
      while (i < mid && j < end) {
        R x, y;
        if (c.fail(value_of(list, copy[i], &x)) || c.fail(value_of(list, copy[j], &y))) return c.code();
        // the left run first on ties: the sort is stable; in plain decimal
        // order, so values that agree in 13 places still come apart
        index[out++] = holds_exact(y, kRelAtLeast, x) ? copy[i++] : copy[j++];
      }
      while (i < mid) index[out++] = copy[i++];
      while (j < end) index[out++] = copy[j++];
      if (c.poll()) return c.code();
    }
  }
  return 0;
}

uint16_t anova_two_way_prepare(const TestList& dependent, const TestList& factor_a, const TestList& factor_b,
                               uint32_t* n_out, uint32_t* a_out, uint32_t* b_out, R* offset) {
  const uint32_t n = test_list_count(dependent);
  if (n == 0) return ERR_NO_DATA;
  // no index array is sized beyond what a list can hold
  if (n > kMaxElements || test_list_count(factor_a) != n || test_list_count(factor_b) != n) return ERR_DIMENSION;
  ListsGuard guard;
  for (int32_t list : {kLevelA, kLevelB, kValues}) {
    guard.lists.push_back(list);
    if (uint16_t e = stat_make_list(list, n)) return e;
  }
  TestCells c;
  std::vector<uint16_t> index(n);
  for (uint32_t k = 0; k < n; ++k) index[k] = static_cast<uint16_t>(k);
  std::vector<uint32_t> level_b(n), level_a(n);
  uint32_t a = 0, b = 0;
  // B levels first, each at its observation's own place in STAT3
  if (c.fail(anova_sort_by_list(factor_b, index.data(), n))) return c.code();
  guard.lists.push_back(kLevelsB);
  if (number_levels(factor_b, index.data(), n, &level_b, kLevelsB, &b, &c)) return c.code();
  for (uint32_t m = 0; m < n; ++m) c.set(kLevelA, index[m] + 1u, whole(level_b[m]));
  // then by A (ties keep the B order): B level and value in that order
  if (c.fail(anova_sort_by_list(factor_a, index.data(), n))) return c.code();
  R first;
  if (c.fail(test_list_get(dependent, 1, &first))) return c.code();
  for (uint32_t m = 0; m < n && !c.code(); ++m) {
    c.set(kLevelB, m + 1, c.item(kLevelA, index[m] + 1u));
    R y;
    if (c.fail(test_list_get(dependent, index[m] + 1u, &y))) break;
    c.set(kValues, m + 1, test_fine::difference(y, first));
    c.poll();
  }
  if (c.code()) return c.code();
  guard.lists.push_back(kLevelsA);
  if (number_levels(factor_a, index.data(), n, &level_a, kLevelsA, &a, &c)) return c.code();
  for (uint32_t m = 0; m < n; ++m) c.set(kLevelA, m + 1, whole(level_a[m]));
  // cells: every change of the pair (A level, B level) along the sorted order
  uint32_t cells = 0;
  for (uint32_t m = 0; m < n && !c.code(); ++m) {
    const R bl = c.item(kLevelB, m + 1);
    if (m == 0 || level_a[m] != level_a[m - 1] || !holds(bl, kRelEqual, c.item(kLevelB, m))) ++cells;
    c.poll();
  }
  if (c.code()) return c.code();
  if (cells != a * b) return ERR_DIMENSION;
  if (a < 2 || b < 2 || n < a * b) return ERR_NOT_ENOUGH_ELEMENTS;
  guard.lists.clear();
  *n_out = n, *a_out = a, *b_out = b, *offset = first;
  return 0;
}
