#include "firmware/statcalc/dist/hypergeo/hypergeo_fine.h"

#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/special/beta_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "registry/error_codes.h"

using namespace fine;

namespace {
BcdExt of64(int64_t v) {
  // whole numbers up to 4E18, exact on 23 digits
  const int64_t high = v / 1000000000, low = v % 1000000000;
  return add(mul(of(static_cast<int32_t>(high)), of(1000000000)), of(static_cast<int32_t>(low)));
}

// A sum as the working form holds it: an Area that is a cumulative
// probability to all of its digits is met, not missed by the last digits of
// the longer form.
BcdExt working(const BcdExt& v) {
  BcdWork w;
  round(v, &w);
  return of(w);
}

// ln C(a, b) = W(b + 1, a - b + 1) - (b + 1) ln x - (a - b + 1) ln y -
// ln(a + 1) for any x + y = 1, W the log weight of the beta family. A term
// is three such choices, whose ln x and ln y leave one of each:
// ln P(X = k) = W1 + W2 - W3 - ln x - ln y - ln(M + 1) - ln(N - M + 1) +
// ln(N + 1). With x = (n + 1)/(N + 2), every W is near its peak around the
// mode and in the deviance form, so that the logarithms of Gamma at a
// population of 2E9 (about 4E10) never cancel one another.
struct Weight {
  BcdExt alpha, beta, shift;  // shift = x beta - y alpha
};

// W(alpha, beta) at x = (n + 1)/(N + 2): its shift
// ((n + 1) (alpha + beta) - alpha (N + 2)) / (N + 2) from whole numbers.
Weight weight(const HypergeoPopulation& p, int64_t alpha, int64_t beta) {
  const BcdExt a = of64(alpha), b = of64(beta), n1 = of64(int64_t{p.n} + 1), n2 = of64(int64_t{p.N} + 2);
  const BcdExt num = sub(mul(n1, add(a, b)), mul(a, n2));
  return {a, b, div(num, n2)};
}

BcdExt log_weight(const Weight& w, const BcdExt& x, const BcdExt& y) {
  return beta_log_weight(w.alpha, w.beta, x, y, &w.shift);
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
    if (dist_poll()) return ERR_BREAK;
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
  const int64_t n = p.n, M = p.M, N = p.N;
  const BcdExt x = div(of64(n + 1), of64(N + 2)), y = div(of64(N - n + 1), of64(N + 2));
  BcdExt l =
      add(log_weight(weight(p, k + 1, M - k + 1), x, y), log_weight(weight(p, n - k + 1, N - M - n + k + 1), x, y));
  l = sub(l, log_weight(weight(p, n + 1, N - n + 1), x, y));
  l = sub(l, add(ln(x), ln(y)));
  l = sub(l, add(ln(of64(M + 1)), ln(of64(N - M + 1))));
  return exp(add(l, ln(of64(N + 1))));
}

uint16_t hypergeo_sum_fine(const HypergeoPopulation& p, int32_t lo, int32_t hi, BcdExt* out) {
  *out = BcdExt{};
  if (lo < p.lowest()) lo = p.lowest();
  if (hi > p.top()) hi = p.top();
  if (lo > hi) return 0;
  if (lo == p.lowest() && hi == p.top()) return *out = of(1), 0;  // the whole support
  const int32_t mode = p.mode();
  if (lo <= mode && mode <= hi) {
    // the bulk of the mass: 1 less the tails outside, each summed outwards
    // from its edge, so that a probability near 1 never passes it
    BcdExt below{}, above{};
    if (lo > p.lowest())
      if (uint16_t code = walk(p, lo - 1, p.lowest(), &below)) return code;
    if (hi < p.top())
      if (uint16_t code = walk(p, hi + 1, p.top(), &above)) return code;
    *out = sub(of(1), add(below, above));
    return 0;
  }
  // a tail: its terms fall away from the mode
  return mode < lo ? walk(p, lo, hi, out) : walk(p, hi, lo, out);
}

uint16_t hypergeo_inverse_fine(const HypergeoPopulation& p, const BcdExt& area, int32_t* out) {
  const BcdExt one = of(1), half = div(one, of(2));
  if (!greater(area, half)) {
    int32_t k = first_counting(p, p.lowest());
    BcdExt sum = hypergeo_term_fine(p, k), term = sum;
    while (less(working(sum), area) && k < p.top()) {
      if (dist_poll()) return ERR_BREAK;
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
    if (dist_poll()) return ERR_BREAK;
    above = add(above, term);
    if (greater(working(above), rest)) break;
    term = div(term, ratio_up(p, k - 1));
    --k;
  }
  return *out = k, 0;
}
