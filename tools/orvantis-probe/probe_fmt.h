#pragma once
// The display text of a value for probe lines: ` disp="TEXT"` in the {XX}
// notation, as the test mode's default formatter writes it.
#include <string>

#include "firmware/number/value/calc_value.h"

std::string probe_disp_suffix(const CalcValue& value);
