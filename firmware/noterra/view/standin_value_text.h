#pragma once
// STAND-IN for the notebook's value layout (its answer formats, 2-D results
// and scrolled display), which is not built yet: a value strip's value is
// formatted by the one-line result formatter. Delete this pair and switch
// view_value.cpp to the value layout when it lands.
#include <cstdint>

constexpr int kNotrValueTextSize = 256;

// The value of a value strip's header (its first 24 bytes) as one line of
// text, into `out` (kNotrValueTextSize bytes).
void notr_value_text(const uint8_t* value, char* out);
