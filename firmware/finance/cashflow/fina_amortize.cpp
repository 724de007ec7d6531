// The amortization walk: installment by installment from the present value,
// the interest and principal parts of each and the balance after it.
#include "firmware/finance/cashflow/fina_cashflow.h"

#include <initializer_list>

#include "firmware/finance/fina_real.h"
#include "firmware/number/poll/num_poll.h"
#include "registry/error_codes.h"

namespace {
bool is_sum(const FinaWork& w) { return w.target == FINA_T_SUM_PRN || w.target == FINA_T_SUM_INT; }
bool wants_interest(const FinaWork& w) { return w.target == FINA_T_INT || w.target == FINA_T_SUM_INT; }

// An installment number within -32768..32767 whose integer part is 1..9999.
bool fina_check_int16(const BcdReal& x) {
  return fina_not_above(fina_int(-32768), x) && fina_not_above(x, fina_int(32767));
}
bool fina_check_period(const BcdReal& x) {
  const BcdReal whole = fina_int_part(x);
  return fina_not_above(fina_int(1), whole) && fina_not_above(whole, fina_int(kFinaLastInstallment));
}

// An installment number: 16 outside 1..9999, 64 when not an integer.
uint16_t fina_period_arg(const BcdReal& x, uint32_t* out) {
  if (!fina_check_period(x)) return ERR_OUT_OF_DOMAIN;
  int32_t k = 0;
  if (!fina_to_int32(x, &k)) return ERR_MUST_BE_INTEGER;
  *out = static_cast<uint32_t>(k);
  return 0;
}

uint16_t fina_amort_setup(const FinaMemory& arg, FinaWork* w) {
  const bool to_pm2 = w->target == FINA_T_BAL || is_sum(*w);
  if (uint16_t code = fina_period_arg(to_pm2 ? arg.pm2 : arg.pm1, &w->last_installment)) return code;
  w->first_installment = w->last_installment;
  if (is_sum(*w)) {
    if (uint16_t code = fina_period_arg(arg.pm1, &w->first_installment)) return code;
    if (w->first_installment >= w->last_installment) return ERR_WRONG_ARGUMENT_SIZE;
  }
  w->fv = w->pv;  // the balance before the first installment
  w->current_installment = 0;
  w->f = w->df = BcdReal{};
  w->payment_sign = fina_is_negative(w->pmt) ? -1 : 1;
  return 0;
}

// Interest of installment k on the balance before it, signed as the payment.
BcdReal fina_amort_interest(const FinaWork& w, uint32_t k) {
  if (k == 1 && fina_payments_at_start()) return BcdReal{};
  const BcdReal size = fina_abs(fina_mul(w.fv, w.i));
  return w.payment_sign < 0 ? fina_neg(size) : size;
}

// Principal of installment k: the payment less the interest it carries.
BcdReal fina_amort_principal(const FinaWork& w, uint32_t k) {
  if (k == 1 && fina_payments_at_start()) return w.pmt;
  return fina_add(w.pmt, fina_mul(w.fv, w.i));
}
}  // namespace

uint16_t fina_amortize(const FinaMemory& arg, FinaWork* w, BcdReal* result) {
  for (const BcdReal* pm : {&arg.pm1, &arg.pm2})
    if (!fina_check_int16(*pm) || !fina_check_period(*pm)) return ERR_OUT_OF_DOMAIN;
  w->context = FINA_CTX_AMORT;
  fina_tvm_prepare(arg, w);
  if (uint16_t code = fina_amort_setup(arg, w)) return code;
  const bool sum = is_sum(*w);
  for (uint32_t k = 1; k <= w->last_installment; ++k) {
    w->current_installment = k;
    const bool counted = k >= w->first_installment;
    if (wants_interest(*w)) {
      const BcdReal interest = fina_amort_interest(*w, k);
      w->df = sum ? (counted ? fina_add(w->df, interest) : w->df) : interest;
    }
    w->scratch = fina_amort_principal(*w, k);
    w->f = sum ? (counted ? fina_add(w->f, w->scratch) : w->f) : w->scratch;
    w->fv = fina_add(w->fv, w->scratch);
    if (num_poll_break()) return ERR_BREAK;
  }
  switch (w->target) {
    case FINA_T_BAL:
      *result = w->fv;
      break;
    case FINA_T_INT:
    case FINA_T_SUM_INT:
      *result = w->df;
      break;
    default:
      *result = w->f;
      break;
  }
  return 0;
}
