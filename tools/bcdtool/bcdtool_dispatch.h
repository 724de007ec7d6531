// bcdtool: lines of the operator dispatchers and the value helpers.
#pragma once
#include <string>
#include <vector>

// false when the first word names none of them.
bool bcdtool_run_dispatch_line(const std::vector<std::string>& words, std::string* out, bool* ok);
