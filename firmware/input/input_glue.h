#pragma once
// The services of the popup layer the input fields use, in one place: the
// error box and saving the cursors around a field.
#include <cstdint>

#include "firmware/dialogs/popup/popup.h"

// Shows the error box for a code and waits until it is dismissed.
void input_error_box(int code);

// The text cursor and the graph cursor's position as a field found them.
struct InputCursorSave {
  CursorState text;
  uint32_t graph_x, graph_y;
};
void input_save_cursor(InputCursorSave* save);
void input_restore_cursor(const InputCursorSave* save);
