// Mean( and Median( of one list, and Mean( with frequencies.
#include <cstring>

#include "firmware/calc/list_aggregates.h"
#include "firmware/calc/list_sort.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/statcalc/stat_checks.h"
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

}  // namespace

CalcValue* list_mean(const CalcValue* list, CalcValue* r) {
  BcdReal n;
  if (uint16_t e = list_count_real(list, &n)) return fail(r, e);
  CalcValue sum, nv = real_value(n), q;
  list_sum(list, &sum);
  val_div(&sum, &nv, &q, 0);
  if (val_is_error(q.b)) *r = q;
  else val_trim_digits(&q, r);
  return r;
}

CalcValue* list_mean_freq(const CalcValue* data, const CalcValue* freq, CalcValue* r) {
  BcdReal n;
  if (uint16_t e = list_count_real(data, &n)) return fail(r, e);
  if (uint16_t e = list_count_real(freq, &n)) return fail(r, e);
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
  if (uint16_t e = list_count_real(list, &n)) return fail(r, e);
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
  if (count % 2) {
    *r = real_value(copy[count / 2]);
  } else {
    CalcValue a = real_value(copy[count / 2 - 1]), b = real_value(copy[count / 2]), s, two{}, q;
    two.b[0] = 0x10, two.b[1] = 0x02;
    val_add(&a, &b, &s, 0);
    val_div(&s, &two, &q, 0);
    if (val_is_error(q.b)) *r = q;
    else val_trim_digits(&q, r);
  }
  var_free(h);
  return r;
}
