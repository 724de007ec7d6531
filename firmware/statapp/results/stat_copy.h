#pragma once
// COPY of LinearReg tTest: the regression line y = a + bx stored as the
// graph function b·X+a of the statistics application.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// The formula's text from the line's intercept a (values[0]) and slope b
// (values[1]): b's full text, "X", the plus token and a's full text;
// brought to linear form unless SETUP byte 83 is set. 0, or an error code
// when the text does not fit `size` bytes.
int stat_regression_formula(const BcdReal* values, char* out, int size);
// Builds the formula and stores it as graph function `number` (1-20): 0 or
// an error code.
int stat_regression_text(int number, const BcdReal* values);
// The selection of the graph function and the copy; errors in the error box.
void stat_copy_regression(const BcdReal* values);
