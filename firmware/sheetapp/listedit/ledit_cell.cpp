// What the list editor shows of a value: the value line and the sub name
// (a cell's text is the formatter's ledit_format_cell).
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheetapp/listedit/ledit.h"
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/sheetapp/valueline/value_line.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr int kValueColumns = 21;
}  // namespace

void ledit_sub_name_text(char* out, int32_t list) {
  char name[9];
  out[0] = 0;
  var_list_read_header(static_cast<uint8_t>(list), name);
  char text[2 * kValueColumns + 2] = {};
  input_tokens_to_text_n(text, name, kValueColumns + 1);
  // Trailing blanks go to the front so that the name ends in column 21.
  size_t n = static_cast<size_t>(str_length_n(text, static_cast<int>(sizeof text))), blanks = 0;
  while (n > 0 && text[n - 1] == ' ') --n, ++blanks;
  std::memset(out, ' ', blanks);
  std::memcpy(out + blanks, text, n);
  out[blanks + n] = 0;
}

void ledit_fill_value_line() {
  ListEditorState& s = g_ledit;
  if (s.held) return;
  s.value_line[0] = 0;
  if (s.row == kLeditSubRow) {
    ledit_sub_name_text(s.value_line, s.current);
    return;
  }
  if (s.row == kLeditHeaderRow || s.row > s.count) return;
  if (var_list_get(0, static_cast<uint8_t>(s.current), static_cast<uint32_t>(s.row), &s.value) != 0) {
    std::strcpy(s.value_line, "Mem ERROR");  // ascii
    return;
  }
  table_value_text(&s.value, s.value_line);
}
