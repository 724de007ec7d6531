#pragma once
// The values of `calc` as it writes and reads them: `R num`, `C re im`,
// `M <r>x<c> e...` (row by row), `Mc <r>x<c> re,im...`, `E code`; and the
// matrix items of main memory in the same syntax.
#include <cstdint>
#include <string>

#include "firmware/number/value/calc_value.h"

std::string calc_value_text(const CalcValue& v);
// `M <r>x<c> e...` or `Mc ...` into a new work block; false when unreadable.
bool calc_matrix_of(const std::string& text, CalcValue* m);
// Matrix item `code` made anew from the work matrix m (m stays the caller's).
void calc_store_matrix_item(uint8_t code, const CalcValue& m);
// Matrix item `code` in the value syntax, or "-" when it does not exist.
std::string calc_matrix_item_text(uint8_t code);
