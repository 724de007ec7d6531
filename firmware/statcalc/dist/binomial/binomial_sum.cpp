/*
 * Sums binomial terms from x away from the mode, each derived from the last by a ratio, and takes
 * the other tail as 1 minus the sum.
 */
#include "firmware/statcalc/dist/binomial/binomial_sum.h"

#include "firmware/number/poll/num_poll.h"
#include "firmware/statcalc/dist/binomial/binomial_term.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "registry/error_codes.h"

using namespace fine;

uint16_t binomial_tails_sum(int32_t n, const BcdWork& p, int32_t x, BcdWork* below, BcdWork* above) {
  const BcdExt one = of(1), pe = of(p), qe = sub(one, pe);
  const BcdExt odds = div(pe, qe);
  // the mode is floor((n + 1) p): terms fall away from it on either side
  BcdExt mode = mul(of(n + 1), pe);
  bcd_intg(&mode);
  const bool low_side = less(of(x), mode);
  // For n = 10 and p = 0.5 the mode is 5: x = 3 sums 3 down to 0, x = 7 sums 8 up to 10. The upper
  // side starts at x + 1 because x belongs to below.
  int32_t k = low_side ? x : x + 1;
  BcdWork trials, first;
  bcd_from_int32(n, &trials);
  bcd_from_int32(k, &first);
  BcdExt term = binomial_term_fine(trials, first, p), sum = term;
  for (int32_t steps = 1; low_side ? k > 0 : k < n; ++steps) {
    if (low_side) {
      term = div(mul(term, of(k)), mul(of(n - k + 1), odds));
      --k;
    } else {
      term = div(mul(mul(term, of(n - k)), odds), of(k + 1));
      ++k;
    }
    if (is_zero(term)) break;
    sum = add(sum, term);
    if (negligible(term, sum, 25)) break;
    // The break key is polled once every 256 terms; a break leaves both outputs unwritten.
    if ((steps & 255) == 0 && num_poll_break()) return ERR_BREAK;
  }
  const BcdExt rest = sub(one, sum);
  if (uint16_t code = round(low_side ? sum : rest, below)) return code;
  return round(low_side ? rest : sum, above);
}
