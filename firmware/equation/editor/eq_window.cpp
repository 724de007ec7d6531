// The cursor and the 4 x 4 window over the coefficient matrix, and the
// values shown in its cells.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/equation/editor/eq_editor.h"
#include "firmware/exam/exam.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/storage/matrices/matrices.h"

namespace {
constexpr uint8_t kComplexPolar = 2;
constexpr uint32_t kExamCondition = 95;
}  // namespace

// Positions are 1-based and wrap at both ends. On a 2 x 3 matrix RIGHT goes from (1,3) to (2,1)
// and from (2,3) to (1,1); DOWN goes from (2,1) to (1,2).
void eq_move_cursor(uint32_t key, uint32_t rows, uint32_t columns, uint32_t* row, uint32_t* column) {
  switch (key) {
    case KEY_RIGHT:
      if (*column < columns) {
        ++*column;
      } else {
        *column = 1;
        *row = *row < rows ? *row + 1 : 1;
      }
      break;
    case KEY_LEFT:
      if (*column > 1) {
        --*column;
      } else {
        *column = columns;
        *row = *row > 1 ? *row - 1 : rows;
      }
      break;
    case KEY_DOWN:
      if (*row < rows) {
        ++*row;
      } else {
        *row = 1;
        *column = *column < columns ? *column + 1 : 1;
      }
      break;
    case KEY_UP:
      if (*row > 1) {
        --*row;
      } else {
        *row = rows;
        *column = *column > 1 ? *column - 1 : columns;
      }
      break;
    default:
      break;
  }
}

// Moves the window by the least amount needed: with 4 visible places from 1, place 5 sets first to
// 2, and a place already inside changes nothing.
void eq_scroll_into_view(uint32_t place, uint32_t visible, uint32_t* first) {
  if (place < *first) *first = place;
  if (place >= *first + visible) *first = place - visible + 1;
}

bool eq_read_window(uint8_t code, CalcValue (*out)[kEqWindowColumns], uint32_t first_row, uint32_t first_column,
                    uint32_t rows, uint32_t columns) {
  uint32_t stored_rows = 0, stored_columns = 0;
  // A missing matrix fails before the output is touched.
  if (var_mat_dims(code, &stored_rows, &stored_columns, 1) != 0) return false;
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < columns && c < kEqWindowColumns; ++c) {
      // Cells are reset before the bounds check, so places beyond a small matrix hold an empty
      // value instead of what an earlier read left there.
      out[r][c] = CalcValue{};
      const uint32_t row = first_row + r, column = first_column + c;
      if (row > stored_rows || column > stored_columns) continue;
      // Stops at the first unreadable element; the cells before it have already been overwritten.
      if (var_mat_get(code, &out[r][c], row, column, 1) != 0) return false;
    }
  return true;
}

void eq_report_error(uint32_t code) {
  if (code == kExamCondition)
    popup_stack_guard(0);
  else
    err_report(code);
}

// Testing a value also reports it: the error is shown before its code is returned, so callers need
// not show it again.
uint16_t eq_check_value(const CalcValue* value) {
  if (!val_is_error(value->b)) return 0;
  const uint16_t code = val_error_code(value->b);
  eq_report_error(code);
  return code;
}

void eq_cell_text(const CalcValue* value, char* out) {
  if (g_setup_record[SETUP_COMPLEX] == kComplexPolar)
    fmt_value_6_frac(value, out);
  else
    fmt_value_6(value, out);
}
