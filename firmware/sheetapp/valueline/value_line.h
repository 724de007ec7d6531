#pragma once
// What the table editors and the answer viewers share of their value line:
// the element in full, its conversions (F<->D and the display shifts) and
// the right-aligned drawing in the bottom text rows; and the exact-form
// setting while a typed value is evaluated.
#include <cstdint>

#include "firmware/kernel/setup_record.h"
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

// The exact-form setting (SETUP byte 98) is the opposite of the input mode
// while a typed value is evaluated, and comes back on every way out.
class ExactFormScope {
 public:
  ExactFormScope() : ExactFormScope(g_setup_record[SETUP_INPUT_MODE] == 0) {}
  // Exact forms kept (a stored element read as it is kept, surd and pi
  // forms included) or made plain.
  explicit ExactFormScope(bool exact) : saved_(g_setup_record[SETUP_EXACT_RESULTS]) {
    g_setup_record[SETUP_EXACT_RESULTS] = exact ? 1 : 0;
  }
  ~ExactFormScope() { g_setup_record[SETUP_EXACT_RESULTS] = saved_; }
  ExactFormScope(const ExactFormScope&) = delete;
  ExactFormScope& operator=(const ExactFormScope&) = delete;

 private:
  uint8_t saved_;
};
