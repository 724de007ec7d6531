// The one-variable statistics of a list: two passes, the sums tidied with
// the trailing-digit rounding, errors routed to the outputs that depend on
// the failing sum. The variances always get what the deviations get.
#include <cstring>
#include <initializer_list>

#include "firmware/calc/list_aggregates.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/statcalc/stat_checks.h"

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

int list_stddev(const CalcValue* list, OneVarStats* o) {
  BcdReal count;
  if (uint16_t e = list_count_real(list, &count)) {
    list_stats_set_error(e, o);
    return 0;
  }
  const uint32_t m = val_count(list);
  const uint8_t* block = val_block(list);
  if (!block) {
    list_stats_set_error(4, o);
    return 0;
  }
  o->n = CalcValue{};
  std::memcpy(o->n.b, count.bytes, 12);
  CalcValue sx{}, sxx{};
  for (uint32_t k = 0; k < m; ++k) {
    CalcValue x, t, u;
    val_elem_get(list, block, k, &x);
    val_add(&sx, &x, &t, 0);
    sx = t;
    val_mul(&x, &x, &u, 0);
    val_add(&sxx, &u, &t, 0);
    sxx = t;
    if (num_poll_break()) {
      list_stats_set_error(1, o);
      return 0;
    }
  }
  sx = trimmed(sx);
  sxx = trimmed(sxx);
  o->sum = sx;
  o->sum_sq = sxx;
  if (val_is_error(sx.b)) {
    route(sx, {&o->mean, &o->sum, &o->sum_sq, &o->sigma, &o->s, &o->sigma_sq, &o->s_sq});
    return 1;
  }
  CalcValue q;
  val_div(&sx, &o->n, &q, 0);
  o->mean = trimmed(q);
  if (val_is_error(sxx.b)) {
    route(sxx, {&o->sum_sq, &o->sigma, &o->s, &o->sigma_sq, &o->s_sq});
    return 1;
  }
  if (num_poll_break()) {
    list_stats_set_error(1, o);
    return 0;
  }
  CalcValue dev{};
  for (uint32_t k = 0; k < m; ++k) {
    CalcValue x, d, d2, t;
    val_elem_get(list, block, k, &x);
    val_sub(&x, &o->mean, &d, 0);
    val_mul(&d, &d, &d2, 0);
    val_add(&dev, &d2, &t, 0);
    dev = t;
    if (num_poll_break()) {
      list_stats_set_error(1, o);
      return 0;
    }
  }
  const CalcValue one = [] {
    CalcValue v{};
    v.b[0] = 0x10, v.b[1] = 0x01;
    return v;
  }();
  CalcValue n1, pop, smp;
  val_sub(&o->n, &one, &n1, 0);
  val_div(&dev, &o->n, &pop, 0);
  o->sigma_sq = trimmed(at_least_zero(pop));
  o->sigma = root_trimmed(o->sigma_sq);
  if (m <= 1) {
    route(error_value(79), {&o->s, &o->s_sq});
    return 1;
  }
  val_div(&dev, &n1, &smp, 0);
  o->s_sq = trimmed(at_least_zero(smp));
  o->s = root_trimmed(o->s_sq);
  return 1;
}

int list_stddev_real(const CalcValue* list, OneVarStats* out) {
  const uint8_t saved = g_setup_record[kSetupExactResults];
  g_setup_record[kSetupExactResults] = 0;
  int r = list_stddev(list, out);
  g_setup_record[kSetupExactResults] = saved;
  return r;
}
