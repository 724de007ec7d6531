// Exact trigonometric values, angle conversions into pi forms, and the
// recognition of decimals as fractions, square roots or multiples of pi.
// Angle units: 0 degrees, 1 radians, 2 grads; only radians make pi forms.
#pragma once
#include <cstdint>

#include "firmware/number/exact/exact_forms.h"

// 1 when a is within half a unit of the 12th significant digit of b.
int num_work_nearly_equal(const BcdWork* a, const BcdWork* b);
// x replaced by the exact value of the sine (or tangent) table row it
// nearly equals, its sign kept; other values stay.
uint16_t num_exact_sin_value(BcdWork* x);
uint16_t num_exact_tan_value(BcdWork* x);

// The plain function, then with exact results on the exact value or the pi
// form of the angle.
uint16_t num_exact_sin(BcdWork* x, uint16_t unit);
uint16_t num_exact_cos(BcdWork* x, uint16_t unit);
uint16_t num_exact_atan(BcdWork* x, uint16_t unit);
uint16_t num_exact_angle_of(BcdWork* x, const BcdWork* y, uint16_t unit);
// An angle in degrees, radians or grads expressed in the unit; with exact
// results on and radians, as a pi form where it can be.
uint16_t num_exact_from_deg(BcdWork* x, uint16_t unit);
uint16_t num_exact_from_rad(BcdWork* x, uint16_t unit);
uint16_t num_exact_from_grad(BcdWork* x, uint16_t unit);

// x becomes a pi form when x / pi is a simple fraction (mode 1 only).
uint16_t num_exact_pi_recognize(BcdWork* x, const BcdWork* tol, uint16_t mode);
// The same with the tolerance 5E-14; values below 1E-5 stay.
uint16_t num_exact_pi_recognize_angle(BcdWork* x, uint16_t unit);
// x becomes +-sqrt(q) when x^2 is within the tolerance of a fraction q.
uint16_t num_exact_recognize_sqrt(BcdWork* x, const BcdWork* tol);
// x becomes the exact form it is recognised as within the tolerance, or is
// rounded to the tolerance.
uint16_t num_exact_recognize(BcdWork* x, const BcdWork* tol);

// The recognition tolerance floor 5E-14.
BcdWork num_exact_tolerance_floor();
