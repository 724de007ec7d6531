// bcdtool: the number library's stored-real, working-form and number-text
// routines, one per line, by their function names.
#pragma once
#include <string>

// Runs a line whose operation is one of the number library's routines;
// false when the operation is not one of them (the kernel tables then try).
bool bcdtool_run_num_line(const std::string& line, std::string* out, bool* ok);
