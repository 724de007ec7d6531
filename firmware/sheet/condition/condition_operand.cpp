// The special operands of a comparison beside = and ≠: a quoted text, ERROR
// and BLANK against a cell, and a string cell beside < > ≤ ≥.
#include "firmware/sheet/condition/condition_internal.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"

namespace {
constexpr int kNotSpecial = -1;

enum class Operand { None, Text, Error, Blank };
struct Special {
  Operand kind = Operand::None;
  const char* text = nullptr;  // a quoted text from its opening quote
  size_t length = 0;           // up to, not with, its closing quote
};

// A quoted text, ERROR or BLANK at *p, before the text's end `stop`; the
// cursor goes past it. A quoted text without its closing quote is none.
Special read_special(const char** p, const char* stop) {
  Special s;
  const uint16_t c = cond_char(*p);
  if (c == kTokenError || c == kTokenBlank) {
    s.kind = c == kTokenError ? Operand::Error : Operand::Blank;
    *p = cond_next(*p);
    return s;
  }
  if (c != kQuote) return s;
  const char* q = cond_next(*p);
  while (q < stop && cond_char(q) != kQuote) q = cond_next(q);
  if (q >= stop) return s;
  s = {Operand::Text, *p, static_cast<size_t>(q - *p)};
  *p = q + 1;
  return s;
}

bool is_eq_or_ne(uint16_t c) { return c == kRelEqual || c == kRelNotEqual; }
bool is_order(uint16_t c) { return c == kRelLess || c == kRelGreater || c == kRelLessEqual || c == kRelGreaterEqual; }

// The test of one special operand against a cell.
bool test(const Special& s, int column, int row) {
  const char* sheet = g_sheet_edit.sheet_name;
  const int flags = sheet_cell_attr(column, sheet, row, 1);
  const bool has_string = flags & kSheetFlagString, has_value = flags & 1;
  if (s.kind == Operand::Blank) return !has_string && !has_value;
  if (s.kind == Operand::Error) {
    uint8_t value[kSheetValueSize] = {};
    return !has_string && sheet_fetch_cell(sheet, row, column, value) && val_is_error(value);
  }
  const char* string = sheet_cell_string(column, sheet, row);
  return string && str_length_n(string, static_cast<int>(kSheetStringBuffer)) == static_cast<int>(s.length) &&
         std::memcmp(string, s.text, s.length) == 0;
}

int result(bool holds, uint16_t relation) { return (holds == (relation == kRelEqual)) ? 1 : 0; }
}  // namespace

int sheet_condition_operand(const char* text, int type) {
  const char* p = text;
  const char* stop = text + cond_comparison_length(text);
  while (p < stop && cond_char(p) == kRelEqual) p = cond_next(p);
  int column = 0, row = 0;
  const char* after_ref = p;
  if (sheet_scan_cell_ref(&after_ref, &column, &row)) {
    const uint16_t relation = cond_char(after_ref);
    if (is_order(relation)) {
      return sheet_cell_attr(column, g_sheet_edit.sheet_name, row, 2) & kSheetFlagString ? 0 : kNotSpecial;
    }
    if (!is_eq_or_ne(relation)) return kNotSpecial;
    const char* q = cond_next(after_ref);
    const Special s = read_special(&q, stop);
    if (s.kind == Operand::None) return kNotSpecial;
    return q < stop ? 0 : result(test(s, column, row), relation);
  }
  const Special s = read_special(&p, stop);
  if (s.kind == Operand::None) return kNotSpecial;
  if (p >= stop && s.kind == Operand::Text) return type == 1 ? 0 : 1;
  const uint16_t relation = cond_char(p);
  if (!is_eq_or_ne(relation)) return kNotSpecial;
  p = cond_next(p);
  if (!sheet_scan_cell_ref(&p, &column, &row) || p < stop) return 0;
  return result(test(s, column, row), relation);
}

int sheet_scan_cell_ref(const char** cursor, int* column, int* row) {
  const char* p = *cursor;
  if (*p == '$') ++p;
  if (*p < 'A' || *p > 'Z') return 0;
  const int c = *p++ - 'A' + 1;
  if (*p == '$') ++p;
  if (*p < '1' || *p > '9') return 0;
  int r = 0;
  for (int k = 0; k < 3 && *p >= '0' && *p <= '9'; ++k) r = r * 10 + (*p++ - '0');
  if (*p == ':' || (*p >= '0' && *p <= '9')) return 0;
  *column = c;
  *row = r;
  *cursor = p;
  return 1;
}
