// Results too small to keep. A working result below 1E-99 is stored as 0,
// and an exponential or power below 1E-999 is 0 already in the working
// form. Most callers want exactly that; a caller that must tell such a 0
// from an exact one (a root search: (X-1)e^X at -300 is no root) watches
// the count of them around one evaluation, and may evaluate once more with
// them kept instead: digits and sign as they were, the exponent raised to
// the stored range's lowest (-99), or 1E-99 where the working form had
// lost the digits too. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// Results lost so since start (it wraps: compare, never subtract).
uint32_t num_underflow_count();
// While set, lost results are kept as above instead of 0.
void num_underflow_keep(bool keep);
// Where a nonzero result fell to 0 (`lost` its working value, or the 0
// itself when the digits are gone too; `negative` its sign then): counts
// it, and with keeping on writes the kept value to *kept and returns true.
bool num_underflow_lost(const BcdWork* lost, bool negative, BcdWork* kept);
