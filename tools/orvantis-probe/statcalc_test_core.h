#pragma once
// The core that `orvantis-probe statcalc loop` and the list-loop tests run
// every list loop on, in place of the distributions' own: a one-value result
// is 2 x the data value; with bounds p = Upper - Lower, and the standardised
// bounds 2 Lower and 2 Upper; the inverse normal x1 = 2 Area, x2 = -2 Area.
// A negative data value gives 16, an error value its own code.
#include <cstdint>

#include "firmware/statcalc/dist/dist_list_loops.h"

// The row whose fields the core reads and writes from now on.
void statcalc_test_core_row(const DistListLoop* row);
uint16_t statcalc_test_core(uint16_t mode, void* work);
