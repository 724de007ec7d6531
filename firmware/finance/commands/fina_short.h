#pragma once
// The closed formulas that the command layer computes itself. Each returns
// the result (an error value on failure).
#include "firmware/finance/memory/fina_memory.h"

// SI = -(n / D) i PV with D = 365, or 360 in the 360-day mode.
BcdReal fina_simple_interest(const FinaMemory& m);
// SFV = SI - PV.
BcdReal fina_simple_future_value(const FinaMemory& m);
// The effective rate of the nominal one compounded n times (any error 69).
BcdReal fina_effective_rate(const FinaMemory& m);
// The nominal rate compounded n times of the effective one (any error 69).
BcdReal fina_nominal_rate(const FinaMemory& m);
BcdReal fina_cost(const FinaMemory& m);
BcdReal fina_sell(const FinaMemory& m);
// An error of the division Cost / Sell becomes 69.
BcdReal fina_margin(const FinaMemory& m);
