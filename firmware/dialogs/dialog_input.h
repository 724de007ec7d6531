#pragma once
// The edit line the boxes read their numbers with (the picture-memory number,
// the fade percentage). The input module sits above the dialogs, so the
// start-up list fills this table; unset, a read ends as cancelled.
#include <cstdint>

struct DialogInputServices {
  // A digit line at cursor row `row` from `first_column`; 0 accepted.
  int (*read_line_at_row)(int row, char* dst, int first_column, int max_length, int cursor, int brackets);
  // A digit line at work-area pixel row `y` in cells first..last_column; 0 accepted.
  int (*read_digits_at)(int y, int first_column, int last_column, int max_length, int brackets, char* dst, int cursor);
};
extern DialogInputServices g_dialog_input;

constexpr int kDialogInputAccepted = 0;

int dialog_read_line_at_row(int row, char* dst, int first_column, int max_length, int cursor, int brackets);
int dialog_read_digits_at(int y, int first_column, int last_column, int max_length, int brackets, char* dst,
                          int cursor);
