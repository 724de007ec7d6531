// The terms of the time-value relation and of its derivative, in the form
// that the sign flag selects.
#include "firmware/finance/fina_real.h"
#include "firmware/finance/tvm/fina_work.h"
#include "firmware/kernel/setup_record.h"

namespace {
bool positive_powers(const FinaWork& w) { return (w.sign_flag & kFinaFlagPositivePowers) != 0; }

BcdReal start_shift() { return fina_int(fina_payments_at_start()); }

// The annuity factor without the +-1 of the payment target.
BcdReal plain_annuity(const FinaWork& w) {
  const BcdReal s = start_shift();
  if (positive_powers(w)) return fina_div(fina_pow1p_minus_1(w.i, fina_add(w.n, s)), w.i);
  return fina_div(fina_neg(fina_pow1p_minus_1(w.i, fina_sub(s, w.n))), w.i);
}

// Slots of the six-slot sums: the PV term, two PMT terms, the payment at the
// start of the period, the FV term.
enum Slot { kPv, kPmt, kPmt2, kStart, kFv };

void fina_slope_pv_term(const FinaWork& w, BcdReal t[6]) {
  // n PV (1+i)^(n-1) in the opposite-sign form only
  if (positive_powers(w)) t[kPv] = fina_mul(fina_mul(w.n, w.pv), fina_pow1p(w.i, fina_sub(w.n, fina_int(1))));
}

void fina_slope_pmt_terms(const FinaWork& w, BcdReal t[6]) {
  // PMT [k (1+i)^(+-(k -+ 1)) / i - A / i] with k = n + S or n - S
  const BcdReal s = start_shift(), one = fina_int(1);
  BcdReal k, power;
  if (positive_powers(w)) {
    k = fina_add(w.n, s);
    power = fina_pow1p(w.i, fina_sub(k, one));
  } else {
    k = fina_sub(w.n, s);
    power = fina_pow1p(w.i, fina_neg(fina_add(k, one)));
  }
  t[kPmt] = fina_mul(w.pmt, fina_div(fina_mul(k, power), w.i));
  t[kPmt2] = fina_neg(fina_mul(w.pmt, fina_div(plain_annuity(w), w.i)));
}

void fina_slope_fv_term(const FinaWork& w, BcdReal t[6]) {
  // -n FV (1+i)^-(n+1) in the same-sign form only
  if (!positive_powers(w))
    t[kFv] = fina_neg(fina_mul(fina_mul(w.n, w.fv), fina_pow1p(w.i, fina_neg(fina_add(w.n, fina_int(1))))));
}
}  // namespace

int fina_payments_at_start() { return g_setup_record[SETUP_PAYMENT] == 0 ? 1 : 0; }

BcdReal fina_growth(const FinaWork& w) { return positive_powers(w) ? fina_pow1p(w.i, w.n) : fina_int(1); }

BcdReal fina_discount(const FinaWork& w) { return positive_powers(w) ? fina_int(1) : fina_pow1p(w.i, fina_neg(w.n)); }

BcdReal fina_annuity_factor(const FinaWork& w) {
  const BcdReal a = plain_annuity(w);
  if (w.target != FINA_T_PMT || !fina_payments_at_start()) return a;
  return positive_powers(w) ? fina_sub(a, fina_int(1)) : fina_add(a, fina_int(1));
}

void fina_pmt_terms(const FinaWork& w, const BcdReal& a, BcdReal* t1, BcdReal* t2) {
  *t1 = fina_mul(w.pmt, a);
  if (!fina_payments_at_start())
    *t2 = BcdReal{};
  else
    *t2 = positive_powers(w) ? fina_neg(w.pmt) : w.pmt;
}

BcdReal fina_tvm_value(const FinaWork& w, BcdReal* size) {
  BcdReal t[6] = {};
  fina_pmt_terms(w, fina_annuity_factor(w), &t[kPmt], &t[kStart]);
  if (positive_powers(w)) {
    t[kPv] = fina_mul(w.pv, fina_growth(w));
    t[kFv] = w.fv;
  } else {
    t[kPv] = w.pv;
    t[kFv] = fina_mul(w.fv, fina_discount(w));
  }
  if (size) *size = fina_sum6_size(t);
  return fina_sum6(t);
}

BcdReal fina_tvm_slope(const FinaWork& w) {
  BcdReal t[6] = {};
  fina_slope_pv_term(w, t);
  fina_slope_pmt_terms(w, t);
  fina_slope_fv_term(w, t);
  return fina_sum6(t);
}
