// bcdtool: lines of the operator dispatchers and the value helpers.
#pragma once
#include <string>
#include <vector>

#include "firmware/number/tuple/tuple_value.h"

// false when the first word names none of them.
bool bcdtool_run_dispatch_line(const std::vector<std::string>& words, std::string* out, bool* ok);
// The tuple operations by name.
bool bcdtool_run_tuple_line(const std::vector<std::string>& words, std::string* out, bool* ok);
// A typed operand, or <c0;c1> / <c0;c1;c2> (count 1, 2); its text back
// (ERRn for an error in component 0).
bool bcdtool_parse_tuple(const std::string& s, TupleValue* t);
std::string bcdtool_tuple_text(TupleValue* t);
