#pragma once
// The angle b x + c of a sine model, formed in the kernel's 23 digits and
// brought into (-pi, pi] there. At x far from 0 (Unix seconds, millisecond
// stamps) b x runs into the thousands of millions: in 15 digits the angle
// keeps few places and the sine refuses it.
#include "firmware/number/stored/bcd_real.h"

// The angle in radians, rounded once to the stored form; an operand's
// error value as it is, or error 16 where b x reaches about 6E15 (the
// whole turns then have more digits than the exact reduction takes).
BcdReal sgraph_sine_phase(const BcdReal& b, const BcdReal& x, const BcdReal& c);
