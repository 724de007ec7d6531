// The one-variable statistics of a list: two passes, the sums tidied with
// the trailing-digit rounding, errors routed to the outputs that depend on
// the failing sum. The deviations and variances come from the second pass
// alone, over deviations from the mean scaled by a power of ten, so that data
// differing only in their last digits, or whose squares pass the range, keep
// their spread.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/calc_num.h"
#include "firmware/calc/list_aggregates.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"

namespace {

CalcValue error_value(uint16_t code) {
  CalcValue v{};
  val_set_err(&v, code);
  return v;
}

// Copies err into each listed output.
void route(const CalcValue& err, std::initializer_list<CalcValue*> outs) {
  for (CalcValue* o : outs) *o = err;
}

CalcValue trimmed(const CalcValue& x) {
  CalcValue r{};
  if (val_is_error(x.b)) return x;
  val_trim_digits(&x, &r);
  return r;
}

// x, or 0 when x is a real not above 0.
CalcValue at_least_zero(const CalcValue& x) {
  if (val_is_error(x.b)) return x;
  BcdReal v;
  std::memcpy(v.bytes, x.b, 12);
  return num_sign(&v) == kNum3FirstSmaller ? x : CalcValue{};
}

CalcValue root_trimmed(const CalcValue& x) {
  CalcValue r{};
  if (val_is_error(x.b)) return x;
  val_sqrt(&x, &r, 0);
  return trimmed(r);
}

BcdReal real_of(const CalcValue& v) {
  BcdReal x;
  std::memcpy(x.bytes, v.b, 12);
  return x;
}

// x * 10^n, exact; past the range an error value (3).
CalcValue scaled(const CalcValue& x, int n) {
  if (val_is_error(x.b)) return x;
  const BcdReal in = real_of(x);
  BcdReal out;
  num_scale10(&in, static_cast<int16_t>(n), &out);
  CalcValue r{};
  std::memcpy(r.b, out.bytes, 12);
  return r;
}

}  // namespace

void list_stats_set_error(uint16_t code, OneVarStats* o) {
  route(error_value(code), {&o->n, &o->mean, &o->sum, &o->sum_sq, &o->sigma, &o->s, &o->sigma_sq, &o->s_sq});
}

namespace {

bool is_zero(const CalcValue& v) {
  const BcdReal x = real_of(v);
  return !val_is_error(v.b) && num_sign(&x) == kNum3Equal;
}

CalcValue one_value() {
  CalcValue v{};
  v.b[0] = 0x10, v.b[1] = 0x01;
  return v;
}

bool at_most_one(const CalcValue& v) {
  const BcdReal x = real_of(v), one = real_of(one_value());
  return num_compare(&x, &one, kRelLe) == 1;
}

// s1 += a w and s2 += a (a w): the sums of both passes.
void add_moments(const CalcValue& a, const CalcValue& w, CalcValue* s1, CalcValue* s2) {
  CalcValue aw, a2w, t;
  val_mul(&a, &w, &aw, 0);
  val_add(s1, &aw, &t, 0);
  *s1 = t;
  val_mul(&a, &aw, &a2w, 0);
  val_add(s2, &a2w, &t, 0);
  *s2 = t;
}

// The elements and their weights (1 without frequencies).
struct Data {
  const CalcValue* list;
  const CalcValue* freq;
  const uint8_t* xs;
  const uint8_t* fs;
  uint32_t m;

  void get(uint32_t k, CalcValue* x, CalcValue* w) const {
    val_elem_get(list, xs, k, x);
    *w = one_value();
    if (freq) val_elem_get(freq, fs, k, w);
  }
};

// The smallest and largest element of weight other than 0 (none: both 0).
struct Range {
  CalcValue lo{}, hi{};
  bool any = false;

  void see(const CalcValue& x, const CalcValue& w) {
    if (val_is_error(x.b) || is_zero(w)) return;
    const BcdReal v = real_of(x), a = real_of(lo), b = real_of(hi);
    if (!any || num_compare(&v, &a, kRelLt) == 1) lo = x;
    if (!any || num_compare(&v, &b, kRelGt) == 1) hi = x;
    any = true;
  }
};

// The exponent of the larger end of the range (0 for none).
int data_exponent(const Range& range) {
  const BcdReal lo = real_of(range.lo), hi = real_of(range.hi);
  return std::max(num_exponent(&lo), num_exponent(&hi));
}

// The decimal exponent of the widest deviation of the data scaled by
// 10^-k0 from their mean, 0 when every deviation is zero.
int spread_exponent(const Range& range, const CalcValue& mean, int k0) {
  const CalcValue mean_scaled = scaled(mean, -k0);
  int k = 0;
  bool any = false;
  for (const CalcValue* end : {&range.lo, &range.hi}) {
    const CalcValue x = scaled(*end, -k0);
    CalcValue d;
    val_sub_internal(&x, &mean_scaled, &d, 0);
    if (is_zero(d) || val_is_error(d.b)) continue;
    const BcdReal r = real_of(d);
    k = any ? std::max(k, num_exponent(&r)) : num_exponent(&r);
    any = true;
  }
  return k;
}

// Second pass: with d = (x - mean) 10^-k, the data and the mean scaled to
// the larger end of their range (k0) before the plain subtraction and the
// difference scaled to the widest one after it (k = k0 + k1), so that no
// digit is lost to the range on either side:
// S = Sum f d^2 - (Sum f d)^2 / n, which also takes out what rounding left
// in the mean. Returns 0 on a break.
int deviation_sum(const Data& data, const CalcValue& mean, const CalcValue& n, int k0, int k1, CalcValue* s) {
  const CalcValue mean_scaled = scaled(mean, -k0);
  CalcValue sd{}, sdd{};
  for (uint32_t j = 0; j < data.m; ++j) {
    CalcValue x, w, t;
    data.get(j, &x, &w);
    if (!is_zero(w)) {
      const CalcValue x_scaled = scaled(x, -k0);
      val_sub_internal(&x_scaled, &mean_scaled, &t, 0);
      add_moments(scaled(t, -k1), w, &sd, &sdd);
    }
    if (num_poll_break()) return 0;
  }
  CalcValue sd2, correction;
  val_mul(&sd, &sd, &sd2, 0);
  val_div(&sd2, &n, &correction, 0);
  val_sub_internal(&sdd, &correction, s, 0);
  return 1;
}

// A variance and its deviation from S / count: the variance 10^2k times
// the quotient, the deviation 10^k times its root; each is an error value
// only when it itself leaves the range.
void spread_outputs(const CalcValue& s, const CalcValue& count, int k, CalcValue* variance, CalcValue* deviation) {
  CalcValue q;
  val_div(&s, &count, &q, 0);
  const CalcValue v = trimmed(at_least_zero(q));
  *variance = scaled(v, 2 * k);
  *deviation = scaled(root_trimmed(v), k);
}

// Both routines: freq null weighs every element 1.
int one_var(const CalcValue* list, const CalcValue* freq, OneVarStats* o) {
  calc_arm_break();
  BcdReal count;
  uint16_t e = calc_list_count(list, &count);
  if (!e && freq) e = calc_list_count(freq, &count);
  const uint32_t m = val_count(list);
  if (!e && freq && val_count(freq) != m) e = 9;
  const uint8_t* xs = e ? nullptr : val_block(list);
  const uint8_t* fs = freq && !e ? val_block(freq) : nullptr;
  if (!e && (!xs || (freq && !fs))) e = 4;
  if (!e && freq && num_poll_break()) e = 1;
  if (e) {
    list_stats_set_error(e, o);
    return 0;
  }
  if (freq) {
    CalcValue total;
    list_sum(freq, &total);
    if (val_is_error(total.b) || is_zero(total)) {
      list_stats_set_error(val_is_error(total.b) ? total.b[1] : 79, o);
      if (!val_is_error(total.b)) o->n = CalcValue{};
      return 0;
    }
  }
  const Data data{list, freq, xs, fs, m};
  const CalcValue one = one_value();
  CalcValue sw{}, sx{}, sxx{};
  Range range;
  for (uint32_t k = 0; k < m; ++k) {
    CalcValue x, w, t;
    data.get(k, &x, &w);
    if (freq) {
      const BcdReal f = real_of(w);
      if (num_sign(&f) == kNum3FirstGreater) {
        list_stats_set_error(16, o);
        return 0;
      }
      val_add(&sw, &w, &t, 0);
      sw = t;
    }
    range.see(x, w);
    add_moments(x, w, &sx, &sxx);
    if (num_poll_break()) {
      list_stats_set_error(1, o);
      return 0;
    }
  }
  if (freq) {
    o->n = trimmed(sw);
    if (val_is_error(o->n.b)) {
      list_stats_set_error(o->n.b[1], o);
      return 1;
    }
  } else {
    o->n = CalcValue{};
    std::memcpy(o->n.b, count.bytes, 12);
  }
  o->sum = trimmed(sx);
  o->sum_sq = trimmed(sxx);
  if (val_is_error(o->sum.b)) {
    route(o->sum, {&o->mean, &o->sum_sq, &o->sigma, &o->s, &o->sigma_sq, &o->s_sq});
    return 1;
  }
  if (is_zero(o->n)) {
    route(error_value(79), {&o->mean, &o->sigma, &o->s, &o->sigma_sq, &o->s_sq});
    return 1;
  }
  if (freq && num_poll_break()) {
    list_stats_set_error(1, o);
    return 0;
  }
  CalcValue q;
  val_div(&o->sum, &o->n, &q, 0);
  o->mean = trimmed(q);
  if (num_poll_break()) {
    list_stats_set_error(1, o);
    return 0;
  }
  const int k0 = data_exponent(range), k1 = spread_exponent(range, o->mean, k0), k = k0 + k1;
  CalcValue dev;
  if (!deviation_sum(data, o->mean, o->n, k0, k1, &dev)) {
    list_stats_set_error(1, o);
    return 0;
  }
  spread_outputs(dev, o->n, k, &o->sigma_sq, &o->sigma);
  if (freq && num_poll_break()) {
    list_stats_set_error(1, o);
    return 0;
  }
  if (at_most_one(o->n)) {
    route(error_value(79), {&o->s, &o->s_sq});
    return 1;
  }
  CalcValue n1;
  val_sub(&o->n, &one, &n1, 0);
  spread_outputs(dev, n1, k, &o->s_sq, &o->s);
  return 1;
}

}  // namespace

int list_stddev(const CalcValue* list, OneVarStats* o) { return one_var(list, nullptr, o); }

int list_stddev_freq(const CalcValue* list, const CalcValue* freq, OneVarStats* o) { return one_var(list, freq, o); }

int list_stddev_real(const CalcValue* list, OneVarStats* out) {
  const uint8_t saved = g_setup_record[SETUP_EXACT_RESULTS];
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  int r = list_stddev(list, out);
  g_setup_record[SETUP_EXACT_RESULTS] = saved;
  return r;
}

int list_stddev_freq_real(const CalcValue* list, const CalcValue* freq, OneVarStats* out) {
  const uint8_t saved = g_setup_record[SETUP_EXACT_RESULTS];
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  int r = list_stddev_freq(list, freq, out);
  g_setup_record[SETUP_EXACT_RESULTS] = saved;
  return r;
}
