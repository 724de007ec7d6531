// The digit fields: a line of digits at a row, and a number in a range.
#include <cstdlib>

#include "firmware/input/input.h"
#include "firmware/input/input_glue.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"

namespace {
// Reads a short line on a private copy of the caller's text and writes it back only when EXE finds
// it non-empty. The wrappers turn a row into a pixel position and supply the digit test, and the
// number reader repeats the field until its value is in range. enter_field and leave_field must
// stay paired around the key loop, since they change and restore the shared disable word and
// cursors.
constexpr int kLineBufferSize = 32;  // digit lines are short

// The family-disable word and the cursor as a field found them.
struct FieldState {
  uint16_t families;
  InputCursorSave cursor;
};
FieldState enter_field(uint16_t disable_bits) {
  FieldState s{g_fkey_family_disable, {}};
  input_save_cursor(&s.cursor);
  g_fkey_family_disable = static_cast<uint16_t>(g_fkey_family_disable | disable_bits);
  return s;
}
void leave_field(const FieldState& s) {
  input_restore_cursor(&s.cursor);
  g_fkey_family_disable = s.families;
}
}  // namespace

static bool is_digit(uint32_t c) { return c >= '0' && c <= '9'; }

int input_read_digits(const InputDigitLine& line, char* dst, int cursor) {
  return input_read_chars(line, is_digit, dst, cursor);
}

int input_read_chars(const InputDigitLine& line, bool (*accepts)(uint32_t), char* dst, int cursor) {
  const int max_length = line.max_length, first_column = line.first_column, brackets = line.brackets;
  // A length outside 1 to 30 would not suit the 32-byte work buffer; it returns before
  // enter_field, so there is nothing to restore.
  if (max_length < 1 || max_length > kLineBufferSize - 2) return INPUT_EXIT;
  FieldState state = enter_field(FKEY_OFF_CLIP | FKEY_OFF_CATALOG);
  char work[kLineBufferSize] = {};
  str_copy_text(work, max_length + 1, dst);
  const int y = line.y;
  const int last = line.last_column;
  int len = input_text_length(work);
  // An index outside the text, such as -1, means the end of the line.
  if (cursor < 0 || cursor > len) cursor = len;
  int scroll = input_draw_line(0, work, 0, cursor, 0, first_column, y, last, 1, 2, brackets);
  int result = INPUT_EXIT;
  for (;;) {
    uint32_t key = 0;
    uint32_t is_char = key_read(&key, 0, nullptr);
    if (is_char && accepts(key)) {
      cursor = input_put_char(cursor, work, max_length, key);
      scroll = input_draw_line(0, work, scroll, cursor, 0, first_column, y, last, 1, 2, brackets);
      continue;
    }
    if (is_char) continue;
    if (key == KEY_AC || key == KEY_LEFT || key == KEY_RIGHT || key == KEY_DEL) {
      // The handler adds 1 to the narrow column, so last - 1 redraws to the same edge as the draws
      // here.
      input_cursor_keys(&cursor, key, &scroll, work, max_length + 1, first_column, y, 1, last - 1, 2, brackets);
    } else if (key == KEY_EXE && work[0]) {
      str_copy(dst, work);
      result = INPUT_ACCEPTED;
      break;
    } else if (key == KEY_EXIT) {
      result = INPUT_EXIT;
      break;
    } else if (key == KEY_QUIT) {
      result = INPUT_QUIT;
      break;
    }
  }
  leave_field(state);
  return result;
}

int input_read_line_alt(int row, char* dst, int first_column, int max_length, int cursor, int brackets) {
  // One cell more than the digits need, which leaves room for the cursor after the last one:
  // column 17 with 2 digits ends at 19.
  return input_read_digits({24 * row - 24, first_column, first_column + max_length, max_length, brackets}, dst, cursor);
}

int input_read_line(int row, char* dst, int first_column, int max_length, int cursor) {
  return input_read_line_alt(row, dst, first_column, max_length, cursor, 0);
}

static int read_int(int minimum, int maximum, int* out, int brackets) {
  for (;;) {
    // Cleared on each pass, so the field opens empty again after the error box. Two digits limit
    // the number to 99.
    char digits[4] = {};
    int r = input_read_line_alt(5, digits, 17, 2, 0, brackets);
    if (r != INPUT_ACCEPTED) return r;
    int n = std::atoi(digits);
    if (n < minimum || n > maximum) {
      input_error_box(ERR_OUT_OF_DOMAIN);
      continue;
    }
    *out = n;
    return INPUT_ACCEPTED;
  }
}

int input_read_int_range(int minimum, int maximum, int* out) { return read_int(minimum, maximum, out, 0); }

int input_read_int_1_to_n(int maximum, int* out) { return read_int(1, maximum, out, 1); }
