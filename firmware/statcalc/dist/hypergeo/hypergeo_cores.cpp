// The hypergeometric distribution's three cores and the validated
// computations behind them.
#include <initializer_list>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/hypergeo/dist_hypergeo.h"
#include "firmware/statcalc/dist/hypergeo/hypergeo_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
// n, M and N whole and not negative, n and M at most N.
uint16_t check_population(const BcdWork& n, const BcdWork& M, const BcdWork& N) {
  for (const BcdWork* v : {&n, &M, &N})
    if (uint16_t code = dist_w_check_nonneg_int(v)) return code;
  // Equality passes: n = N draws the whole population, and M = N leaves no failures in it.
  if (greater(n, N) || greater(M, N)) return ERR_WRONG_ARGUMENT_SIZE;
  return 0;
}

// min(n, M): the largest count of successes a draw can hold.
BcdWork support_top(const BcdWork& n, const BcdWork& M) { return less(n, M) ? n : M; }

// Carries the three counts in working form through the untyped context pointer of
// dist_inv_with_recheck; search casts it back, so the two must agree on this type.
struct Population {
  BcdWork n, M, N;
};

// The validated population in 32-bit integers; a count beyond them gives
// the conversion's code.
uint16_t population(const BcdWork& n, const BcdWork& M, const BcdWork& N, HypergeoPopulation* p) {
  if (uint16_t code = num_work_to_int32(&n, &p->n)) return code;
  if (uint16_t code = num_work_to_int32(&M, &p->M)) return code;
  return num_work_to_int32(&N, &p->N);
}

uint16_t search(const BcdWork* area, const void* ctx, BcdWork* out) {
  const Population& p = *static_cast<const Population*>(ctx);
  return dist_hypergeo_inv_search(*area, p.n, p.M, p.N, out);
}
}  // namespace

uint16_t dist_hypergeo_pd(BcdWork x, BcdWork n, BcdWork M, BcdWork N, BcdWork* out) {
  // x need only be whole here: a negative or too large x is no error, and dist_hypergeo_prob gives
  // it probability 0.
  if (uint16_t code = dist_w_check_integer(&x)) return code;
  if (uint16_t code = check_population(n, M, N)) return code;
  return dist_hypergeo_prob(x, n, M, N, out);
}

uint16_t dist_hypergeo_cd(BcdWork lower, BcdWork upper, BcdWork n, BcdWork M, BcdWork N, BcdWork* out) {
  int32_t lo = 0, hi = 0;
  if (uint16_t code = dist_w_check_integer(&lower)) return code;
  if (num_work_to_int32(&lower, &lo)) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = dist_w_check_integer(&upper)) return code;
  if (uint16_t code = check_population(n, M, N)) return code;
  // Converted only after the population check, so a bad population is reported ahead of an
  // oversized upper bound but behind an oversized lower one.
  if (num_work_to_int32(&upper, &hi)) return ERR_OUT_OF_DOMAIN;
  *out = BcdWork{};
  if (hi < lo) return ERR_WRONG_ARGUMENT_SIZE;
  // No count lies below 0, so the cleared result stands, even for a population too large for 32
  // bits.
  if (hi < 0) return 0;
  HypergeoPopulation p;
  if (uint16_t code = population(n, M, N, &p)) return code;
  BcdExt sum;
  // The sum clips the bounds to the support. With n = 5, M = 8, N = 10 the support is 3 to 5, so
  // bounds -1 and 4 become 3 and 4, and the result is 1 - P(X = 5) = 1 - 56/252 = 0.778.
  if (uint16_t code = hypergeo_sum_fine(p, lo, hi, &sum)) return code;
  return fine::round(sum, out);
}

uint16_t dist_hypergeo_inv_search(BcdWork area, BcdWork n, BcdWork M, BcdWork N, BcdWork* out) {
  if (uint16_t code = dist_w_check_prob(&area)) return code;
  if (uint16_t code = check_population(n, M, N)) return code;
  *out = BcdWork{};
  // Areas 1 and 0 are both settled before hypergeo_inverse_fine, which expects an area strictly
  // between them.
  if (equal(area, integer(1))) return *out = support_top(n, M), 0;
  if (dist_poll()) return ERR_BREAK;
  // Gives 0 even where the support starts higher, as at 3 for n = 5, M = 8, N = 10.
  if (is_zero(area)) return 0;
  HypergeoPopulation p;
  if (uint16_t code = population(n, M, N, &p)) return code;
  num_work_to_plain(&area);
  int32_t x = 0;
  if (uint16_t code = hypergeo_inverse_fine(p, fine::of(area), &x)) return code;
  return *out = integer(x), 0;
}

uint16_t dist_hypergeo_pd_core(uint16_t mode, HypergeoWork* w) {
  if (mode == 1) return dist_hypergeopd_list(w);
  return dist_hypergeo_pd(w->x, w->n, w->M, w->N, &w->result);
}

uint16_t dist_hypergeo_cd_core(uint16_t mode, HypergeoWork* w) {
  if (mode == 1) return dist_hypergeocd_list(w);
  // The x field serves as the upper bound here.
  return dist_hypergeo_cd(w->lower, w->x, w->n, w->M, w->N, &w->result);
}

uint16_t dist_inv_hypergeo_core(uint16_t mode, HypergeoWork* w) {
  if (mode == 1) return dist_invhypergeocd_list(w);
  // A local copy is enough, since search reads it only during the call below. Area and population
  // are checked in dist_hypergeo_inv_search, not here.
  const Population p{w->n, w->M, w->N};
  return dist_inv_with_recheck(&w->area, search, &p, &w->result);
}
