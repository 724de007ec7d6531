/*
 * Finds the first or third quartile of a list, plain or with frequencies. The plain path sorts a
 * copy of the data and picks by position; the other drops the points of frequency 0, sorts the
 * rest with their frequencies and walks a running sum. Whole frequencies are walked as counts,
 * others as weights scaled by their total. The setup record decides whether a quartile that falls
 * between two values is one of them or their midpoint. The functions return 1 with the value in
 * out, or 0 with an error value there.
 */
#include "firmware/statcalc/regress/quartiles.h"

#include <initializer_list>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/statcalc/regress/stat_freq.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

constexpr uint32_t kListMax = 999;

bool on_data() { return g_setup_record[SETUP_QUARTILE_RULE] != 0; }

// Returns 0, the failure result of this file, so that a caller can report and return in one
// statement.
int fail(CalcValue* out, uint16_t code) {
  *out = CalcValue{};
  val_set_err(out, code);
  return 0;
}

// An error among the data is still stored in out, but is reported as a failure.
int take(const BcdReal& x, CalcValue* out) {
  *out = reg::value_of(x);
  return reg::is_error(x) ? 0 : 1;
}

// (a + b) / 2 with the trailing-digit tidy.
int midpoint(const BcdReal& a, const BcdReal& b, CalcValue* out) {
  const CalcValue x = reg::value_of(a), y = reg::value_of(b), two = reg::value_of(reg::integer(2));
  CalcValue s, q;
  val_add(&x, &y, &s, 0);
  val_div(&s, &two, &q, 0);
  if (val_is_error(q.b)) return *out = q, 0;
  val_trim_digits(&q, out);
  return val_is_error(out->b) ? 0 : 1;
}

// x is 1-based as the rule is written.
int pick_plain(const BcdReal* x, uint32_t n, bool third, CalcValue* out) {
  // h is the size of each half, leaving out the middle value when n is odd, and q is half of that.
  // An odd h has a single middle value: n = 6 gives h = 3, q = 1 and x[1], the second value.
  const uint32_t h = n / 2, q = h / 2;
  if (!third) {
    if (n <= 3) return take(x[0], out);
    if (h % 2) return take(x[q], out);
    if (!on_data()) return midpoint(x[q - 1], x[q], out);
    // With n = 8 the lower half is values 1 to 4 and the second is taken; with n = 9 it is the
    // third.
    return take(x[n % 2 ? q : q - 1], out);
  }
  if (n <= 3) return take(x[n - 1], out);
  // c is a position counted from 1, hence x[c - 1]. For n = 9 it is 4 + 1 + 2 + 0 = 7, so the
  // midpoint is that of the 7th and 8th values; for n = 6 it is 3 + 0 + 1 + 1 = 5.
  const uint32_t c = h + n % 2 + q + h % 2;
  if (h % 2 || on_data()) return take(x[c - 1], out);
  return midpoint(x[c - 1], x[c], out);
}

int quartile(const ListRef* list, bool third, CalcValue* out) {
  reg_arm_break();
  if (val_is_error(list->b)) return fail(out, list->b[1]);
  if (val_is_complex(list->b)) return fail(out, 25);
  const uint32_t n = listref_count(*list);
  if (n == 0 || n > kListMax) return fail(out, 9);
  const uint32_t h = var_alloc(12 * n);
  if (!h) return fail(out, 4);
  auto* x = static_cast<BcdReal*>(var_work_block_ptr(h));
  for (uint32_t i = 0; i < n; ++i) x[i] = reg::elem(*list, i);
  int result = 0;
  if (reg_poll())
    fail(out, 1);
  else if (int c = reg_sort_reals(n, x))
    fail(out, static_cast<uint16_t>(c));
  else if (reg_poll())
    fail(out, 1);
  else
    result = pick_plain(x, n, third, out);
  var_free(h);
  return result;
}

// Weights adding up to 1: the first value where the running sum passes the
// target; meeting it exactly, OnData takes that value and Std the midpoint
// with the next one (no tidy), unless there is no next one.
int walk_weights(const BcdReal* v, const BcdReal* w, uint32_t m, bool third, CalcValue* out) {
  if (m == 1) return take(v[0], out);
  const BcdReal target = reg::div(reg::integer(third ? 3 : 1), reg::integer(4));
  BcdReal a{};
  for (uint32_t k = 0; k < m; ++k) {
    a = reg::add(a, w[k]);
    // With weights 0.25, 0.25, 0.5 the first sum meets the Q1 target exactly, so the choice lies
    // between v[0] and the midpoint of v[0] and v[1].
    if (reg::holds(a, reg::kRelGt, target)) return take(v[k], out);
    if (!reg::holds(a, reg::kRelEq, target)) continue;
    if (on_data()) return take(v[k], out);
    if (k + 1 < m) return take(reg::div(reg::add(v[k], v[k + 1]), reg::integer(2)), out);
  }
  return fail(out, 9);
}

// Whole counts, total t: the values of Q3 run from the largest down, so the
// one walk gives the median of the lower or the upper half.
int walk_counts(const BcdReal* v, const BcdReal* f, uint32_t m, uint32_t t, bool third, CalcValue* out) {
  if (t == 1) return take(v[0], out);
  const uint32_t h = t / 2;
  uint32_t a = 0;
  for (uint32_t k = 0; k < m; ++k) {
    a += stat_freq_count(&f[k]);
    const uint32_t next = k + 1 < m ? k + 1 : k;
    // An odd half has one middle item, number (h + 1) / 2, and the first value whose running count
    // reaches it is the quartile.
    if (h % 2) {
      if (a >= (h + 1) / 2) return take(v[k], out);
    } else if (a > h / 2) {
      return take(v[k], out);
    } else if (a == h / 2) {
      if (!on_data()) return midpoint(v[k], v[next], out);
      // In the descending walk of Q3 the next value is the smaller of the two, which matches the
      // choice in pick_plain.
      return take(v[!third && t % 2 == 0 ? k : next], out);
    }
    if (reg_poll()) return fail(out, 1);
  }
  return fail(out, 9);
}

int quartile_freq(const ListRef* data, const ListRef* freq, bool third, CalcValue* out) {
  reg_arm_break();
  CalcValue total_value;
  if (!stat_freq_total(data, freq, &total_value)) return *out = total_value, 0;
  const BcdReal total_sum = reg::real_of(total_value);
  const uint32_t n = listref_count(*data);
  if (n > kListMax) return fail(out, 9);
  const uint32_t hv = var_alloc(12 * n);
  if (!hv) return fail(out, 4);
  const uint32_t hc = var_alloc(12 * n);
  const uint32_t hf = hc ? var_alloc(12 * n) : 0;
  int result = 0;
  // Each exit after the first allocation must pass through here; handles still 0 are skipped.
  auto done = [&](int r) {
    for (uint32_t h : {hf, hc, hv})
      if (h) var_free(h);
    return r;
  };
  if (!hf) return done(fail(out, 4));
  auto* v = static_cast<BcdReal*>(var_work_block_ptr(hv));
  auto* copy = static_cast<BcdReal*>(var_work_block_ptr(hc));
  auto* f = static_cast<BcdReal*>(var_work_block_ptr(hf));
  for (uint32_t i = 0; i < n; ++i) f[i] = reg::elem(*freq, i);  // the source of the copy
  BcdReal copied_total;
  int32_t whole = 0;
  if (uint16_t c = stat_freq_copy(f, copy, n, &copied_total, &whole)) return done(fail(out, c));
  // A negative whole marks frequencies that are not all counts; otherwise it is their total, which
  // walk_counts takes as t.
  const bool weights = whole < 0;
  uint32_t m = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const int sign = num_sign(&copy[i]);
    if (sign == kNum3FirstGreater) return done(fail(out, 16));
    if (sign == kNum3Error) return done(fail(out, 3));
    if (sign != kNum3Equal) {
      v[m] = reg::elem(*data, i);
      // f is reused for the kept frequencies. The loop reads from copy, so overwriting f loses
      // nothing.
      f[m] = weights ? reg::div(copy[i], total_sum) : copy[i];
      ++m;
    }
    if (reg_poll()) return done(fail(out, 1));
  }
  if (m == 0) return done(fail(out, 79));
  if (reg_poll()) return done(fail(out, 1));
  // Only the counts of Q3 are sorted downwards, since walk_counts looks for the middle of the half
  // it meets first. Weights stay ascending because their Q3 target is 3/4 from the bottom.
  const int c = third && !weights ? reg_sort_pairs_desc(m, v, f) : reg_sort_pairs(m, v, f);
  if (c) return done(fail(out, static_cast<uint16_t>(c)));
  result = weights ? walk_weights(v, f, m, third, out) : walk_counts(v, f, m, static_cast<uint32_t>(whole), third, out);
  return done(result);
}

}  // namespace

int stat_list_q1(const ListRef* list, CalcValue* out) { return quartile(list, false, out); }
int stat_list_q3(const ListRef* list, CalcValue* out) { return quartile(list, true, out); }
int stat_list_q1_freq(const ListRef* data, const ListRef* freq, CalcValue* out) {
  return quartile_freq(data, freq, false, out);
}
int stat_list_q3_freq(const ListRef* data, const ListRef* freq, CalcValue* out) {
  return quartile_freq(data, freq, true, out);
}
