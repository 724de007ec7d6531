// bcdtool: lines of the typed-value entries (val_...).
#pragma once
#include <string>

// Set by --blocks: each typed line ends with " blocks=N", the work-block
// slots still in use.
extern bool bcdtool_show_blocks;
// false when the line names no typed entry.
bool bcdtool_run_typed_line(const std::string& line, bool bytes, std::string* out, bool* ok);
