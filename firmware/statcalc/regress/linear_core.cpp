// The straight-line least-squares fit behind LinearReg and the fits on
// logarithms. The sums run on the data shifted by their minima, and every
// value entering them is taken as the simple fraction it rounds (FuncCode
// 63), so that data such as 0.1 steps add up exactly.
#include <initializer_list>

#include "firmware/statcalc/regress/polynomial_fine.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/reg_shared.h"
#include "firmware/statcalc/regress/regress.h"

namespace {

using reg::add;
using reg::div;
using reg::mul;
using reg::sub;

struct LineSums {
  BcdReal n{}, su{}, sv{}, suv{}, suu{}, svv{};
};

BcdReal exact(const BcdReal& x) { return reg::fx(reg::kFnFraction, x); }

// r and r^2 beyond 1 + 4E-10 are error value 3.
BcdReal limited(const BcdReal& x) {
  const BcdReal four = reg::integer(4);
  BcdReal step;
  num_scale10(&four, -10, &step);  // fixed: r and r^2 show no more than 1.0000000004
  const BcdReal limit = add(reg::integer(1), step);
  return reg::holds(reg::fn(reg::kFnAbs, x), reg::kRelGt, limit) ? reg::error(3) : x;
}

bool whole_unit(const BcdReal& r) {
  for (int k : {-1, 0, 1})
    if (reg::holds(r, reg::kRelEq, reg::integer(k))) return true;
  return false;
}

}  // namespace

int reg_linear_core(const ListRef* x, const ListRef* y, const ListRef* freq, ListRef* slot) {
  RegExactOff exact_off;
  reg_arm_break();
  if (uint16_t e = reg_check_lists(x, y, freq)) return reg_fail(slot, e);
  const uint32_t n = listref_count(*x);
  if (listref_count(*y) != n || (freq && listref_count(*freq) != n)) return reg_fail(slot, 9);
  BcdReal max, mx, my;
  if (!reg_list_max_min(x, &max, &mx)) return reg_fail_with(slot, mx);
  if (!reg_list_max_min(y, &max, &my)) return reg_fail_with(slot, my);
  mx = exact(mx), my = exact(my);
  LineSums s;
  uint32_t positive = 0;
  for (uint32_t i = 0; i < n; ++i) {
    BcdReal f = reg::integer(1);
    if (freq) {
      f = reg::elem(*freq, i);
      const int sign = num_sign(&f);
      if (sign == kNum3FirstGreater) return reg_fail(slot, 16);
      if (sign == kNum3FirstSmaller) ++positive;
      f = exact(f);
    }
    const BcdReal u = sub(exact(reg::elem(*x, i)), mx), v = sub(exact(reg::elem(*y, i)), my);
    s.n = add(s.n, f);
    s.su = add(s.su, mul(u, f));
    s.sv = add(s.sv, mul(v, f));
    s.suv = add(s.suv, mul(mul(u, v), f));
    s.suu = add(s.suu, mul(mul(u, u), f));
    s.svv = add(s.svv, mul(mul(v, v), f));
    if (reg_poll()) return reg_fail(slot, 1);
  }
  if (freq && positive <= 1) return reg_fail(slot, 79);
  const BcdReal cuv = sub(mul(s.n, s.suv), mul(s.su, s.sv));
  const BcdReal cuu = sub(mul(s.n, s.suu), mul(s.su, s.su));
  const BcdReal cvv = sub(mul(s.n, s.svv), mul(s.sv, s.sv));
  if (!reg_new_list(kRegResultCount, slot)) return reg_fail(slot, 4);
  const BcdReal slope = div(cuv, cuu);
  const BcdReal intercept = add(sub(div(sub(s.sv, mul(slope, s.su)), s.n), mul(slope, mx)), my);
  if (reg::is_error(slope)) return reg_drop_list(slot, slope);
  if (reg::is_error(intercept)) return reg_drop_list(slot, intercept);
  const BcdReal product = mul(cuu, cvv);
  if (num_sign(&product) == kNum3FirstGreater) return reg_drop_list(slot, reg::error(3));
  BcdReal r =
      div(cuv, mul(reg::fn(reg::kFnSqrt, reg::fn(reg::kFnAbs, cuu)), reg::fn(reg::kFnSqrt, reg::fn(reg::kFnAbs, cvv))));
  BcdReal r2 = mul(div(cuv, cuu), div(cuv, cvv));
  if (n == 2) {
    r = reg::is_error(r) || num_sign(&r) == kNum3FirstGreater ? reg::integer(-1) : reg::integer(1);
    r2 = reg::integer(1);
  }
  r = reg::fx(reg::kFnTrim, limited(r));
  r2 = reg::fx(reg::kFnTrim, limited(r2));
  if (!reg::is_error(r) && whole_unit(r)) r2 = mul(r, r);
  // The same line in 23 digits leaves its residual sum of squares for the
  // fit measures; where it finds no line the measures go without.
  BcdReal fine_line[2];
  if (reg_polynomial_fine(x, y, freq, s.n, 1, fine_line) == 1) return reg_drop_list(slot, reg::error(1));
  BcdReal* out = reg_list_elements(slot);
  const BcdReal values[kRegResultCount] = {slope, intercept, {}, {}, {}, r, r2};
  for (uint32_t k = 0; k < kRegResultCount; ++k) out[k] = reg::fx(reg::kFnPlain, values[k]);
  return 1;
}
