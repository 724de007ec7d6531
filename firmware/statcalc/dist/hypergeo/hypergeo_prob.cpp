// The hypergeometric probability: exact for small populations, by
// logarithms of binomial coefficients for the others.
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/hypergeo/dist_hypergeo.h"
#include "firmware/statcalc/dist/special/special_ops.h"

using namespace special;

namespace {
constexpr uint16_t kErrBreak = 1;

const BcdWork& twenty() {
  static const BcdWork v = num("20");
  return v;
}

// The failures draws n - x against the failures N - M of the population:
// false when that count is no whole number from 0 to N - M.
bool failures_fit(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N, BcdWork* b, BcdWork* d) {
  *d = minus(N, M);
  *b = minus(n, x);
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
  if (uint16_t code = dist_factorial(n, &fn)) return put(out, fn), code;
  if (uint16_t code = dist_factorial(minus(n, k), &fnk)) return put(out, fnk), code;
  if (uint16_t code = dist_factorial(k, &fk)) return put(out, fk), code;
  return put(out, div(fn, mul(fnk, fk)));
}

uint16_t dist_log_binom(const BcdWork& n, const BcdWork& k, BcdWork* out) {
  int32_t nn = 0, kk = 0;
  if (uint16_t code = num_work_to_int32(&k, &kk)) return *out = k, code;
  if (uint16_t code = num_work_to_int32(&n, &nn)) return *out = n, code;
  const int32_t m = kk < nn - kk ? kk : nn - kk;
  BcdWork sum{};
  for (int32_t j = 1; j <= m; ++j) {
    if (dist_poll()) return num_work_set_error(out, kErrBreak);
    sum = plus(sum, ln(integer(nn + 1 - j)));
    sum = minus(sum, ln(integer(j)));
    if (uint16_t code = num_work_error_code(&sum)) return put(out, sum), code;
  }
  return put(out, sum);
}

uint16_t dist_hypergeo_prob_exact(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N,
                                  BcdWork* out) {
  BcdWork a, b, d, c2, c3;
  if (uint16_t code = dist_binom_exact(M, x, &a)) return code;
  if (!failures_fit(x, n, M, N, &b, &d)) return *out = BcdWork{}, 0;
  if (uint16_t code = dist_binom_exact(d, b, &c2)) return code;
  if (uint16_t code = dist_binom_exact(N, n, &c3)) return code;
  return put(out, div(mul(a, c2), c3));
}

uint16_t dist_hypergeo_prob(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N, BcdWork* out) {
  *out = BcdWork{};
  if (dist_w_check_nonneg_int(&x) || greater(x, M)) return 0;
  if (less(N, twenty())) return dist_hypergeo_prob_exact(x, n, M, N, out);
  BcdWork l1, l2, l3, b, d;
  if (uint16_t code = dist_log_binom(M, x, &l1)) return code;
  if (!failures_fit(x, n, M, N, &b, &d)) return 0;
  if (uint16_t code = dist_log_binom(d, b, &l2)) return code;
  if (uint16_t code = dist_log_binom(N, n, &l3)) return code;
  return put(out, exp(minus(plus(l1, l2), l3)));
}
