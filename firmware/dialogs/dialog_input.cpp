/*
 * Forwards the dialogs' line and digit reads to functions held in one shared table. While an entry
 * is null its read returns the cancelled result and leaves dst as it was.
 */
#include "firmware/dialogs/dialog_input.h"

// Zero-initialised, so both entries start null.
DialogInputServices g_dialog_input{};

namespace {
constexpr int kCancelled = -2;  // as EXIT on the edit line
}

int dialog_read_line_at_row(int row, char* dst, int first_column, int max_length, int cursor, int brackets) {
  if (!g_dialog_input.read_line_at_row) return kCancelled;
  return g_dialog_input.read_line_at_row(row, dst, first_column, max_length, cursor, brackets);
}

int dialog_read_digits_at(int y, int first_column, int last_column, int max_length, int brackets, char* dst,
                          int cursor) {
  if (!g_dialog_input.read_digits_at) return kCancelled;
  return g_dialog_input.read_digits_at(y, first_column, last_column, max_length, brackets, dst, cursor);
}
