// What the value entry stores on EXE: a text operand as its text (a named
// string cell's string, closed with a double quote), BLANK for an empty
// string, or a number as its display text.
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/sheet/condition/condition_internal.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/formula/formula_services.h"
#include "firmware/sheet/item/sheet_store.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kFuncPlainDecimal = 51;
constexpr size_t kOut = kSheetStringBuffer;

// Whole characters of `text` into out, leaving room for `keep` more bytes.
size_t copy_cut(char* out, const char* text, size_t keep) {
  size_t n = 0;
  const char* stop = text + str_length_n(text, static_cast<int>(kOut));
  for (const char* p = text; p < stop;) {
    const char* next = cond_next(p);
    const auto step = static_cast<size_t>(next - p);
    if (n + step + keep + 1 > kOut) break;
    std::memcpy(out + n, p, step);
    n += step;
    p = next;
  }
  out[n] = 0;
  return n;
}

int accept_text(const char* typed, const CalcValue& value, char* out) {
  if (cond_is_zero(&value)) {
    out[0] = static_cast<char>(kTokenBlank >> 8);
    out[1] = static_cast<char>(kTokenBlank & 0xFF);
    out[2] = 0;
    return 0;
  }
  const char* p = typed;
  int column = 0, row = 0;
  if (!sheet_scan_cell_ref(&p, &column, &row)) return copy_cut(out, typed, 0), 0;
  const char* string = sheet_cell_string(column, g_sheet_edit.sheet_name, row);
  const size_t n = copy_cut(out, string ? string : "", 1);
  out[n] = static_cast<char>(kQuote);
  out[n + 1] = 0;
  return 0;
}
}  // namespace

int sheet_value_accept(const char* typed, SheetCellRef cell, int relation, int type, char* out) {
  out[0] = 0;
  if (!typed || !*typed) return 0;
  CalcValue value = {};
  const int outcome = sheet_eval_value(typed, &value, cell, type);
  if (outcome == kCondText) {
    if (relation != kRelFirstSingle && relation != kRelFirstSingle + 1) return ERR_INVALID_TYPE;
    return accept_text(typed, value, out);
  }
  if (val_is_error(value.b)) return value.b[1];
  if (val_is_complex(value.b)) return ERR_MUST_BE_REAL;
  BcdReal real = {}, plain = {};
  std::memcpy(real.bytes, value.b, sizeof real.bytes);
  num_func_exact(kFuncPlainDecimal, &real, &plain);
  char text[64] = {};
  val_to_text_plain(&plain, text);
  copy_cut(out, text, 0);
  return 0;
}
