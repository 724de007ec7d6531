#pragma once
// What the table editors and the answer viewers share of their value line:
// the element in full, its conversions (F<->D and the display shifts) and
// the right-aligned drawing in the bottom text rows.
#include <cstdint>

#include "firmware/number/exact/exact_settings.h"  // ExactFormScope, which the value lines use
#include "firmware/number/value/calc_value.h"

constexpr int kTableValueLine = 532;  // bytes of a value line, a 13 splitting it in two

// The keys that convert the element under the cursor into the value line.
bool table_is_convert_key(uint32_t code);
// The element's text for a convert key into `out` (kFmtTextSize bytes):
// true, or false when the key changes nothing (a negative or non-real
// element under a display shift that cannot show it).
bool table_convert_value(uint32_t code, const CalcValue* value, char* out);
// The element in full as the value line shows it (fmt_value_result_2d);
// `out` holds kTableValueLine bytes.
void table_value_text(const CalcValue* value, char* out);
// The value line right-aligned in 21 columns at text row 7, a two-line text
// (split by a 13) over rows 6 and 7.
void table_draw_value_line(const char* line);
// True when the text takes two lines.
bool table_value_two_lines(const char* line);
