// The kernel's constant records and digit tables, written at build time by
// tools/bcd_constants.py.
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

#include "bcd_constants.inc"
