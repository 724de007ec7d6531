// A list cell's text, shared by the table editors and the statistical graphs.
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr uint8_t kFractionDisplay = 2;  // SETUP byte 42
}  // namespace

void ledit_format_cell(const CalcValue* value, char* out) {
  if (g_setup_record[SETUP_COMPLEX] == kFractionDisplay)
    fmt_value_6_frac(value, out);
  else
    fmt_value_6(value, out);
  if (str_compare(out, "ERROR") == 0) std::strcpy(out, " ERROR");  // ascii: the mark put in
}
