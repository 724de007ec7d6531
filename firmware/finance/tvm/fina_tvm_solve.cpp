// The preparation of the rate and the closed forms of n, PV, PMT and FV.
#include "firmware/finance/fina_real.h"
#include "firmware/finance/tvm/fina_work.h"
#include "registry/error_codes.h"

namespace {
bool equals_one(const BcdReal& x) { return fina_equal(x, fina_int(1)); }

bool linear(const FinaWork& w) { return w.sign_flag == kFinaFlagLinear; }

BcdReal put(BcdReal* result, const BcdReal& r) { return *result = r; }

// n and PMT have no error of their own: every failure is "no solution".
BcdReal put_no_solution(BcdReal* result, const BcdReal& r) {
  return put(result, fina_error_code(r) ? fina_error(ERR_INVALID_SETTING) : r);
}

// log10 Q of Q = above / below = 1 + x, x = excess / below, by the route
// that keeps Q's digits: near 1 through x formed directly (1 + x rounded to
// 15 digits would drop x's digits); farther out Q formed directly, since a
// sum such as FV + PV keeps nothing of an FV below PV's 15th digit (a loss
// over a long term). Q <= 0 is an error value.
BcdReal log10_ratio(const BcdReal& excess, const BcdReal& above, const BcdReal& below) {
  const BcdReal x = fina_div(excess, below);
  if (fina_error_code(x)) return x;
  if (!fina_not_above(fina_const("0.5"), fina_abs(x))) return fina_log10_1p(x);
  return fina_log10(fina_div(above, below));
}
}  // namespace

void fina_tvm_prepare(const FinaMemory& arg, FinaWork* w) {
  w->n = arg.n;
  w->pv = arg.pv;
  w->pmt = arg.pmt;
  w->fv = arg.fv;
  const BcdReal hundred = fina_int(100);
  w->i = fina_div(arg.rate, hundred);
  if (equals_one(arg.py) && equals_one(arg.cy)) return;
  if (w->context != FINA_CTX_TVM && w->context != FINA_CTX_AMORT) return;
  // the nominal rate compounded C/Y times a year, as a rate per payment:
  // (1 + r)^(C/Y / P/Y) - 1 through log10(1 + r), which keeps the digits of
  // a small r that 1 + r rounded to 15 digits would lose
  w->scratch = fina_div(arg.cy, arg.py);
  const BcdReal r = fina_div(arg.rate, fina_mul(hundred, arg.cy));
  if (equals_one(w->scratch)) {
    w->i = r;
    return;
  }
  w->i = fina_pow1p_minus_1(r, w->scratch);
  // a rate of -100 % or less per compounding has no logarithm; the general
  // power still takes it
  if (fina_error_code(w->i)) w->i = fina_sub(fina_pow(fina_add(fina_int(1), r), w->scratch), fina_int(1));
}

uint32_t fina_sign_flag(const FinaWork& w) {
  if (fina_is_zero(w.i)) return kFinaFlagLinear;
  return fina_is_negative(w.n) == fina_is_negative(w.i) ? kFinaFlagSameSign : kFinaFlagOppositeSign;
}

BcdReal fina_tvm_pv(FinaWork* w, BcdReal* result) {
  if (linear(*w)) return put(result, fina_neg(fina_add(fina_mul(w->pmt, w->n), w->fv)));
  BcdReal t1, t2;
  fina_pmt_terms(*w, fina_annuity_factor(*w), &t1, &t2);
  const BcdReal sum = fina_add(fina_add(t1, t2), fina_mul(w->fv, fina_discount(*w)));
  return put(result, fina_neg(fina_div(sum, fina_growth(*w))));
}

BcdReal fina_tvm_fv(FinaWork* w, BcdReal* result) {
  if (linear(*w)) return put(result, fina_neg(fina_add(fina_mul(w->pmt, w->n), w->pv)));
  BcdReal t1, t2;
  fina_pmt_terms(*w, fina_annuity_factor(*w), &t1, &t2);
  const BcdReal sum = fina_add(fina_add(fina_mul(w->pv, fina_growth(*w)), t1), t2);
  return put(result, fina_neg(fina_div(sum, fina_discount(*w))));
}

BcdReal fina_tvm_pmt(FinaWork* w, BcdReal* result) {
  if (linear(*w)) return put_no_solution(result, fina_neg(fina_div(fina_add(w->pv, w->fv), w->n)));
  const BcdReal sum = fina_add(fina_mul(w->pv, fina_growth(*w)), fina_mul(w->fv, fina_discount(*w)));
  return put_no_solution(result, fina_neg(fina_div(sum, fina_annuity_factor(*w))));
}

BcdReal fina_tvm_n(FinaWork* w, BcdReal* result) {
  if (linear(*w)) return put_no_solution(result, fina_neg(fina_div(fina_add(w->pv, w->fv), w->pmt)));
  const BcdReal log_growth = fina_log10_1p(w->i);
  // n = log10 Q / log10(1 + i) with Q = -FV / PV, or with PMT
  // ((1 + i S) PMT - FV i) / ((1 + i S) PMT + PV i); Q = 1 + x.
  const BcdReal pv_fv = fina_neg(fina_add(w->fv, w->pv));
  if (fina_is_zero(w->pmt))
    return put_no_solution(result, fina_div(log10_ratio(pv_fv, fina_neg(w->fv), w->pv), log_growth));
  // (1 + i S) PMT: the payment as it stands at the end of its period
  const BcdReal paid = fina_payments_at_start() ? fina_mul(w->pmt, fina_add(fina_int(1), w->i)) : w->pmt;
  const BcdReal below = fina_add(paid, fina_mul(w->pv, w->i));
  const BcdReal above = fina_sub(paid, fina_mul(w->fv, w->i));
  return put_no_solution(result, fina_div(log10_ratio(fina_mul(pv_fv, w->i), above, below), log_growth));
}
