// The Finance popups that read a list number, the day or the year of a
// date, and the month field of the date popup. Each puts the text cursor
// back as it found it.
#include <cstdlib>
#include <initializer_list>

#include "firmware/financeapp/screens/fina_screen_draw.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/input/input.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Both are negative, so a cancelled month edit can't be confused with the 0 that reports success.
constexpr int kQuit = -1, kExit = -2;

constexpr int kListPopup = 3, kDatePopup = 4;
constexpr int kLists = 26, kDays = 31;
constexpr int kFirstYear = 1901, kLastYear = 2099;

// The fields of the date popup: text row 5, the year from column 10, the
// month from column 17.
constexpr int kFieldRow = 5;
constexpr int kYearColumn = 10, kYearDigits = 4;
constexpr int kMonthColumn = 17, kMonthDigits = 2;

struct PopupLine {
  int row;
  int32_t message;
};

// Opens the popup with its lines, runs `read`, closes it and puts the text
// cursor back.
template <typename Read>
int with_popup(int size, std::initializer_list<PopupLine> lines, Read read) {
  CursorState cursor{};
  popup_save_cursor(&cursor);
  // pushed remembers whether the save returned nonzero; the popup is closed only then, so the two
  // calls stay paired.
  const int pushed = kglue_popup_save_state(&cursor, nullptr, size);
  for (const PopupLine& line : lines) msg_print_popup(size, 1, line.row, line.message);
  // The outcome is held instead of returned at once, so a cancelled read also closes the popup and
  // restores the cursor.
  const int result = read();
  if (pushed) kglue_popup_close();
  disp_restore_cursor(&cursor);
  return result;
}

int read_number(int maximum, int* out) {
  // Read into a local and copied only on success, so the caller's number is unchanged after a
  // cancel.
  int n = 0;
  const int r = input_read_int_1_to_n(maximum, &n);
  if (r == 0 && out) *out = n;
  return r;
}

bool is_digit(uint32_t code) { return code >= '0' && code <= '9'; }
}  // namespace

int fina_list_popup(int* list) {
  return with_popup(kListPopup, {{1, MSG_SELECT_LIST_NO}, {2, MSG_LIST_BLANK}, {3, MSG_LIST_RANGE}},
                    [list] { return read_number(kLists, list); });
}

int fina_day_popup(int* day) {
  // The upper limit is 31 whatever the month; the day isn't checked against a month or year here.
  return with_popup(kDatePopup, {{1, MSG_INPUT_DATE}, {2, MSG_DAY_LINE}, {4, MSG_DAY_RANGE}},
                    [day] { return read_number(kDays, day); });
}

int fina_year_popup(int* year) {
  return with_popup(kDatePopup, {{1, MSG_INPUT_DATE}, {2, MSG_YEAR_LINE}, {4, MSG_YEAR_PROMPT}},
                    [year] { return fina_read_year(year); });
}

int fina_read_year(int* year) {
  for (;;) {
    // Declared inside the loop, so each retry starts from an empty field.
    char digits[kYearDigits + 2] = {};
    const int r = input_read_line_alt(kFieldRow, digits, kYearColumn, kYearDigits, 0, 0);
    if (r != 0) return r;
    // atoi gives 0 for an empty line, which is below 1901 and so is refused just as 1850 is.
    const int value = std::atoi(digits);
    if (value >= kFirstYear && value <= kLastYear) {
      if (year) *year = value;
      return 0;
    }
    kglue_error_box(ERR_OUT_OF_DOMAIN);
  }
}

int fina_edit_month(int* month) {
  CursorState saved{};
  disp_save_cursor(&saved);
  // last is the column just past the field: 17 + 2 = 19.
  const int y = fina_row_y(kFieldRow), last = kMonthColumn + kMonthDigits;
  char field[kMonthDigits + 2] = {};
  int cursor = 0;
  int scroll = input_draw_line(0, field, 0, cursor, 0, kMonthColumn, y, last, 1, 2, 0);
  int result = kExit;
  for (;;) {
    uint32_t key = 0;
    if (key_read(&key, 0, nullptr) != 0) {  // a character
      // Any other character is dropped with no redraw, leaving the field and cursor as they were.
      if (!is_digit(key)) continue;
      cursor = input_put_char(cursor, field, kMonthDigits, key);
      scroll = input_draw_line(0, field, scroll, cursor, 0, kMonthColumn, y, last, 1, 2, 0);
      continue;
    }
    if (key == KEY_AC || key == KEY_LEFT || key == KEY_RIGHT || key == KEY_DEL) {
      input_cursor_keys(&cursor, key, &scroll, field, kMonthDigits + 1, kMonthColumn, y, 1, last - 1, 2, 0);
    } else if (key == KEY_EXE) {
      // 07 and 7 both give 7; an empty field gives 0 and takes the error path.
      const int value = std::atoi(field);
      if (value >= 1 && value <= 12) {
        if (month) *month = value;
        result = 0;
        break;
      }
      kglue_error_box(ERR_OUT_OF_DOMAIN);
      // The text is kept and redrawn after the box, so a 13 can be corrected in place, whereas
      // fina_read_year starts over.
      scroll = input_draw_line(0, field, scroll, cursor, 0, kMonthColumn, y, last, 1, 2, 0);
    } else if (key == KEY_EXIT) {
      result = kExit;
      break;
    } else if (key == KEY_QUIT) {
      result = kQuit;
      break;
    }
  }
  // EXE, EXIT and QUIT all leave the loop with break to get here; a return inside the loop would
  // skip the restore.
  disp_restore_cursor(&saved);
  return result;
}
