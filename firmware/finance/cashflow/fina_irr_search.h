#pragma once
// The internal rate when Newton's steps from 0 find none: the NPV is looked
// at on rates spreading out from 0 on both sides, never below -50 % nor
// where the powers of 1 + i that the pass takes would overflow, until it
// changes sign between two neighbours; the rate between them is then
// refined. Flows of one sign change have one rate (Descartes' rule in
// 1 / (1 + i)), on the side of 0 the NPV there tells; flows of several may
// have several: the look gives the one it reaches first, the one nearer 0 %
// when both sides show one at the same reach.
#include <cstdint>

#include "firmware/finance/tvm/fina_work.h"

// At most this many passes over the flows.
constexpr int kFinaIrrSearchPasses = 96;

// The flows as one pass sees them: the sign of the first non-zero one, the
// changes of sign after it and the count.
struct FinaFlowSigns {
  int first = 0;  // +1, -1, or 0 while every flow was 0
  int last = 0;
  int changes = 0;
  int32_t count = 0;
  void see(const BcdReal& flow);
};

// One pass over the flows at w->i: w->f the NPV, w->df its slope, w->f_size
// the sum of its terms' magnitudes; 0 or an error code.
using FinaNpvPass = uint16_t (*)(FinaWork* w);

// flows: the flows' signs (at least one change); npv_zero the NPV at 0 (not
// zero); failed: what Newton's steps gave. 0 with the rate in percent in
// *result. No sign change found: for one change 75 when the rate lies below
// -50 %, 69 when it lies among rates whose powers overflow; for several,
// `failed`. The pass's error (1 for a break); 29 when the passes run out.
uint16_t fina_irr_search(FinaWork* w, const FinaFlowSigns& flows, const BcdReal& npv_zero, uint16_t failed,
                         FinaNpvPass npv, BcdReal* result);
