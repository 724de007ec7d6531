#pragma once
// The services of the popup layer the input fields use, in one place: the
// error box and saving the text cursor around a field.
#include <cstdint>

// Shows the error box for a code and waits until it is dismissed.
void input_error_box(int code);

// The text cursor (and the pixel cursor) as a field found it.
struct InputCursorSave {
  int32_t column, row;
  uint32_t on, kind, pixel_mode;
  int32_t px_top, px_height;
};
void input_save_cursor(InputCursorSave* save);
void input_restore_cursor(const InputCursorSave* save);
