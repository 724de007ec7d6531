// Mean( and Median( of one list.
#include <cstring>

#include "firmware/calc/list_aggregates.h"
#include "firmware/calc/list_sort.h"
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
