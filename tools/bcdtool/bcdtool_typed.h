// bcdtool: lines of the typed-value entries (val_...).
#pragma once
#include <string>

#include "firmware/number/value/calc_value.h"

// Set by --blocks: each typed line ends with " blocks=N", the work-block
// slots still in use.
extern bool bcdtool_show_blocks;
// false when the line names no typed entry.
bool bcdtool_run_typed_line(const std::string& line, bool bytes, std::string* out, bool* ok);
// A typed operand (number, (RE,IM), {list}, [[matrix]], ERRn) and the text
// of a value, as the typed lines read and print them.
bool bcdtool_parse_calc_value(const std::string& s, CalcValue* v);
std::string bcdtool_calc_value_text(const CalcValue& v);
