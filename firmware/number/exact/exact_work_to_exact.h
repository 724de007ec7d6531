// A working value turned into the exact form it is recognised as: the last
// step of a search whose comparisons all run on plain values.
#pragma once
#include "firmware/number/kernel/bcd_records.h"

// In place: the exact form (fraction, surd or multiple of pi) the value is
// recognised as, when exact results are on (SETUP byte 98); otherwise as it was.
void num_work_to_exact(BcdWork* value);
