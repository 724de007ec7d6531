// The calculation lines of `orvantis-probe calc`, run as lines of a program:
// each LINE in program text (`\xHH` a raw byte) through the same reader and
// evaluator as `expr`. A statement (row operations, Fill(, SortA(, SortD()
// runs and gives the list or matrix it changed; an expression may end in an
// assignment `->`, which stores it. The value is printed in the `expr` value
// syntax and its work block freed afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The value text of one line (exact forms made plain unless exact); false
// when the line cannot be read as program text.
bool probe_calc_line(const std::string& line, bool exact, std::string* text);
// The tokens of one line of program text (`\xHH` a raw byte), ended by 0;
// false when the reader refuses it.
bool probe_line_tokens(const std::string& line, std::vector<uint8_t>* tokens);
