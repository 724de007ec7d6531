/*
 * Computes interest, rate conversions and cost, sell and margin directly from the record's fields,
 * with rates and margins in percent. Failures travel through the arithmetic as error values, which
 * some formulas turn into one common code.
 */
#include "firmware/finance/commands/fina_short.h"

#include "firmware/finance/dates/fina_dates.h"
#include "firmware/finance/fina_real.h"
#include "registry/error_codes.h"

namespace {
BcdReal no_solution_on_error(const BcdReal& r) { return fina_error_code(r) ? fina_error(ERR_INVALID_SETTING) : r; }
BcdReal hundred() { return fina_int(100); }
}  // namespace

// 73 days of 365 at 10 % on a PV of -1000 give 0.2 x 0.1 x 1000 = 20.
BcdReal fina_simple_interest(const FinaMemory& m) {
  const BcdReal year = fina_int(fina_day_count_360() ? 360 : 365);
  const BcdReal i = fina_div(m.rate, hundred());
  return fina_neg(fina_mul(fina_mul(fina_div(m.n, year), i), m.pv));
}

BcdReal fina_simple_future_value(const FinaMemory& m) { return fina_sub(fina_simple_interest(m), m.pv); }

// 12 % compounded 12 times is 1.01^12 - 1, about 12.68 %.
BcdReal fina_effective_rate(const FinaMemory& m) {
  const BcdReal per_period = fina_div(fina_div(m.rate, m.n), hundred());
  return no_solution_on_error(fina_mul(fina_pow1p_minus_1(per_period, m.n), hundred()));
}

// The n-th root of 1 + i is taken through its logarithm.
BcdReal fina_nominal_rate(const FinaMemory& m) {
  const BcdReal grown = fina_pow10_minus_1(fina_div(fina_log10_1p(fina_div(m.rate, hundred())), m.n));
  return no_solution_on_error(fina_mul(fina_mul(grown, hundred()), m.n));
}

BcdReal fina_cost(const FinaMemory& m) {
  return fina_mul(m.sell, fina_sub(fina_int(1), fina_div(m.margin, hundred())));
}

// A cost of 80 at a 20 % margin sells at 80 / 0.8 = 100.
BcdReal fina_sell(const FinaMemory& m) {
  return fina_div(m.cost, fina_sub(fina_int(1), fina_div(m.margin, hundred())));
}

BcdReal fina_margin(const FinaMemory& m) {
  const BcdReal ratio = no_solution_on_error(fina_div(m.cost, m.sell));
  return fina_mul(fina_sub(fina_int(1), ratio), hundred());
}
