// The normal probability plot: the data sorted, and for the i-th of n
// points the standard normal quantile of (2i - 1) / (2n) from a polynomial
// in w = -ln(4p(1 - p)).
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/regress/graph_stats.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_services.h"
#include "firmware/storage/workblock/workblock.h"

namespace {

// From the highest power down.
constexpr const char* kProbit[] = {
    "6.936233982E-13", "3.657763036E-11", "-3.231081277E-9", "8.360937017E-8", "-1.04527497E-6", "5.824238515E-6",
    "6.841218299E-6",  "-2.250947176E-4", "-8.364353589E-4", "3.706987906E-2", "1.570796288",
};

int32_t work_list(int32_t k) { return kStatWorkListBase + k; }

}  // namespace

// Works from 4pq, which is the same for p and 1 - p, so the polynomial gives only the size of z
// and q settles its sign. At p = 1/2 the product is 1, so w and z are both 0.
uint16_t stat_npp_probit(const BcdReal* q, const BcdReal* p, BcdReal* out) {
  if (reg_poll()) return 1;
  const BcdReal two = reg::integer(2);
  const BcdReal product = reg::mul(reg::mul(reg::mul(*p, *q), two), two);
  const BcdReal w = reg::fx(50, reg::fn(reg::kFnLn, product));  // 50: negation
  BcdReal s = reg::mul(reg::parse(kProbit[0]), w);
  // Horner's scheme, but the last step multiplies by w as well: the polynomial has no constant
  // term, and z goes to 0 together with w.
  for (int k = 1; k <= 10; ++k) s = reg::mul(reg::add(s, reg::parse(kProbit[k])), w);
  BcdReal z = reg::fn(reg::kFnSqrt, s);
  if (reg::is_error(z)) return 3;
  // q below 1/2 means p above 1/2, where the root is kept positive; otherwise z is negated.
  if (!reg::holds(*q, reg::kRelLt, reg::div(reg::integer(1), two))) z = reg::fx(50, z);
  *out = z;
  return 0;
}

uint16_t stat_npp_quantile(const BcdReal* p, BcdReal* out) {
  const BcdReal q = reg::sub(reg::integer(1), *p);
  // Both tails must be above zero: at p = 0 or p = 1 the product would be 0, which has no
  // logarithm.
  if (!reg::holds(*p, reg::kRelGt, BcdReal{}) || !reg::holds(q, reg::kRelGt, BcdReal{})) return 3;
  return stat_npp_probit(&q, p, out);
}

// i counts from 1. For n = 4 the results are 1/8, 3/8, 5/8 and 7/8, so with i in 1..n none reaches
// 0 or 1 and stat_npp_quantile accepts them.
uint16_t stat_npp_probability(uint32_t n, uint32_t i, BcdReal* out) {
  if (reg_poll()) return 1;
  *out = reg::div(reg::integer(static_cast<int32_t>(2 * i - 1)), reg::integer(static_cast<int32_t>(2 * n)));
  return reg::is_error(*out) ? out->bytes[1] : 0;
}

uint16_t stat_normal_plot_data(int32_t data, int32_t a, int32_t b) {
  reg_arm_break();
  CalcValue v;
  if (data < 1 || data > 26 || !reg_find_list(0, static_cast<uint16_t>(data), &v)) return 25;
  const ListRef list = reg::listref_of(v);
  if (val_is_complex(list.b) || val_kind(list.b) != ValKind::List) return 25;
  const uint32_t n = listref_count(list);
  // The data are copied before list A is made: making an item moves the
  // stored elements that the list value points at.
  const uint32_t h = var_alloc(12 * n);
  if (!h) return 4;
  // The block's address is asked for again at each use, so no pointer to it is held across the
  // calls that make and fill lists.
  for (uint32_t i = 0; i < n; ++i) static_cast<BcdReal*>(var_work_block_ptr(h))[i] = reg::elem(list, i);
  uint16_t code = static_cast<uint16_t>(reg_sort_reals(n, static_cast<BcdReal*>(var_work_block_ptr(h))));
  // From here to the release a failure only sets the code, so the block is freed on each path.
  if (!code && stat_make_list(work_list(a), n)) code = 4;
  for (uint32_t i = 0; i < n && !code; ++i)
    if (stat_put_list_element(work_list(a), i + 1, &static_cast<BcdReal*>(var_work_block_ptr(h))[i])) code = 4;
  var_free(h);
  if (code) return code;
  if (stat_make_list(work_list(b), n)) return 4;
  // The quantiles depend on n alone, so the block is no longer needed. They rise with i as the
  // sorted data do, which pairs item i of the two lists.
  for (uint32_t i = 1; i <= n; ++i) {
    BcdReal p, z;
    if (uint16_t e = stat_npp_probability(n, i, &p)) return e;
    if (uint16_t e = stat_npp_quantile(&p, &z)) return e;
    if (stat_put_list_element(work_list(b), i, &z)) return 4;
    if (reg_poll()) return 1;
  }
  return 0;
}
