// The fill tool's dialog: the free bytes and three fields (folder, item,
// bytes to leave free), each edited on an edit line of eight characters.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/system_screens/filltool/filltool.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"

namespace {
constexpr int32_t kX1 = 27, kY1 = 9, kX2 = 357, kY2 = 129;
// Rows start in the popup's first text column (x 36), inside its frame, and
// end at its inner edge (x 341); the fields follow their eight-column labels.
constexpr int kFirstColumn = 3, kPadColumn = 19, kEditColumn = 12;
constexpr int kFields = 3;
constexpr uint8_t kMinusSign = 0x87, kMinusToken = 0x99;
const char* const kLabels[kFields] = {"AppName:", "ValName:", "Unused->"};

int field_row(int field) { return field + 2; }  // text rows 3-5 under the free-bytes line
int row_y(int row) { return 24 * row - 24; }

// A line from the first text column, padded with blanks to column 19.
void print_line(int row, const char* text, bool reversed) {
  char line[32];
  std::snprintf(line, sizeof line, "%-*.*s",  // ascii: typed digits and names
                kPadColumn - kFirstColumn + 1, kPadColumn - kFirstColumn + 1, text);
  int x = 18 * (kFirstColumn - 1), y = row_y(row);
  disp_print_xy(x, y, line, 0, -1, 0x0000, kWhite, 1);
  if (reversed) disp_invert_rect(x, y, 18 * kPadColumn - 1, y + 23);
}

void draw(char fields[kFields][kFillFieldChars + 1], int selected) {
  char line[32];
  std::snprintf(line, sizeof line, "*MEM Unused:%u", mm_free_space());
  print_line(2, line, false);
  for (int f = 0; f < kFields; ++f) {
    std::snprintf(line, sizeof line, "%s %s", kLabels[f], fields[f]);  // ascii: typed digits and names
    print_line(field_row(f + 1), line, f + 1 == selected);
  }
}

void follow_field(int field) { var_set_setup_byte20(field < kFields ? SHIFT_ALPHA_LOCK : SHIFT_NONE); }
}  // namespace

void mm_fill_unused_text(const char* typed, char* out) {
  const uint8_t first = static_cast<uint8_t>(typed[0]);
  if (first == kMinusSign || first == kMinusToken || first == '-') {
    std::strcpy(out, "-1");  // ascii
    return;
  }
  if (!typed[0]) {
    out[0] = 0;
    return;
  }
  // Rounded up to whole words, kept within the field's eight digits.
  long n = std::strtol(typed, nullptr, 10);
  n = n > 99999996 ? 99999996 : (n + 3) / 4 * 4;
  char digits[24];
  std::snprintf(digits, sizeof digits, "%ld", n);
  std::snprintf(out, kFillFieldChars + 1, "%.*s", static_cast<int>(kFillFieldChars), digits);  // ascii: digits
}

void mm_fill_tool_edit_field(uint32_t key, int field, char* text, int by_char) {
  char work[kFillFieldChars + 2] = {};
  int cursor = 0, scroll = 0;
  if (!by_char)
    str_copy_text(work, kFillFieldChars + 1, text);
  else
    cursor = input_put_char(0, work, kFillFieldChars, key);
  if (!by_char) cursor = input_text_length(work);
  const int y = row_y(field_row(field));
  const int last = kEditColumn + kFillFieldChars;
  scroll = input_draw_line(0, work, 0, cursor, 0, kEditColumn, y, last, 1, 2, 0);
  for (;;) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      cursor = input_put_char(cursor, work, kFillFieldChars, code);
    } else if (code == KEY_AC || code == KEY_LEFT || code == KEY_RIGHT || code == KEY_DEL) {
      input_cursor_keys(&cursor, code, &scroll, work, kFillFieldChars + 1, kEditColumn, y, 1, last - 1, 2, 0);
    } else if (code == KEY_EXE) {
      if (field == kFields)
        mm_fill_unused_text(work, text);
      else
        str_copy_text(text, kFillFieldChars + 1, work);
      break;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    }
    scroll = input_draw_line(0, work, scroll, cursor, 0, kEditColumn, y, last, 1, 2, 0);
  }
  disp_cursor_off();
}

int mm_fill_tool_dialog(char* folder, char* item, int32_t* unused) {
  CursorState cursor;
  disp_save_cursor(&cursor);
  if (popup_save_area(kX1, kY1, kX2, kY2) == 0) return 0;
  popup_draw_frame(kX1, kY1, kX2, kY2);
  char fields[kFields][kFillFieldChars + 1] = {};
  int selected = kFields, result = 0;
  for (;;) {
    follow_field(selected);
    draw(fields, selected);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      mm_fill_tool_edit_field(code, selected, fields[selected - 1], 1);
      if (selected < kFields) ++selected;
    } else if (code == KEY_RIGHT) {
      mm_fill_tool_edit_field(code, selected, fields[selected - 1], 0);
    } else if (code == KEY_UP) {
      if (selected > 1) --selected;
    } else if (code == KEY_DOWN) {
      if (selected < kFields) ++selected;
    } else if (code == KEY_EXE) {
      std::snprintf(folder, 10, "@%s", fields[0][0] ? fields[0] : "ADDIN3");  // ascii: typed names
      std::snprintf(item, 9, "%s", fields[1][0] ? fields[1] : "ADDIN3_A");    // ascii: typed names
      if (fields[2][0]) {
        *unused = static_cast<int32_t>(std::strtol(fields[2], nullptr, 10));
        result = 1;
      }
      break;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    }
  }
  popup_close();
  disp_restore_cursor(&cursor);
  return result;
}
