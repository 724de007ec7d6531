// The calculation lines of `orvantis-probe calc`: each LINE in program text
// (`\xHH` a raw byte) through the same reader and evaluator as `expr`, its
// value printed in the `expr` value syntax and its work block freed
// afterwards.
#pragma once
#include <string>

// The value text of one line (exact forms made plain unless exact); false
// when the line cannot be read as program text.
bool probe_calc_line(const std::string& line, bool exact, std::string* text);
