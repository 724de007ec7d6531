// The hypergeometric probability: exact for small populations, on 23 digits
// by logarithms of Gamma for the others.
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/hypergeo/dist_hypergeo.h"
#include "firmware/statcalc/dist/hypergeo/hypergeo_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/special_ops.h"

using namespace special;

namespace {

// Computes P(X = x) as C(M, x) C(N - M, n - x) / C(N, n). dist_hypergeo_prob clears the result,
// leaves it 0 for an x outside the support, and then picks a path by N: binomials from factorial
// products below 20, a logarithmic term on 32-bit counts from there on. failures_fit guards both
// paths.
const BcdWork& twenty() {
  static const BcdWork v = num("20");
  return v;
}

// The failures draws n - x against the failures N - M of the population:
// false when that count is no whole number from 0 to N - M.
bool failures_fit(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N, BcdWork* b, BcdWork* d) {
  *d = minus(N, M);
  *b = minus(n, x);
  // With N = 10, M = 8, n = 5, x = 2 three failures would be needed and only two exist, so the
  // answer is false; x above n makes b negative and fails as well.
  return !dist_w_check_nonneg_int(b) && !greater(*b, *d);
}
}  // namespace

uint16_t dist_factorial(const BcdWork& n, BcdWork* out) {
  int32_t count = 0;
  if (uint16_t code = num_work_to_int32(&n, &count)) return num_work_set_error(out, code);
  BcdWork product = integer(1);
  for (int32_t j = 2; j <= count; ++j) product = mul(product, integer(j));
  return put(out, product);
}

uint16_t dist_binom_exact(const BcdWork& n, const BcdWork& k, BcdWork* out) {
  BcdWork fn, fk, fnk;
  // On failure the error value left in the factorial is passed on as the result together with its
  // code.
  if (uint16_t code = dist_factorial(n, &fn)) return put(out, fn), code;
  if (uint16_t code = dist_factorial(minus(n, k), &fnk)) return put(out, fnk), code;
  if (uint16_t code = dist_factorial(k, &fk)) return put(out, fk), code;
  return put(out, div(fn, mul(fnk, fk)));
}

uint16_t dist_hypergeo_prob_exact(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N,
                                  BcdWork* out) {
  BcdWork a, b, d, c2, c3;
  if (uint16_t code = dist_binom_exact(M, x, &a)) return code;
  if (!failures_fit(x, n, M, N, &b, &d)) return *out = BcdWork{}, 0;
  if (uint16_t code = dist_binom_exact(d, b, &c2)) return code;
  if (uint16_t code = dist_binom_exact(N, n, &c3)) return code;
  // For x = 2, n = 3, M = 4, N = 10 this is 6 * 6 / 120 = 0.3.
  return put(out, div(mul(a, c2), c3));
}

uint16_t dist_hypergeo_prob(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N, BcdWork* out) {
  *out = BcdWork{};
  if (dist_w_check_nonneg_int(&x) || greater(x, M)) return 0;
  // Up to 19! = 121645100408832000 the factorials fit in 15 significant digits.
  if (less(N, twenty())) return dist_hypergeo_prob_exact(x, n, M, N, out);
  BcdWork b, d;
  if (!failures_fit(x, n, M, N, &b, &d)) return 0;
  HypergeoPopulation p;
  int32_t k = 0;
  if (uint16_t code = num_work_to_int32(&x, &k)) return code;
  if (uint16_t code = num_work_to_int32(&n, &p.n)) return code;
  if (uint16_t code = num_work_to_int32(&M, &p.M)) return code;
  if (uint16_t code = num_work_to_int32(&N, &p.N)) return code;
  return fine::round(hypergeo_term_fine(p, k), out);
}
