// The one-variable statistics of a list: two passes, the sums tidied with
// the trailing-digit rounding, errors routed to the outputs that depend on
// the failing sum. The variances always get what the deviations get.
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

}  // namespace

void list_stats_set_error(uint16_t code, OneVarStats* o) {
  route(error_value(code), {&o->n, &o->mean, &o->sum, &o->sum_sq, &o->sigma, &o->s, &o->sigma_sq, &o->s_sq});
}

namespace {

bool is_zero(const CalcValue& v) {
  BcdReal x;
  std::memcpy(x.bytes, v.b, 12);
  return !val_is_error(v.b) && num_sign(&x) == kNum3Equal;
}

bool at_most_one(const CalcValue& v) {
  BcdReal x, one{};
  std::memcpy(x.bytes, v.b, 12);
  one.bytes[0] = 0x10, one.bytes[1] = 0x01;
  return num_compare(&x, &one, 10) == 1;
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
  const CalcValue one = [] {
    CalcValue v{};
    v.b[0] = 0x10, v.b[1] = 0x01;
    return v;
  }();
  CalcValue sw{}, sx{}, sxx{};
  for (uint32_t k = 0; k < m; ++k) {
    CalcValue x, w = one, t, u, xw;
    val_elem_get(list, xs, k, &x);
    if (freq) {
      val_elem_get(freq, fs, k, &w);
      BcdReal f;
      std::memcpy(f.bytes, w.b, 12);
      if (num_sign(&f) == kNum3FirstGreater) {
        list_stats_set_error(16, o);
        return 0;
      }
      val_add(&sw, &w, &t, 0);
      sw = t;
    }
    val_mul(&x, &w, &xw, 0);
    val_add(&sx, &xw, &t, 0);
    sx = t;
    val_mul(&x, &xw, &u, 0);
    val_add(&sxx, &u, &t, 0);
    sxx = t;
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
  if (val_is_error(o->sum_sq.b)) {
    route(o->sum_sq, {&o->sigma, &o->s, &o->sigma_sq, &o->s_sq});
    return 1;
  }
  if (num_poll_break()) {
    list_stats_set_error(1, o);
    return 0;
  }
  CalcValue dev{};
  for (uint32_t k = 0; k < m; ++k) {
    CalcValue x, w = one, d, d2, dw, t;
    val_elem_get(list, xs, k, &x);
    if (freq) val_elem_get(freq, fs, k, &w);
    val_sub(&x, &o->mean, &d, 0);
    val_mul(&d, &d, &d2, 0);
    val_mul(&d2, &w, &dw, 0);
    val_add(&dev, &dw, &t, 0);
    dev = t;
    if (num_poll_break()) {
      list_stats_set_error(1, o);
      return 0;
    }
  }
  CalcValue n1, pop, smp;
  val_sub(&o->n, &one, &n1, 0);
  val_div(&dev, &o->n, &pop, 0);
  o->sigma_sq = trimmed(at_least_zero(pop));
  o->sigma = root_trimmed(o->sigma_sq);
  if (freq && num_poll_break()) {
    list_stats_set_error(1, o);
    return 0;
  }
  if (at_most_one(o->n)) {
    route(error_value(79), {&o->s, &o->s_sq});
    return 1;
  }
  val_div(&dev, &n1, &smp, 0);
  o->s_sq = trimmed(at_least_zero(smp));
  o->s = root_trimmed(o->s_sq);
  return 1;
}

}  // namespace

int list_stddev(const CalcValue* list, OneVarStats* o) { return one_var(list, nullptr, o); }

int list_stddev_freq(const CalcValue* list, const CalcValue* freq, OneVarStats* o) {
  return one_var(list, freq, o);
}

int list_stddev_real(const CalcValue* list, OneVarStats* out) {
  const uint8_t saved = g_setup_record[kSetupExactResults];
  g_setup_record[kSetupExactResults] = 0;
  int r = list_stddev(list, out);
  g_setup_record[kSetupExactResults] = saved;
  return r;
}

int list_stddev_freq_real(const CalcValue* list, const CalcValue* freq, OneVarStats* out) {
  const uint8_t saved = g_setup_record[kSetupExactResults];
  g_setup_record[kSetupExactResults] = 0;
  int r = list_stddev_freq(list, freq, out);
  g_setup_record[kSetupExactResults] = saved;
  return r;
}
