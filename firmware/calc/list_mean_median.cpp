// Mean( and Median( of one list and with frequencies.
#include <cstring>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/calc_num.h"
#include "firmware/calc/list_aggregates.h"
#include "firmware/calc/list_sort.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/statcalc/regress/list_sums.h"
#include "firmware/statcalc/regress/stat_freq.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

CalcValue real_value(const BcdReal& x) {
  CalcValue v{};
  std::memcpy(v.b, x.bytes, 12);
  return v;
}

CalcValue* fail(CalcValue* r, uint16_t code) {
  std::memset(r->b, 0, sizeof r->b);
  val_set_err(r, code);
  return r;
}

// (a + b) / 2, trimmed unless an error.
void midpoint(const BcdReal& a, const BcdReal& b, CalcValue* r) {
  CalcValue x = real_value(a), y = real_value(b), s, two{}, q;
  two.b[0] = 0x10, two.b[1] = 0x02;
  val_add(&x, &y, &s, 0);
  val_div(&s, &two, &q, 0);
  if (val_is_error(q.b))
    *r = q;
  else
    val_trim_digits(&q, r);
}

// The value where the walk stopped: x_i when the weight went below half, the
// next value or the midpoint when it met half exactly.
void pick(const BcdReal* xs, uint32_t m, uint32_t i, bool below, bool take_next, CalcValue* r) {
  const uint32_t next = i + 1 < m ? i + 1 : i;  // half is met before the last pair ends
  if (below)
    *r = real_value(xs[i]);
  else if (take_next)
    *r = real_value(xs[next]);
  else
    midpoint(xs[i], xs[next], r);
}

void median_integral(const BcdReal* xs, const BcdReal* fs, uint32_t m, uint32_t total, CalcValue* r) {
  int64_t h = total / 2;
  uint32_t i = 0;
  for (; i < m; ++i) {
    h -= stat_freq_count(&fs[i]);
    if (h <= 0) break;
  }
  if (i == m) i = m - 1;
  pick(xs, m, i, h < 0, total % 2 == 1, r);
}

// Decimal weights are scaled by the total's denominator (or the total itself
// when it has no fraction form) so that the walk subtracts exact steps.
void median_decimal(const BcdReal* xs, const BcdReal* fs, uint32_t m, const BcdReal& total, CalcValue* r) {
  BcdReal frac, whole, num, k, h, two{}, t;
  num_func_exact(63, &total, &frac);
  if (num_is_fraction(&frac))
    num_fraction_parts(&frac, &whole, &num, &k);
  else
    k = frac;
  two.bytes[0] = 0x10, two.bytes[1] = 0x02;
  num_binop(&total, &k, kOpMul, &t);
  num_binop(&t, &two, kOpDiv, &h);
  uint32_t i = 0;
  for (; i < m && !num_is_error_value(&h); ++i) {
    BcdReal step, left;
    num_binop(&fs[i], &k, kOpMul, &step);
    num_binop(&h, &step, kOpSub, &left);
    h = left;
    if (num_is_error_value(&h) || num_sign(&h) != kNum3FirstSmaller) break;
  }
  if (num_is_error_value(&h)) {
    *r = real_value(h);
    return;
  }
  if (i == m) i = m - 1;
  pick(xs, m, i, num_sign(&h) == kNum3FirstGreater, false, r);
}

}  // namespace

uint16_t calc_list_count(const CalcValue* list, BcdReal* n) {
  ListRef ref;
  std::memcpy(ref.b, list->b, 12);
  CalcValue count;
  if (!list_count_value(&ref, &count)) return count.b[1];
  std::memcpy(n->bytes, count.b, 12);
  return 0;
}

CalcValue* list_mean(const CalcValue* list, CalcValue* r) {
  BcdReal n;
  if (uint16_t e = calc_list_count(list, &n)) return fail(r, e);
  CalcValue sum, nv = real_value(n), q;
  list_sum(list, &sum);
  val_div(&sum, &nv, &q, 0);
  if (val_is_error(q.b)) *r = q;
  else val_trim_digits(&q, r);
  return r;
}

CalcValue* list_mean_freq(const CalcValue* data, const CalcValue* freq, CalcValue* r) {
  BcdReal n;
  if (uint16_t e = calc_list_count(data, &n)) return fail(r, e);
  if (uint16_t e = calc_list_count(freq, &n)) return fail(r, e);
  const uint32_t count = val_count(data);
  if (val_count(freq) != count) return fail(r, 9);
  const uint8_t* xs = val_block(data);
  const uint8_t* fs = val_block(freq);
  if (!xs || !fs) return fail(r, 4);
  CalcValue total_f, total{}, q;
  list_sum(freq, &total_f);
  for (uint32_t k = 0; k < count; ++k) {
    CalcValue x, f, p, t;
    val_elem_get(data, xs, k, &x);
    val_elem_get(freq, fs, k, &f);
    BcdReal fr;
    std::memcpy(fr.bytes, f.b, 12);
    // zero compared with f: greater means f < 0; an error frequency keeps its code
    int sign = num_sign(&fr);
    if (val_is_error(f.b)) return fail(r, f.b[1]);
    if (sign == kNum3FirstGreater) return fail(r, 16);
    val_mul(&x, &f, &p, 0);
    val_add(&total, &p, &t, 0);
    total = t;
  }
  val_div(&total, &total_f, &q, 0);
  if (val_is_error(q.b)) *r = q;
  else val_trim_digits(&q, r);
  return r;
}

CalcValue* list_median(const CalcValue* list, CalcValue* r) {
  BcdReal n;
  if (uint16_t e = calc_list_count(list, &n)) return fail(r, e);
  const uint32_t count = val_count(list);
  const uint8_t* block = val_block(list);
  const uint32_t h = block ? var_alloc(12 * count) : 0;
  if (!h) return fail(r, 4);
  auto* copy = static_cast<BcdReal*>(var_work_block_ptr(h));
  std::memcpy(copy, block, 12 * count);
  if (list_sort_reals(count, copy)) {
    var_free(h);
    return fail(r, 1);
  }
  if (count % 2)
    *r = real_value(copy[count / 2]);
  else
    midpoint(copy[count / 2 - 1], copy[count / 2], r);
  var_free(h);
  return r;
}

// Median( with frequencies: the pairs with a non-zero frequency are copied,
// sorted by value and walked until half of the total weight is used up.
CalcValue* list_median_freq(const CalcValue* data, const CalcValue* freq, CalcValue* r) {
  if (val_is_error(data->b)) return fail(r, data->b[1]);
  if (val_is_error(freq->b)) return fail(r, freq->b[1]);
  const uint32_t count = val_count(data);
  if (val_count(freq) != count || count < 1 || count > 999) return fail(r, 9);
  if (val_is_complex(data->b) || val_is_complex(freq->b)) return fail(r, 25);
  const uint8_t* xin = val_block(data);
  const uint8_t* fin = val_block(freq);
  const uint32_t hx = xin && fin ? var_alloc(12 * count) : 0;
  const uint32_t hf = hx ? var_alloc(12 * count) : 0;
  if (!hf) {
    if (hx) var_free(hx);
    return fail(r, 4);
  }
  xin = val_block(data), fin = val_block(freq);  // the allocations may move blocks
  auto* xs = static_cast<BcdReal*>(var_work_block_ptr(hx));
  auto* fs = static_cast<BcdReal*>(var_work_block_ptr(hf));
  uint32_t m = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* f = fin + 12 * k;
    if (f[0] == 0 && f[1] == 0) continue;  // a zero frequency drops its pair
    std::memcpy(xs[m].bytes, xin + 12 * k, 12);
    std::memcpy(fs[m].bytes, f, 12);
    ++m;
  }
  BcdReal total;
  int32_t whole = 0;
  uint16_t e = stat_freq_copy(fs, fs, m, &total, &whole);
  if (!e) e = static_cast<uint16_t>(list_sort_pairs(m, xs, fs));
  if (e)
    fail(r, e);
  else if (whole >= 0)
    median_integral(xs, fs, m, static_cast<uint32_t>(whole), r);
  else
    median_decimal(xs, fs, m, total, r);
  var_free(hf);
  var_free(hx);
  return r;
}
