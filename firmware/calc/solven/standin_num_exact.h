#pragma once
// Stands in for the number library's conversion of a decimal to an exact
// form until the library offers it under this name.
#include "firmware/number/kernel/bcd_records.h"

// In place: the exact form (fraction, surd or multiple of pi) the value is
// recognised as, when exact results are on (SETUP byte 98); otherwise as it was.
void num_work_to_exact(BcdWork* value);
