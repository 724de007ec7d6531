// NPV, IRR, PBP and NFV: one pass over the flows per rate, with the running
// discount factor; IRR repeats the pass from 0 under the Newton step, and
// searches outward from 0 when the steps find no rate.
#include "firmware/finance/cashflow/fina_cashflow.h"

#include <cstring>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/finance/cashflow/fina_irr_search.h"
#include "firmware/finance/fina_real.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/typed/typed_block.h"
#include "registry/error_codes.h"

namespace {
// The payback period within flow k: k - 1 when the sum is exactly 0 there,
// else interpolated between the sum before (negative) and after; never
// below 0.
BcdReal payback(int32_t k, const BcdReal& before, const BcdReal& after) {
  const BcdReal whole = fina_int(k - 1);
  if (fina_is_zero(after)) return whole;
  const BcdReal r = fina_sub(whole, fina_div(after, fina_add(fina_abs(before), after)));
  return fina_is_negative(r) ? BcdReal{} : r;
}

// One pass at w->i: f the discounted sum, df its derivative (IRR). Returns
// 0, an error code, or -1 when PBP was found (in *result).
int pass(FinaWork* w, FinaFlowSigns* signs, BcdReal* result) {
  CalcValue list{};
  std::memcpy(list.b, w->cash_flows.b, sizeof w->cash_flows.b);
  const int32_t count = listref_count(w->cash_flows);
  if (count > 0 && !mat_block_readable(&list)) return ERR_MEMORY;
  signs->count = count;
  w->f = w->df = w->f_size = BcdReal{};
  w->pv = fina_int(1);  // the factor (1 + i)^-(k-1) of flow k
  for (int32_t k = 1; k <= count; ++k) {
    CalcValue element;
    mat_get(&list, static_cast<uint32_t>(k - 1), &element);
    if (val_is_complex(element.b)) return ERR_COMPLEX_IN_LIST;
    std::memcpy(w->fv.bytes, element.b, 12);
    signs->see(w->fv);
    const BcdReal before = w->f;
    const BcdReal term = fina_mul(w->fv, w->pv);
    w->f = fina_add(w->f, term);
    w->f_size = fina_add(w->f_size, fina_abs(term));
    w->pv = fina_pow1p(w->i, fina_int(-k));
    if (fina_error_code(w->pv)) return ERR_INVALID_SETTING;
    if (w->target == FINA_T_PBP && !fina_is_negative(w->f) && !fina_error_code(w->f)) {
      *result = payback(k, before, w->f);
      return -1;
    }
    if (w->target == FINA_T_IRR) w->df = fina_add(w->df, fina_neg(fina_mul(fina_mul(fina_int(k - 1), w->fv), w->pv)));
    if (num_poll_break()) return ERR_BREAK;
  }
  return 0;
}

uint16_t npv_pass(FinaWork* w) {
  FinaFlowSigns signs;
  BcdReal unused;
  return static_cast<uint16_t>(pass(w, &signs, &unused));
}

// What a converged or failed rate step gives IRR.
uint16_t irr_outcome(int step, const BcdReal& percent) {
  switch (step) {
    case kFinaConverged:
      return fina_not_above(fina_int(-50), percent) ? 0 : ERR_OUT_OF_RANGE;
    case ERR_OUT_OF_DOMAIN:
    case ERR_TIME_OUT:
      return ERR_TIME_OUT;
    default:  // a rate at or below -100 %, or no step at all
      return ERR_INVALID_SETTING;
  }
}
}  // namespace

void FinaFlowSigns::see(const BcdReal& flow) {
  if (fina_is_zero(flow)) return;
  const int sign = fina_is_negative(flow) ? -1 : 1;
  if (first == 0)
    first = sign;
  else if (sign != last)
    ++changes;
  last = sign;
}

uint16_t fina_cash_flow(const FinaMemory& arg, FinaWork* w, BcdReal* result) {
  w->context = FINA_CTX_CASH;
  fina_tvm_prepare(arg, w);
  if (w->target == FINA_T_IRR) {
    w->i = BcdReal{};
    w->n = BcdReal{};
    w->count = 0;
  }
  FinaFlowSigns signs;  // of the first pass: the later ones see the same flows
  BcdReal npv_zero;
  for (bool first = true;; first = false) {
    FinaFlowSigns seen;
    const int code = pass(w, &seen, result);
    if (code == -1) return 0;
    if (first) signs = seen, npv_zero = w->f;
    // a step to a rate whose powers fail (at or below -100 %, or overflowing)
    if (code == ERR_INVALID_SETTING && w->target == FINA_T_IRR && signs.changes)
      return fina_irr_search(w, signs, npv_zero, ERR_INVALID_SETTING, npv_pass, result);
    if (code) return static_cast<uint16_t>(code);
    switch (w->target) {
      case FINA_T_NPV:
        *result = w->f;
        return 0;
      case FINA_T_NFV: {
        const BcdReal growth = fina_pow1p(w->i, fina_int(listref_count(w->cash_flows) - 1));
        if (fina_error_code(growth)) return ERR_INVALID_SETTING;
        *result = fina_mul(w->f, growth);
        return 0;
      }
      case FINA_T_IRR:
        break;
      default:  // the running sum never reached 0
        return ERR_INVALID_SETTING;
    }
    if (signs.changes == 0) return ERR_INVALID_SETTING;
    const int step = fina_newton_step(w, result);
    if (step == kFinaContinue) continue;
    const uint16_t outcome = irr_outcome(step, *result);
    // one change has one rate: below -50 % it is out of range
    if (outcome == 0 || (outcome == ERR_OUT_OF_RANGE && signs.changes == 1)) return outcome;
    return fina_irr_search(w, signs, npv_zero, outcome, npv_pass, result);
  }
}
