#include "firmware/statcalc/tests/anova1/anova_one_way.h"

#include <vector>

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/tests/p_values.h"
#include "firmware/statcalc/tests/test_fine.h"
#include "firmware/statcalc/tests/test_lists.h"
#include "firmware/statcalc/tests/test_real.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

constexpr uint16_t kRelEqual = 5;
constexpr int32_t kLevels = 101, kSums = 102, kCounts = 103;  // "STAT1"-"STAT3"

// Deletes the work lists on every way out.
struct WorkLists {
  ~WorkLists() {
    for (int32_t n : {kCounts, kSums, kLevels}) stat_delete_list(n);
  }
};

R at(int32_t list, uint32_t i) {
  R v{};
  stat_get_list_element(list, i, &v);
  return v;
}

// Writes element i of a work list: 0, or 4.
uint16_t put(int32_t list, uint32_t i, const R& v) { return stat_put_list_element(list, i, &v); }

// The level of x among levels 1..k (0 when none), polling the break key at
// every step: false on a break. Levels match digit for digit, so factor
// values a few units of the 13th place apart are levels of their own.
bool find_level(const R& x, uint32_t k, uint32_t* level) {
  *level = 0;
  for (uint32_t j = 1; j <= k; ++j) {
    if (dist_poll()) return false;
    if (holds_exact(at(kLevels, j), kRelEqual, x)) {
      *level = j;
      return true;
    }
  }
  return true;
}

// One observation: factor value and dependent value, each its error code.
uint16_t read_pair(const TestList& factor, const TestList& dependent, uint32_t i, R* a, R* y) {
  if (uint16_t e = test_list_get(factor, i, a)) return e;
  if (uint16_t e = error_of(*a)) return e;
  if (uint16_t e = test_list_get(dependent, i, y)) return e;
  return error_of(*y);
}

// The sums of squares are formed on the 23-digit form from the deviations
// y - y1 of the first observation: data such as 1000000.0011, 1000000.0013
// keep all their digits, where sums of the raw values would cancel them.
struct Sums {
  uint32_t k = 0;  // the number of levels
  R total{};       // the raw grand total, whose overflow is the routine's error
  BcdExt first{};  // y1
  BcdExt shifted_total{}, ss_error{}, ss_factor{};
  std::vector<BcdExt> shifted;  // per level: the sum of y - y1, then its mean
  std::vector<uint32_t> count;  // per level: the observations
};

// Groups the observations by level: STAT1 the levels, STAT2 the sums, STAT3
// the counts; the grand total.
uint16_t group(const TestList& factor, const TestList& dependent, uint32_t n, Sums* s) {
  s->shifted.assign(n, BcdExt{});
  s->count.assign(n, 0);
  for (uint32_t i = 1; i <= n; ++i) {
    R a, y;
    if (uint16_t e = read_pair(factor, dependent, i, &a, &y)) return e;
    if (i == 1) s->first = test_fine::of(y);
    uint32_t j = 0;
    if (!find_level(a, s->k, &j)) return ERR_BREAK;
    if (!j) {
      j = ++s->k;
      if (uint16_t e = put(kLevels, j, a)) return e;
      if (uint16_t e = put(kSums, j, R{})) return e;
      if (uint16_t e = put(kCounts, j, R{})) return e;
    }
    const R sum = add(at(kSums, j), y);
    if (uint16_t e = error_of(sum)) return e;
    if (uint16_t e = put(kSums, j, sum)) return e;
    if (uint16_t e = put(kCounts, j, add(at(kCounts, j), one()))) return e;
    const BcdExt d = fine::sub(test_fine::of(y), s->first);
    s->shifted[j - 1] = fine::add(s->shifted[j - 1], d);
    s->shifted_total = fine::add(s->shifted_total, d);
    ++s->count[j - 1];
    s->total = add(s->total, y);
    if (uint16_t e = error_of(s->total)) return e;
    if (dist_poll()) return ERR_BREAK;
  }
  return 0;
}

uint16_t sums_of_squares(const TestList& factor, const TestList& dependent, uint32_t n, Sums* s) {
  if (uint16_t e = group(factor, dependent, n, s)) return e;
  for (uint32_t j = 1; j <= s->k; ++j) {  // the sums become the means
    if (uint16_t e = put(kSums, j, div(at(kSums, j), at(kCounts, j)))) return e;
    s->shifted[j - 1] = fine::div(s->shifted[j - 1], fine::of(static_cast<int32_t>(s->count[j - 1])));
    if (dist_poll()) return ERR_BREAK;
  }
  for (uint32_t i = 1; i <= n; ++i) {
    R a, y;
    if (uint16_t e = read_pair(factor, dependent, i, &a, &y)) return e;
    uint32_t j = 0;
    if (!find_level(a, s->k, &j)) return ERR_BREAK;
    const BcdExt d = fine::sub(s->shifted[j - 1], fine::sub(test_fine::of(y), s->first));
    s->ss_error = fine::add(s->ss_error, fine::mul(d, d));
  }
  if (!holds(whole(n), kRelGreater, whole(s->k))) return ERR_MATH;  // every observation its own level
  if (s->k == 1) return ERR_NOT_ENOUGH_ELEMENTS;
  const BcdExt mean = fine::div(s->shifted_total, fine::of(static_cast<int32_t>(n)));
  for (uint32_t j = 1; j <= s->k; ++j) {
    const BcdExt d = fine::sub(s->shifted[j - 1], mean);
    s->ss_factor = fine::add(s->ss_factor, fine::mul(fine::mul(d, d), fine::of(static_cast<int32_t>(s->count[j - 1]))));
    if (dist_poll()) return ERR_BREAK;
  }
  return 0;
}

uint16_t one_way(AnovaOneWayRecord* r, const TestList& factor, const TestList& dependent) {
  const uint32_t n = test_list_count(factor);
  if (n <= 1) return ERR_NOT_ENOUGH_ELEMENTS;
  // a number that names no list has the count 23 and fails at its first read
  if (test_list_named(factor) && test_list_count(dependent) != n) return ERR_DIMENSION;
  Sums s;
  {
    WorkLists lists;
    for (int32_t list : {kLevels, kSums, kCounts})
      if (uint16_t e = stat_make_list(list, n)) return e;
    if (uint16_t e = sums_of_squares(factor, dependent, n, &s)) return e;
  }
  const R df_a = whole(s.k - 1), df_e = whole(n - s.k);
  R ss_a, ss_e;
  if (uint16_t e = test_fine::rounded(s.ss_factor, &ss_a)) return e;
  if (uint16_t e = test_fine::rounded(s.ss_error, &ss_e)) return e;
  const R ms_a = div(ss_a, df_a), ms_e = div(ss_e, df_e);
  R f, p;
  if (is_zero(ms_a)) {
    if (is_zero(ms_e)) return ERR_NOT_ENOUGH_ELEMENTS;
    f = R{}, p = one();
  } else if (holds(one(), kRelGreater, ms_e) && holds(mul(ms_e, top()), kRelLess, ms_a)) {
    f = top(), p = R{};
  } else {
    f = div(ms_a, ms_e);
    if (uint16_t e = error_of(f)) return e;
    if (uint16_t e = test_f_between(f, top(), df_a, df_e, &p)) return e;
  }
  store(&r->a.df, df_a);
  store(&r->a.ss, ss_a);
  store(&r->a.ms, ms_a);
  store(&r->a.f, f);
  store(&r->error.df, df_e);
  store(&r->error.ss, ss_e);
  store(&r->error.ms, ms_e);
  if (uint16_t e = test_store_p(0, p, &r->a.p)) return e;
  for (const R* v : {&r->a.ss, &r->a.ms, &r->error.ss, &r->error.ms})
    if (holds(*v, kRelLess, R{})) return ERR_MATH;
  return 0;
}

}  // namespace

uint16_t test_anova_one_way(AnovaOneWayRecord* r, int form) {
  if (!form) return one_way(r, test_list_number(r->factor.i32()), test_list_number(r->dependent.i32()));
  // the results overwrite the list values: read them from copies
  const R factor = r->a.f, dependent = r->a.p;
  return one_way(r, test_list_value(&factor), test_list_value(&dependent));
}
