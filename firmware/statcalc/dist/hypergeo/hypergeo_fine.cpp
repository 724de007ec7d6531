#include "firmware/statcalc/dist/hypergeo/hypergeo_fine.h"

#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/gamma_fine.h"

using namespace fine;

namespace {
constexpr uint16_t kErrBreak = 1;

// A sum as the working form holds it: an Area that is a cumulative
// probability to all of its digits is met, not missed by the last digits of
// the longer form.
BcdExt working(const BcdExt& v) {
  BcdWork w;
  round(v, &w);
  return of(w);
}

// ln C(a, b) = ln Gamma(a + 1) - ln Gamma(b + 1) - ln Gamma(a - b + 1).
BcdExt log_choose(int32_t a, int32_t b) {
  const BcdExt one = of(1);
  BcdExt l = sub(gamma_log_fine(add(of(a), one)), gamma_log_fine(add(of(b), one)));
  return sub(l, gamma_log_fine(add(sub(of(a), of(b)), one)));
}

// P(X = k + 1) / P(X = k) = (M - k)(n - k) / ((k + 1)(N - M - n + k + 1)).
BcdExt ratio_up(const HypergeoPopulation& p, int32_t k) {
  const BcdExt ke = of(k), one = of(1);
  const BcdExt num = mul(sub(of(p.M), ke), sub(of(p.n), ke));
  const BcdExt den = mul(add(ke, one), add(sub(sub(of(p.N), of(p.M)), of(p.n)), add(ke, one)));
  return div(num, den);
}

// Walks from `from` to `to` away from the mode (one step at a time, either
// way), adding the terms until they no longer count: the first term by
// logarithms, the others by their ratio.
uint16_t walk(const HypergeoPopulation& p, int32_t from, int32_t to, BcdExt* sum) {
  const int32_t step = to >= from ? 1 : -1;
  BcdExt term = hypergeo_term_fine(p, from);
  for (int32_t k = from;; k += step) {
    if (dist_poll()) return kErrBreak;
    *sum = add(*sum, term);
    if (k == to || is_zero(term) || negligible(term, *sum, 25)) return 0;
    term = step > 0 ? mul(term, ratio_up(p, k)) : div(term, ratio_up(p, k - 1));
  }
}

// The first k from `from` towards the mode whose term the 23-digit form
// holds: the terms rise towards the mode, where none is 0, so that those
// skipped are 0 on that form too.
int32_t first_counting(const HypergeoPopulation& p, int32_t from) {
  if (!is_zero(hypergeo_term_fine(p, from))) return from;
  int32_t zero = from, counting = p.mode();
  while (counting - zero > 1 || zero - counting > 1) {
    const int32_t mid = zero + (counting - zero) / 2;
    (is_zero(hypergeo_term_fine(p, mid)) ? zero : counting) = mid;
  }
  return counting;
}
}  // namespace

BcdExt hypergeo_term_fine(const HypergeoPopulation& p, int32_t k) {
  if (k < p.lowest() || k > p.top()) return BcdExt{};
  BcdExt l = add(log_choose(p.M, k), log_choose(p.N - p.M, p.n - k));
  return exp(sub(l, log_choose(p.N, p.n)));
}

uint16_t hypergeo_sum_fine(const HypergeoPopulation& p, int32_t lo, int32_t hi, BcdExt* out) {
  *out = BcdExt{};
  if (lo < p.lowest()) lo = p.lowest();
  if (hi > p.top()) hi = p.top();
  if (lo > hi) return 0;
  // the terms fall away from the mode on either side
  const int32_t mode = p.mode(), split = mode < lo ? lo - 1 : mode > hi ? hi : mode;
  if (split >= lo)
    if (uint16_t code = walk(p, split, lo, out)) return code;
  if (split < hi)
    if (uint16_t code = walk(p, split + 1, hi, out)) return code;
  return 0;
}

uint16_t hypergeo_inverse_fine(const HypergeoPopulation& p, const BcdExt& area, int32_t* out) {
  const BcdExt one = of(1), half = div(one, of(2));
  if (!greater(area, half)) {
    int32_t k = first_counting(p, p.lowest());
    BcdExt sum = hypergeo_term_fine(p, k), term = sum;
    while (less(working(sum), area) && k < p.top()) {
      if (dist_poll()) return kErrBreak;
      term = mul(term, ratio_up(p, k));
      sum = add(sum, term);
      ++k;
    }
    return *out = k, 0;
  }
  // P(X > k - 1) = P(X > k) + P(X = k), against 1 - area
  const BcdExt rest = sub(one, area);
  int32_t k = first_counting(p, p.top());
  BcdExt above{}, term = hypergeo_term_fine(p, k);
  while (k > p.lowest()) {
    if (dist_poll()) return kErrBreak;
    above = add(above, term);
    if (greater(working(above), rest)) break;
    term = div(term, ratio_up(p, k - 1));
    --k;
  }
  return *out = k, 0;
}
