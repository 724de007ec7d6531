// The cell cursor over the 5 x 4 window, with its wraps, and the ROW and
// COLUMN commands.
#include "firmware/kernel/keys/key_read.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

namespace {
// Moves the cell cursor and keeps the window around it; rows, columns and the window's first row
// and column all count from 1. Sideways moves wrap through the vertical ones, so left and right
// run through the whole matrix cell by cell. The row and column commands change the stored matrix
// first and touch the counts, cursor and window only when that succeeded.
MatrixEditorState& st = g_medit.st;

void up() {
  if (st.row == 1) {
    st.row = st.rows;
    // The last full window: if 4 rows were shown, 10 rows would give top 7. A matrix that fits
    // starts at 1.
    st.top = st.rows > kMeditShownRows ? st.rows - (kMeditShownRows - 1) : 1;
    return;
  }
  --st.row;
  if (st.row < st.top) st.top = st.row;
}

void down() {
  if (st.row == st.rows) {
    st.row = 1, st.top = 1;
    return;
  }
  ++st.row;
  if (st.row > st.top + kMeditShownRows - 1) ++st.top;
}

// From column 1 this goes to the last column of the row above; from the first cell, up wraps too
// and the cursor lands on the last cell.
void left() {
  if (st.column == 1) {
    st.column = st.columns;
    st.left = st.columns > kMeditShownColumns ? st.columns - (kMeditShownColumns - 1) : 1;
    up();
    return;
  }
  --st.column;
  if (st.column < st.left) st.left = st.column;
}

void right() {
  if (st.column == st.columns) {
    st.column = 1, st.left = 1;
    down();
    return;
  }
  ++st.column;
  if (st.column > st.left + kMeditShownColumns - 1) ++st.left;
}

// After a row (column) is deleted: the cursor and the window stay inside.
void after_delete(int32_t* cursor, int32_t* first, int32_t* count) {
  // Only a cursor on the deleted last line has to step back: 5 of 5 becomes 4. Elsewhere the index
  // stays and now names the line that followed.
  const int32_t old = (*count)--;
  if (*cursor == old) --*cursor;
  if (*first == old) --*first;
}

// The cursor moves onto the new line; as it moves by one, one step of the window is enough to show
// it.
void after_add(int32_t* cursor, int32_t* first, int32_t* count, int shown) {
  ++*count;
  ++*cursor;
  if (*cursor > *first + shown - 1) ++*first;
}
}  // namespace

void medit_move_cursor(uint32_t key) {
  if (key == KEY_UP) up();
  if (key == KEY_DOWN) down();
  if (key == KEY_LEFT) left();
  if (key == KEY_RIGHT) right();
}

int medit_row_column_command(uint32_t command) {
  const uint8_t code = static_cast<uint8_t>(st.code);
  const int matrix = medit_matrix_flag(g_medit.mode);
  const uint32_t row = static_cast<uint32_t>(st.row), column = static_cast<uint32_t>(st.column);
  const bool rows_full = st.rows >= kMeditMaxSize, columns_full = st.columns >= kMeditMaxSize;
  int c = 0;
  switch (command) {
    case MEDIT_ROW_DELETE:
      // The last remaining row cannot be deleted, so the count never reaches 0 here; columns
      // follow the same rule.
      if (st.rows < 2) return 0;
      if ((c = var_mat_delete_row(code, row, matrix)) == 0) after_delete(&st.row, &st.top, &st.rows);
      break;
    case MEDIT_ROW_INSERT:
      if (rows_full) return 0;
      // INSERT uses the cursor's own index, so the cursor needs no move; ADD uses the next index
      // and after_add follows it.
      if ((c = var_mat_insert_row(code, row, matrix)) == 0) ++st.rows;
      break;
    case MEDIT_ROW_ADD:
      if (rows_full) return 0;
      if ((c = var_mat_insert_row(code, row + 1, matrix)) == 0)
        after_add(&st.row, &st.top, &st.rows, medit_shown_rows());
      break;
    case MEDIT_COLUMN_DELETE:
      if (st.columns < 2) return 0;
      if ((c = var_mat_delete_column(code, column, matrix)) == 0) after_delete(&st.column, &st.left, &st.columns);
      break;
    case MEDIT_COLUMN_INSERT:
      if (columns_full) return 0;
      if ((c = var_mat_insert_column(code, column, matrix)) == 0) ++st.columns;
      break;
    case MEDIT_COLUMN_ADD:
      if (columns_full) return 0;
      if ((c = var_mat_insert_column(code, column + 1, matrix)) == 0)
        after_add(&st.column, &st.left, &st.columns, kMeditShownColumns);
      break;
    default:
      return 0;
  }
  return c == 0 ? 0 : ERR_MEMORY;
}
