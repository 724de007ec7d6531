// The count of results lost below the stored range, and their keeping.
#include "firmware/number/stored/num_underflow.h"

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/work/num_work.h"

namespace {
uint32_t g_lost = 0;
bool g_keep = false;
}  // namespace

uint32_t num_underflow_count() { return g_lost; }

void num_underflow_keep(bool keep) { g_keep = keep; }

// Counts every call, but writes kept only when keeping is on.
bool num_underflow_lost(const BcdWork* lost, bool negative, BcdWork* kept) {
  ++g_lost;
  if (!g_keep) return false;
  *kept = *lost;
  if (bcd_is_zero(kept) == 1) {
    bcd_from_int32(negative ? -1 : 1, kept);
    num_work_scale10(kept, -99);
    return true;
  }
  // Moves the exponent up to -99: from -105 the shift is -99 + 105 = 6. num_from_work can then
  // store the value without coming back here.
  num_work_scale10(kept, static_cast<int16_t>(-99 - num_work_exponent(kept)));
  return true;
}
