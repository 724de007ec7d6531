// The rate I%: sign checks, the undiscounted presolve, the direction of the
// rate (which form keeps the powers small), the bounded Newton iteration
// from 0 and the conversion back to an annual rate.
#include <initializer_list>

#include "firmware/finance/fina_real.h"
#include "firmware/finance/tvm/fina_work.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kFnTidy = 44;

struct Signs {
  int negative = 0, zero = 0;
};
Signs count_signs(const FinaWork& w) {
  Signs s;
  for (const BcdReal* x : {&w.pv, &w.pmt, &w.fv}) {
    s.negative += fina_is_negative(*x);
    s.zero += fina_is_zero(*x);
  }
  return s;
}

// A rate exists only when some flow is paid and some received.
uint16_t fina_rate_sign_check(const FinaWork& w) {
  if (fina_is_negative(w.n)) return ERR_OUT_OF_DOMAIN;
  const Signs s = count_signs(w);
  const int positive = 3 - s.negative - s.zero;
  return s.negative > 0 && positive > 0 ? 0 : ERR_INVALID_SETTING;
}

bool fina_pv_fv_opposed(const FinaWork& w) { return fina_is_zero(w.fv) || fina_signs_differ(w.pv, w.fv); }

// Payments at the start: the first flow is PV + PMT.
uint16_t fina_rate_check_begin(const FinaWork& w) {
  if (fina_is_zero(w.pv)) return 0;
  const BcdReal first = fina_add(w.pv, w.pmt);
  if (fina_is_zero(w.fv)) {
    if (fina_is_zero(first)) return ERR_INVALID_SETTING;
    return fina_signs_differ(first, w.pmt) ? 0 : ERR_INVALID_SETTING;
  }
  if (fina_is_zero(first)) return fina_signs_differ(w.pv, w.fv) ? ERR_INVALID_SETTING : 0;
  return fina_signs_differ(first, w.fv) ? 0 : ERR_INVALID_SETTING;
}

// Payments at the end: the last flow is FV + PMT.
uint16_t fina_rate_check_end(const FinaWork& w) {
  const BcdReal last = fina_add(w.fv, w.pmt);
  if (fina_is_zero(w.pv)) {
    if (fina_is_zero(last)) return ERR_INVALID_SETTING;
    return fina_signs_differ(last, w.pmt) ? 0 : ERR_INVALID_SETTING;
  }
  if (fina_is_zero(last)) return fina_pv_fv_opposed(w) ? ERR_INVALID_SETTING : 0;
  return fina_signs_differ(last, w.pv) ? 0 : ERR_INVALID_SETTING;
}

// Which sign the rate takes, from a reference flow against the undiscounted
// sum f: sets the form of the iteration.
uint16_t fina_rate_direction(FinaWork* w) {
  const bool start = fina_payments_at_start() != 0;
  if (uint16_t code = start ? fina_rate_check_begin(*w) : fina_rate_check_end(*w)) return code;
  bool first;
  if (start)
    first = fina_is_zero(w->fv);
  else
    first = !fina_is_zero(w->pv);
  const BcdReal& reference = first ? w->pv : w->fv;
  const bool differ = fina_signs_differ(reference, w->f);
  w->sign_flag = differ == first ? kFinaFlagSameSign : kFinaFlagOppositeSign;
  return 0;
}

// n = 0 (and n = 1 with PV = 0 and payments at the end) has no rate.
uint16_t degenerate(const FinaWork& w) {
  const bool n_zero = fina_is_zero(w.n);
  if (fina_is_zero(w.pv)) {
    if (n_zero) return ERR_OUT_OF_DOMAIN;
    if (!fina_payments_at_start() && fina_equal(w.n, fina_int(1))) return ERR_OUT_OF_DOMAIN;
    return 0;
  }
  const bool opposed = !fina_is_zero(w.fv) && fina_signs_differ(w.pv, w.fv);
  return !opposed && n_zero ? ERR_OUT_OF_DOMAIN : 0;
}

// f = n PMT + PV + FV; 0 when the rate must be exactly 0.
uint16_t fina_rate_presolve(FinaWork* w) {
  w->f = fina_add(fina_add(fina_mul(w->n, w->pmt), w->pv), w->fv);
  w->sign_flag = kFinaFlagLinear;
  if (!fina_is_zero(w->f))
    if (uint16_t code = fina_rate_direction(w)) return code;
  return degenerate(*w);
}

// i = 0 and the exact derivative there; f there is the undiscounted sum.
void fina_newton_start(FinaWork* w) {
  w->i = BcdReal{};
  w->count = 0;
  w->f_size = fina_add(fina_add(fina_abs(fina_mul(w->n, w->pmt)), fina_abs(w->pv)), fina_abs(w->fv));
  const BcdReal two = fina_int(2), s2 = fina_int(2 * fina_payments_at_start());
  if (w->sign_flag & kFinaFlagPositivePowers) {
    const BcdReal k = fina_add(fina_sub(w->n, fina_int(1)), s2);  // n - 1 + 2S
    w->df = fina_mul(w->n, fina_add(w->pv, fina_div(fina_mul(w->pmt, k), two)));
  } else {
    const BcdReal k = fina_sub(fina_add(w->n, fina_int(1)), s2);  // n + 1 - 2S
    w->df = fina_neg(fina_mul(w->n, fina_add(w->fv, fina_div(fina_mul(w->pmt, k), two))));
  }
}

uint16_t iterate(FinaWork* w, BcdReal* percent) {
  fina_newton_start(w);
  for (;;) {
    const int step = fina_newton_step(w, percent);
    if (step == kFinaConverged) return 0;
    if (step != kFinaContinue) return static_cast<uint16_t>(step);
    w->f = fina_tvm_value(*w, &w->f_size);
    w->df = fina_tvm_slope(*w);
    if (num_poll_break()) return ERR_BREAK;
  }
}
}  // namespace

// Near a rate of 0 the relative test cannot hold: there the last digits of
// the terms of f, divided by f', move the rate by more than 1E-9 of itself,
// and the steps go back and forth by that much. A step within that rounding
// says f is zero at the size of its terms: the rate is as good as its
// digits make it.
bool fina_step_settled(const FinaWork& w, const BcdReal& next) {
  const BcdReal step = fina_sub(w.i, next);
  if (fina_near_zero(step, next, num_digits_ulps(9))) return true;
  return fina_near_zero(step, fina_div(w.f_size, fina_abs(w.df)), kNumNearUlps);
}

int fina_newton_step(FinaWork* w, BcdReal* result) {
  BcdReal candidate = w->i;
  if (!fina_is_zero(w->f)) {
    if (fina_error_code(w->f) || fina_error_code(w->df))
      return *result = fina_error(ERR_INVALID_SETTING), ERR_INVALID_SETTING;
    w->scratch = fina_sub(w->i, fina_div(w->f, w->df));
    if (fina_error_code(w->scratch)) return *result = fina_error(ERR_INVALID_SETTING), ERR_INVALID_SETTING;
    if (!fina_step_settled(*w, w->scratch)) {
      w->i = w->scratch;
      if (++w->count >= kFinaNewtonLimit) {
        const int code = fina_not_above(w->n, BcdReal{}) ? ERR_OUT_OF_DOMAIN : ERR_TIME_OUT;
        *result = fina_error(static_cast<uint16_t>(code));
        return code;
      }
      *result = w->i;
      return kFinaContinue;
    }
    candidate = w->scratch;
  }
  if (fina_not_above(candidate, fina_int(-1))) return *result = fina_error(ERR_OUT_OF_RANGE), ERR_OUT_OF_RANGE;
  *result = fina_mul(candidate, fina_int(100));
  return kFinaConverged;
}

BcdReal fina_tvm_rate(const FinaMemory& arg, FinaWork* w, BcdReal* result) {
  uint16_t code = fina_rate_sign_check(*w);
  if (!code) code = fina_rate_presolve(w);
  if (code) return *result = fina_error(code);
  if (w->sign_flag == kFinaFlagLinear) return *result = BcdReal{};
  BcdReal percent;
  if ((code = iterate(w, &percent))) return *result = fina_error(code);
  // back to the annual rate compounded C/Y times a year
  BcdReal tidy;
  num_func_exact(kFnTidy, &percent, &tidy);
  w->scratch = fina_div(arg.py, arg.cy);
  const BcdReal grown = fina_pow1p_minus_1(fina_div(tidy, fina_int(100)), w->scratch);
  return *result = fina_mul(fina_mul(fina_int(100), arg.cy), grown);
}
