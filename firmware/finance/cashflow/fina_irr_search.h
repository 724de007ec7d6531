#pragma once
// The internal rate of flows with exactly one sign change, found by a
// bracketed search when Newton's steps from 0 leave the rates above -100 %.
// Such flows have one rate above -100 % (Descartes' rule in 1 / (1 + i)):
// their NPV has the last non-zero flow's sign below it and the first one's
// above it.
#include <cstdint>

#include "firmware/finance/tvm/fina_work.h"

// At most this many passes over the flows.
constexpr int kFinaIrrSearchPasses = 64;

// One pass over the flows at w->i: w->f the NPV, w->df its slope; 0 or an
// error code.
using FinaNpvPass = uint16_t (*)(FinaWork* w);

// first_sign: +1 or -1, the sign of the first non-zero flow; npv_zero the
// NPV at 0 (not zero). 0 with the rate in percent in *result; 75 for a rate
// below -50 %; the pass's error (1 for a break); 29 when the passes run out.
uint16_t fina_irr_search(FinaWork* w, int first_sign, const BcdReal& npv_zero, FinaNpvPass npv, BcdReal* result);
