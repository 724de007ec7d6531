#pragma once
// Exact results as 2-D text: fractions stacked or mixed, surds with
// radicals, multiples of pi; and a complex value whose parts are both
// fractions or surds as one fraction over their common denominator.
// Numbers are written as their digits, whatever the display mode.
#include "firmware/expr/mathio/result/result_writer.h"
#include "firmware/number/stored/bcd_real.h"

// A fraction, surd or pi form; false (nothing written) for any other value
// and for a form whose numbers do not come out as integers of up to 15
// digits.
bool result_put_exact(MathResultWriter* w, const BcdReal& x);
// re + im i over the common denominator of the parts; false (nothing
// written) unless both are fraction or surd forms that can be written so.
bool result_put_exact_complex(MathResultWriter* w, const BcdReal& re, const BcdReal& im);
// Fraction, surd or pi form.
bool result_is_exact(const BcdReal& x);
