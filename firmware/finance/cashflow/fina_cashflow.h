#pragma once
// Calculations over a run of periods on a FinaWork record: NPV, IRR, PBP and
// NFV of a list of cash flows (the first at time 0, one a period after
// that), and the balance, interest and principal of a loan's installments
// and their sums. Each returns 0 or an error code, the result in a stored
// real; the error code wins over an error value in the result.
#include <cstdint>

#include "firmware/finance/tvm/fina_work.h"

constexpr int32_t kFinaLastInstallment = 9999;

// w->target one of NPV, IRR, PBP, NFV; w->cash_flows the list of reals.
uint16_t fina_cash_flow(const FinaMemory& arg, FinaWork* w, BcdReal* result);
// w->target one of PRN, INT, BAL and the sums; PM1, PM2, I%, PV, PMT, P/Y
// and C/Y from the argument record.
uint16_t fina_amortize(const FinaMemory& arg, FinaWork* w, BcdReal* result);
