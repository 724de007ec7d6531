#pragma once
// The time-value solver: n, I%, PV, PMT and FV of
//   PV + PMT * (annuity factor) + FV * (1 + i)^-n = 0
// with P/Y payments and C/Y compoundings a year and payments at the
// beginning (SETUP byte 39 = 0) or the end of each period. n, PV, PMT and FV
// have closed forms; I% is found by a bounded Newton iteration, whose step
// the cash-flow rate search shares. Money paid out is negative.
// Results are stored reals, an error value {0xF0, code} on failure.
#include <cstdint>

#include "firmware/finance/memory/fina_memory.h"
#include "firmware/number/value/calc_value.h"

enum FinaContext : uint32_t { FINA_CTX_TVM = 20, FINA_CTX_CASH = 30, FINA_CTX_AMORT = 40 };
enum FinaTarget : uint32_t {
  FINA_T_N = 21,
  FINA_T_RATE = 22,
  FINA_T_PV = 23,
  FINA_T_PMT = 24,
  FINA_T_FV = 25,
  FINA_T_NPV = 31,
  FINA_T_IRR = 32,
  FINA_T_PBP = 33,
  FINA_T_NFV = 34,
  FINA_T_PRN = 41,
  FINA_T_INT = 42,
  FINA_T_BAL = 43,
  FINA_T_SUM_PRN = 44,
  FINA_T_SUM_INT = 45,
};
// Sign flag: 0 for i = 0 (the linear relation); the same-sign form (powers
// (1 + i)^-k) or the opposite-sign form (powers (1 + i)^k), told apart by
// bit 0x40; in the chosen form no power of 1 + i is above 1 in size.
constexpr uint32_t kFinaFlagLinear = 0;
constexpr uint32_t kFinaFlagSameSign = 0x10;
constexpr uint32_t kFinaFlagOppositeSign = 0x50;
constexpr uint32_t kFinaFlagPositivePowers = 0x40;
constexpr uint32_t kFinaNewtonLimit = 256;

struct FinaWork {
  BcdReal scratch;  // C/Y / P/Y, the next Newton rate, P/Y / C/Y; an installment's principal
  BcdReal n;
  BcdReal i;            // periodic rate as a fraction
  BcdReal pv, pmt, fv;  // cash flows: fv the current flow; amortization: fv the balance
  BcdReal f, df;        // the relation and its derivative at i
  BcdReal f_size;       // the sum of the magnitudes of f's terms: its rounding's size
  ListRef cash_flows;
  uint32_t context, target;
  uint32_t first_installment, last_installment, current_installment;
  int32_t payment_sign;
  uint32_t sign_flag;
  uint32_t count;  // Newton steps done
};

// Newton step results besides the error codes 16, 29 and 75 (and 69 when
// the step itself cannot be formed).
constexpr int kFinaConverged = 0;
constexpr int kFinaContinue = 1;

// 1 when payments fall at the beginning of each period.
int fina_payments_at_start();

// n, PV, PMT, FV copied; i = I%/100, converted by P/Y and C/Y for the
// time-value and amortization contexts (set before).
void fina_tvm_prepare(const FinaMemory& arg, FinaWork* w);
// The flag the command layer sets for n, PV, PMT and FV.
uint32_t fina_sign_flag(const FinaWork& w);

BcdReal fina_tvm_n(FinaWork* w, BcdReal* result);
BcdReal fina_tvm_pv(FinaWork* w, BcdReal* result);
BcdReal fina_tvm_pmt(FinaWork* w, BcdReal* result);
BcdReal fina_tvm_fv(FinaWork* w, BcdReal* result);
// I% in percent.
BcdReal fina_tvm_rate(const FinaMemory& arg, FinaWork* w, BcdReal* result);
// One Newton step on w->i with w->f and w->df: kFinaConverged (result the
// rate in percent), kFinaContinue (result the new rate), or an error code
// (result that error).
int fina_newton_step(FinaWork* w, BcdReal* result);
// Whether the step from w.i to next is done with: it moved the rate by at
// most 1E-9 of itself, or by no more than the rounding of f (w.f_size)
// moves f / f'.
bool fina_step_settled(const FinaWork& w, const BcdReal& next);

// The terms of the relation at w->i in the form of w->sign_flag.
BcdReal fina_growth(const FinaWork& w);
BcdReal fina_discount(const FinaWork& w);
BcdReal fina_annuity_factor(const FinaWork& w);
// T1 = PMT * A and T2, the payment at the start of the period.
void fina_pmt_terms(const FinaWork& w, const BcdReal& a, BcdReal* t1, BcdReal* t2);
// The relation at w.i; size (when given) the sum of its terms' magnitudes.
BcdReal fina_tvm_value(const FinaWork& w, BcdReal* size = nullptr);
BcdReal fina_tvm_slope(const FinaWork& w);
