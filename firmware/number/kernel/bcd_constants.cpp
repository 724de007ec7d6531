// The kernel's constant records and digit tables (generated data).
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

#include "firmware/number/kernel/bcd_constants.inc"
