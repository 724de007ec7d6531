#pragma once
// One part (12 stored bytes) of a value as `calc` and the subcommands that
// print its value syntax write it: a plain decimal (`1.5`, `-599.55`, `1E-12`)
// or, exact, the number text the number library keeps (`5/6`).
#include <cstdint>
#include <string>

std::string calc_num_text(const uint8_t* part, bool exact);
