#pragma once
// The display text of a value for probe lines (the `expr` lines end with
// it): ` disp="TEXT"` in the {XX} notation, as the result formatter writes
// it with the display kind of the line's conversion (FmtDisplayKind: 0
// none, ▶DMS, ▶a+bi, ▶r∠θ; the Base-N mode of the SETUP record applies
// whatever the kind) and ExpStyle exp_style (`--exp-style`); the caller
// sets the message language (`--lang`).
#include <string>

#include "firmware/number/value/calc_value.h"

std::string probe_disp_suffix(const CalcValue& value, int exp_style, int kind = 0);

// A calculator text in the {XX} notation, quoted: both bytes of a two-byte
// character are written as {XX}.
std::string probe_quote_text(const char* text);
