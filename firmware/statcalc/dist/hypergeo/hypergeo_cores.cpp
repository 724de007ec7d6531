// The hypergeometric distribution's three cores and the validated
// computations behind them.
#include <initializer_list>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/hypergeo/dist_hypergeo.h"
#include "firmware/statcalc/dist/special/special_ops.h"

using namespace special;

namespace {
constexpr uint16_t kErrBreak = 1;
constexpr uint16_t kErrDomain = 16;
constexpr uint16_t kErrArgSize = 76;

// n, M and N whole and not negative, n and M at most N.
uint16_t check_population(const BcdWork& n, const BcdWork& M, const BcdWork& N) {
  for (const BcdWork* v : {&n, &M, &N})
    if (uint16_t code = dist_w_check_nonneg_int(v)) return code;
  if (greater(n, N) || greater(M, N)) return kErrArgSize;
  return 0;
}

// min(n, M): the largest count of successes a draw can hold.
BcdWork support_top(const BcdWork& n, const BcdWork& M) { return less(n, M) ? n : M; }

struct Population {
  BcdWork n, M, N;
};

uint16_t search(const BcdWork* area, const void* ctx, BcdWork* out) {
  const Population& p = *static_cast<const Population*>(ctx);
  return dist_hypergeo_inv_search(*area, p.n, p.M, p.N, out);
}
}  // namespace

uint16_t dist_hypergeo_pd(BcdWork x, BcdWork n, BcdWork M, BcdWork N, BcdWork* out) {
  if (uint16_t code = dist_w_check_integer(&x)) return code;
  if (uint16_t code = check_population(n, M, N)) return code;
  return dist_hypergeo_prob(x, n, M, N, out);
}

uint16_t dist_hypergeo_cd(BcdWork lower, BcdWork upper, BcdWork n, BcdWork M, BcdWork N, BcdWork* out) {
  int32_t lo = 0, hi = 0, top = 0;
  if (uint16_t code = dist_w_check_integer(&lower)) return code;
  if (num_work_to_int32(&lower, &lo)) return kErrDomain;
  if (uint16_t code = dist_w_check_integer(&upper)) return code;
  if (uint16_t code = check_population(n, M, N)) return code;
  if (num_work_to_int32(&upper, &hi)) return kErrDomain;
  *out = BcdWork{};
  if (hi < lo) return kErrArgSize;
  if (lo < 0) lo = 0;
  if (hi < 0) return 0;
  // every term above min(n, M) is 0
  const BcdWork top_w = support_top(n, M);
  if (num_work_to_int32(&top_w, &top) == 0 && hi > top) hi = top;
  BcdWork sum{};
  for (int32_t k = lo; k <= hi; ++k) {
    if (dist_poll()) return kErrBreak;
    BcdWork p;
    if (uint16_t code = dist_hypergeo_prob(integer(k), n, M, N, &p)) return code;
    sum = plus(sum, p);
  }
  *out = sum;
  return 0;
}

uint16_t dist_hypergeo_inv_search(BcdWork area, BcdWork n, BcdWork M, BcdWork N, BcdWork* out) {
  if (uint16_t code = dist_w_check_prob(&area)) return code;
  if (uint16_t code = check_population(n, M, N)) return code;
  const BcdWork top = support_top(n, M);
  *out = BcdWork{};
  if (equal(area, integer(1))) return *out = top, 0;
  if (dist_poll()) return kErrBreak;
  BcdWork sum{};
  for (BcdWork k{};; k = plus(k, integer(1))) {
    BcdWork p;
    if (uint16_t code = dist_hypergeo_prob(k, n, M, N, &p)) return code;
    sum = plus(sum, p);
    BcdWork d = minus(sum, area);
    num_work_to_plain(&d);
    // a sum that rounding leaves just below the Area ends at the top
    if (!negative(d) || !less(k, top)) return *out = k, 0;
    if (dist_poll()) return kErrBreak;
  }
}

uint16_t dist_hypergeo_pd_core(uint16_t mode, HypergeoWork* w) {
  if (mode == 1) return dist_hypergeopd_list(w);
  return dist_hypergeo_pd(w->x, w->n, w->M, w->N, &w->result);
}

uint16_t dist_hypergeo_cd_core(uint16_t mode, HypergeoWork* w) {
  if (mode == 1) return dist_hypergeocd_list(w);
  return dist_hypergeo_cd(w->lower, w->x, w->n, w->M, w->N, &w->result);
}

uint16_t dist_inv_hypergeo_core(uint16_t mode, HypergeoWork* w) {
  if (mode == 1) return dist_invhypergeocd_list(w);
  const Population p{w->n, w->M, w->N};
  return dist_inv_with_recheck(&w->area, search, &p, &w->result);
}
