// The median-median line: the points sorted by x fall into three groups of
// about a third each, never splitting a run of equal x; each group gives the
// medians of its x and y; the slope joins the outer summary points and the
// line is moved a third of the way towards the middle one. Whole-number
// frequencies count as repetitions (the walks read the counts of the
// whole-count form), others as proportions of the total.
#include <cstring>
#include <initializer_list>

#include "firmware/statcalc/regress/fine_linear.h"
#include "firmware/statcalc/regress/fit_centred.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/statcalc/regress/stat_freq.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

constexpr uint32_t kMedMedCount = 8;

// Equal x: both as plain decimals, sign, exponent and digits alike.
bool same_x(const BcdReal& a, const BcdReal& b) {
  const BcdReal pa = reg::fx(reg::kFnPlain, a), pb = reg::fx(reg::kFnPlain, b);
  return std::memcmp(pa.bytes, pb.bytes, 9) == 0;
}

// The points of one fit and their work blocks, returned on every way out.
struct MedMed {
  uint32_t m = 0;
  bool shared = false;  // x and y are one list
  bool counts = false;  // whole-count mode
  bool weights = false;
  uint32_t hx = 0, hy = 0, hf = 0, ht = 0, htf = 0;
  BcdReal* x() const { return static_cast<BcdReal*>(var_work_block_ptr(hx)); }
  BcdReal* y() const { return shared ? x() : static_cast<BcdReal*>(var_work_block_ptr(hy)); }
  BcdReal* f() const { return static_cast<BcdReal*>(var_work_block_ptr(hf)); }
  uint32_t count(uint32_t i) const { return stat_freq_count(&f()[i]); }
  ~MedMed() {
    for (uint32_t h : {htf, ht, hf, hy, hx})
      if (h) var_free(h);
  }
};

struct Walk {
  int32_t index;   // the tie walk's end
  uint32_t total;  // counts added on the way
};

// Back from k - 1 over the values equal to a[k]: the last index before k
// with another value, or -1 (79 when that is an error). Counts add up when
// given.
uint16_t tie_start_back(const MedMed& mm, int32_t k, bool error_at_start, Walk* w) {
  const BcdReal* a = mm.x();
  int32_t i = k - 1;
  for (; i >= 0 && same_x(a[i], a[k]); --i) {
    if (reg_poll()) return 1;
    if (mm.counts) w->total += mm.count(static_cast<uint32_t>(i));
  }
  w->index = i;
  return i < 0 && error_at_start ? 79 : 0;
}

// Forward from k + 1 over the values equal to a[k]: the first index after k
// with another value, or end (79 when that is an error).
uint16_t tie_end_forward(const MedMed& mm, int32_t k, int32_t end, bool error_at_end, Walk* w) {
  const BcdReal* a = mm.x();
  int32_t i = k + 1;
  for (; i < end && same_x(a[i], a[k]); ++i) {
    if (reg_poll()) return 1;
    if (mm.counts) w->total += mm.count(static_cast<uint32_t>(i));
  }
  w->index = i;
  return i >= end && error_at_end ? 79 : 0;
}

// Which side takes the run [lo + 1, hi) around a bound: the side holding
// more of it; a tie goes by the remainder of the division in three.
int32_t bound(int32_t lo, int32_t hi, uint32_t before, uint32_t after, bool left, uint32_t rem) {
  if (before < after) return lo + 1;
  if (before > after) return hi;
  return (rem == 2) == left ? lo + 1 : hi;
}

uint16_t bounds_plain(const MedMed& mm, int32_t* L, int32_t* R) {
  const int32_t m = static_cast<int32_t>(mm.m), q = m / 3, rem = m % 3, k = rem == 2 ? q + 1 : q;
  Walk lo{}, hi{};
  if (uint16_t e = tie_start_back(mm, k, false, &lo)) return e;
  if (uint16_t e = tie_end_forward(mm, k, m, true, &hi)) return e;
  *L = bound(lo.index, hi.index, static_cast<uint32_t>(k - lo.index - 1), static_cast<uint32_t>(hi.index - k), true,
             static_cast<uint32_t>(rem));
  const int32_t j = m - k;
  if (uint16_t e = tie_start_back(mm, j, true, &lo)) return e;
  if (uint16_t e = tie_end_forward(mm, j, m, false, &hi)) return e;
  *R = bound(lo.index, hi.index, static_cast<uint32_t>(j - lo.index - 1), static_cast<uint32_t>(hi.index - j), false,
             static_cast<uint32_t>(rem));
  return 0;
}

// The bound around point j with `before` and `after` of the run's count on
// either side of it, the equal points around j added to them.
uint16_t bound_counts(const MedMed& mm, int32_t j, uint32_t before, uint32_t after, bool left, uint32_t rem,
                      int32_t* out) {
  Walk lo{-1, before}, hi{0, after};
  if (uint16_t e = tie_start_back(mm, j, !left, &lo)) return e;
  if (uint16_t e = tie_end_forward(mm, j, static_cast<int32_t>(mm.m), left, &hi)) return e;
  *out = bound(lo.index, hi.index, lo.total, hi.total, left, rem);
  return 0;
}

uint16_t bounds_counts(const MedMed& mm, uint32_t total, int32_t* L, int32_t* R) {
  const uint32_t q = total / 3, rem = total % 3, k = rem == 2 ? q + 1 : q;
  const int32_t m = static_cast<int32_t>(mm.m);
  uint32_t c = 0;
  int32_t j = 0;
  while (j < m && (c += mm.count(static_cast<uint32_t>(j))) < k) ++j;
  if (c > k) {
    if (uint16_t e = bound_counts(mm, j, mm.count(static_cast<uint32_t>(j)) - (c - k), c - k, true, rem, L)) return e;
  } else if (++j < m && !same_x(mm.x()[j], mm.x()[j - 1])) {
    *L = j;
  } else if (j >= m) {
    return 79;
  } else if (uint16_t e = bound_counts(mm, j, 0, mm.count(static_cast<uint32_t>(j)), true, rem, L)) {
    return e;
  }
  c = 0;
  j = m - 1;
  while (j >= 0 && (c += mm.count(static_cast<uint32_t>(j))) < k) --j;
  if (j < 0) return 79;
  if (c > k) return bound_counts(mm, j, c - k, mm.count(static_cast<uint32_t>(j)) - (c - k), false, rem, R);
  if (j == 0) return 79;
  if (!same_x(mm.x()[j], mm.x()[j - 1])) {
    *R = j;
    return 0;
  }
  return bound_counts(mm, j, 0, mm.count(static_cast<uint32_t>(j)), false, rem, R);
}

// Rounded to 15 digits as stored reals are.
bool first_not_farther(const BcdReal& over, const BcdReal& under, bool strict) {
  return strict ? reg::holds(over, reg::kRelLt, under) : !reg::holds(over, reg::kRelGt, under);
}

uint16_t bounds_weights(const MedMed& mm, const BcdReal& total, int32_t* L, int32_t* R) {
  const BcdReal third = reg::div(reg::integer(1), reg::integer(3));
  const BcdReal two_thirds = reg::div(reg::integer(2), reg::integer(3));
  const int32_t m = static_cast<int32_t>(mm.m);
  BcdReal c{};
  int32_t i = 0;
  *L = *R = m;
  for (; i < m; ++i) {
    const BcdReal before = c;
    c = reg::add(c, reg::div(mm.f()[i], total));
    if (reg::is_error(c)) return 3;
    if (reg_poll()) return 1;
    if (!reg::holds(c, reg::kRelGt, third)) continue;
    *L = first_not_farther(reg::sub(c, third), reg::sub(third, before), false) ? i + 1 : i;
    break;
  }
  for (++i; i < m; ++i) {
    const BcdReal before = c;
    c = reg::add(c, reg::div(mm.f()[i], total));
    if (reg::is_error(c)) return 3;
    if (reg_poll()) return 1;
    if (reg::holds(c, reg::kRelLt, two_thirds)) continue;
    *R = first_not_farther(reg::sub(c, two_thirds), reg::sub(two_thirds, before), true) ? i + 1 : i;
    break;
  }
  return 0;
}

BcdReal mean_of_pair(const BcdReal* a, uint32_t i) {
  const BcdReal half = reg::div(reg::integer(1), reg::integer(2));
  return reg::mul(reg::add(a[i], a[i + 1]), half);
}

BcdReal sorted_median(const BcdReal* a, uint32_t first, uint32_t end) {
  const uint32_t n = end - first, mid = first + n / 2;
  return n % 2 ? a[mid] : mean_of_pair(a, mid - 1);
}

// 0 with *out the weighted median of v[first, end) (v ascending), 1 a
// break, 4 a walk that fails.
uint16_t weighted_median(const BcdReal* v, const BcdReal* f, uint32_t first, uint32_t end, bool counts, BcdReal* out) {
  auto weight = [&](uint32_t i) { return counts ? reg::integer(stat_freq_count(&f[i])) : f[i]; };
  BcdReal t{};
  for (uint32_t i = first; i < end; ++i) {
    t = reg::add(t, weight(i));
    if (reg_poll()) return 1;
  }
  BcdReal h = reg::mul(reg::div(reg::integer(1), reg::integer(2)), t);
  for (uint32_t i = first; i < end; ++i) {
    h = reg::sub(h, weight(i));
    const int sign = num_sign(&h);
    if (sign == kNum3Error) return 4;
    if (sign == kNum3FirstSmaller) continue;  // h > 0
    if (sign == kNum3FirstGreater) return *out = v[i], 0;
    if (i + 1 >= end) return 4;
    return *out = mean_of_pair(v, i), 0;
  }
  return 4;
}

// The medians of the x and y of group [first, end) into px, py.
uint16_t summary(MedMed& mm, uint32_t first, uint32_t end, BcdReal* px, BcdReal* py) {
  const bool freq = mm.hf != 0;
  if (!freq)
    *px = sorted_median(mm.x(), first, end);
  else if (uint16_t e = weighted_median(mm.x(), mm.f(), first, end, mm.counts, px))
    return e;
  if (mm.shared) return *py = *px, 0;
  BcdReal* ty = static_cast<BcdReal*>(var_work_block_ptr(mm.ht));
  BcdReal* tf = freq ? static_cast<BcdReal*>(var_work_block_ptr(mm.htf)) : nullptr;
  const uint32_t n = end - first;
  for (uint32_t i = 0; i < n; ++i) {
    ty[i] = mm.y()[first + i];
    if (tf) tf[i] = mm.f()[first + i];
  }
  if (int c = freq ? reg_sort_pairs(n, ty, tf) : reg_sort_reals(n, ty)) return static_cast<uint16_t>(c);
  if (!freq) return *py = sorted_median(ty, 0, n), 0;
  return weighted_median(ty, tf, 0, n, mm.counts, py);
}

BcdReal result_value(const BcdReal& x) { return reg::fx(reg::kFnTrim, reg::fx(reg::kFnPlain, x)); }

// The line through the mean of the three summary points with the outer
// points' slope, in 23 digits, for the graphs: the stored a·x + b cancels
// at x far from 0. p holds x1, y1, x2, y2, x3, y3.
void note_centred_line(const BcdReal* p) {
  using fine::add, fine::div, fine::of_real, fine::sub;
  const BcdExt three = fine::of(3);
  const BcdExt sx = add(add(of_real(p[0]), of_real(p[2])), of_real(p[4]));
  const BcdExt sy = add(add(of_real(p[1]), of_real(p[3])), of_real(p[5]));
  const BcdExt slope = div(sub(of_real(p[5]), of_real(p[1])), sub(of_real(p[4]), of_real(p[0])));
  reg_centred_note(RegCentred{1, div(sx, three), {div(sy, three), slope}});
}

}  // namespace

int reg_med_med(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  reg_arm_break();
  if (uint16_t e = reg_check_lists(x, y, freq)) return reg_fail(slot, e);
  const uint32_t n = listref_count(*x);
  if (listref_count(*y) != n || (freq && listref_count(*freq) != n)) return reg_fail(slot, 9);
  if (n < 3) return reg_fail(slot, 79);
  MedMed mm;
  mm.shared = listref_handle(*x) == listref_handle(*y);
  // A frequency whose first byte is 0 (zero, or below 1E-90) leaves its point out.
  auto kept = [&](uint32_t i) { return !freq || reg::elem(*freq, i).bytes[0] != 0; };
  for (uint32_t i = 0; i < n; ++i) mm.m += kept(i);
  if (mm.m < 3) return reg_fail(slot, 79);
  const uint32_t bytes = 12 * mm.m;
  for (uint32_t* h : {&mm.hx, &mm.hy, &mm.hf, &mm.ht, &mm.htf}) {
    const bool wanted = (h != &mm.hy || !mm.shared) && ((h != &mm.hf && h != &mm.htf) || freq);
    if (wanted && !(*h = var_alloc(bytes))) return reg_fail(slot, 4);
  }
  for (uint32_t i = 0, k = 0; i < n; ++i) {
    if (!kept(i)) continue;
    mm.x()[k] = reg::elem(*x, i);
    if (!mm.shared) mm.y()[k] = reg::elem(*y, i);
    if (freq) mm.f()[k] = reg::elem(*freq, i);
    ++k;
  }
  int32_t L = 0, R = 0;
  if (!freq) {
    if (int c = mm.shared ? reg_sort_reals(mm.m, mm.x()) : reg_sort_pairs(mm.m, mm.x(), mm.y()))
      return reg_fail(slot, static_cast<uint16_t>(c));
    if (uint16_t e = bounds_plain(mm, &L, &R)) return reg_fail(slot, e);
  } else {
    BcdReal total;
    int32_t whole = 0;
    if (uint16_t e = stat_freq_copy(mm.f(), mm.f(), mm.m, &total, &whole)) return reg_fail(slot, e);
    mm.counts = whole >= 0;
    const int c = mm.shared ? reg_sort_pairs(mm.m, mm.x(), mm.f()) : reg_sort_triples(mm.m, mm.x(), mm.y(), mm.f());
    if (c) return reg_fail(slot, static_cast<uint16_t>(c));
    const uint16_t e =
        mm.counts ? bounds_counts(mm, static_cast<uint32_t>(whole), &L, &R) : bounds_weights(mm, total, &L, &R);
    if (e) return reg_fail(slot, e);
  }
  if (L == R || L <= 0 || R >= static_cast<int32_t>(mm.m) || L > R) return reg_fail(slot, 79);
  BcdReal p[6];
  const uint32_t ends[4] = {0, static_cast<uint32_t>(L), static_cast<uint32_t>(R), mm.m};
  for (int g = 0; g < 3; ++g) {
    if (uint16_t e = summary(mm, ends[g], ends[g + 1], &p[2 * g], &p[2 * g + 1])) return reg_fail(slot, e);
    for (int k = 0; k < 2; ++k)
      if (reg::is_error(p[2 * g + k])) return reg_fail_with(slot, p[2 * g + k]);
  }
  const BcdReal &x1 = p[0], &y1 = p[1], &x2 = p[2], &y2 = p[3], &x3 = p[4], &y3 = p[5];
  const BcdReal a = result_value(reg::div(reg::sub(y3, y1), reg::sub(x3, x1)));
  if (reg::is_error(a)) return reg_fail_with(slot, a);
  const BcdReal inner = reg::add(reg::sub(y1, reg::mul(a, x1)), reg::mul(a, x2));
  const BcdReal b = result_value(
      reg::sub(reg::div(reg::add(reg::mul(reg::integer(2), inner), y2), reg::integer(3)), reg::mul(a, x2)));
  if (reg::is_error(b)) return reg_fail_with(slot, b);
  if (!reg_new_list(kMedMedCount, slot)) return reg_fail(slot, 4);
  BcdReal* out = reg_list_elements(slot);
  const BcdReal values[kMedMedCount] = {a, b, x1, y1, x2, y2, x3, y3};
  for (uint32_t k = 0; k < kMedMedCount; ++k) out[k] = values[k];
  note_centred_line(p);
  return 1;
}
